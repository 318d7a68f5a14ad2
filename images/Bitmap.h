#pragma once

#include "foundation/Colour.h"
#include "foundation/Handle.h"
#include "foundation/Palette.h"

#include <cstdint>
#include <vector>

/// A decoded image: height rows of width colours, row 0 first. Shared through
/// Handle by the section that decoded it and everyone who asks for the level.
class Bitmap {
public:
    /// An empty image, 0 x 0.
    Bitmap();
    /// Every pixel opaque black.
    Bitmap(std::uint32_t height, std::uint32_t width);
    Bitmap(const Bitmap& other);
    Bitmap& operator=(const Bitmap& other);
    virtual ~Bitmap();

    std::uint32_t height() const { return mHeight; }
    std::uint32_t width() const { return mWidth; }

    /// row < height and column < width; not checked.
    Colour pixel(std::uint32_t row, std::uint32_t column) const { return mPixels[offset(row, column)]; }
    void setPixel(std::uint32_t row, std::uint32_t column, const Colour& colour) { mPixels[offset(row, column)] = colour; }

    /// Keeps the top-left region both sizes share; new pixels are opaque black.
    void resize(std::uint32_t height, std::uint32_t width);

    /// Replaces each rowFactor x columnFactor block by its alpha-weighted
    /// average; rows and columns left over at the bottom and right are dropped.
    /// A factor of 0 raises XAssumption.
    void reduce(std::uint32_t rowFactor, std::uint32_t columnFactor);

    /// Replaces every pixel by the nearest palette entry; with an empty
    /// palette every pixel becomes opaque black.
    void quantise(const Handle<Palette>& palette);

private:
    std::size_t offset(std::uint32_t row, std::uint32_t column) const
    {
        return std::size_t(row) * mWidth + column;
    }

    std::uint32_t mHeight = 0;
    std::uint32_t mWidth = 0;
    /// The rows one after another, each mWidth colours: an image with no
    /// columns holds no memory however many rows it claims.
    std::vector<Colour> mPixels;
};
