#pragma once

#include "foundation/Palette.h"
#include "images/Bitmap.h"

#include <cstdint>
#include <functional>

/// A palette drawn as 16 x 16 square swatches of 16 pixels: entry i at
/// swatch column i mod 16, swatch row i div 16.
class SwatchGrid {
public:
    static constexpr std::uint32_t kSwatchesPerRow = 16;
    static constexpr std::uint32_t kSwatchSize = 16;
    /// The grid's width and height in pixels.
    static constexpr std::uint32_t kSize = kSwatchesPerRow * kSwatchSize;
    /// Width of the frame drawn inside a marked swatch.
    static constexpr std::uint32_t kMarkWidth = 2;

    /// The first 256 entries (fewer when the palette is smaller; the rest of
    /// the grid keeps its pixels), opaque, with the grid's top-left pixel at
    /// (top, left) of canvas, which must hold it. A swatch whose entry marked
    /// accepts gets a frame of black or white, whichever stands out on it.
    static void draw(Bitmap& canvas, std::uint32_t top, std::uint32_t left, const Palette& palette,
                     const std::function<bool(std::size_t)>& marked = {});

    /// The colour of the frame of a swatch of this colour.
    static Colour markColour(const Colour& swatch);

    /// The palette on a grid of its own.
    static Bitmap picture(const Palette& palette);
};
