/*
 * Paints palette entries row by row as square swatches. draw does the pixel work and takes the
 * frame colour from markColour; picture runs it without a marker on a bitmap exactly the size of
 * the grid.
 */
#include "cli/SwatchGrid.h"

#include <algorithm>

void SwatchGrid::draw(Bitmap& canvas, std::uint32_t top, std::uint32_t left, const Palette& palette,
                      const std::function<bool(std::size_t)>& marked)
{
    const std::size_t count = std::min<std::size_t>(palette.size(), kSwatchesPerRow * kSwatchesPerRow);
    for (std::size_t i = 0; i < count; ++i) {
        Colour colour = palette.colourAt(i);
        colour.alpha = 255;
        // An empty std::function throws when called, so it is tested first.
        const bool framed = marked && marked(i);
        const Colour frame = markColour(colour);
        // Entry 35 is in row 2, column 3, so its swatch starts at top + 32, left + 48.
        const std::uint32_t y0 = top + std::uint32_t(i / kSwatchesPerRow) * kSwatchSize;
        const std::uint32_t x0 = left + std::uint32_t(i % kSwatchesPerRow) * kSwatchSize;
        for (std::uint32_t y = 0; y < kSwatchSize; ++y) {
            for (std::uint32_t x = 0; x < kSwatchSize; ++x) {
                const bool edge = y < kMarkWidth || x < kMarkWidth || y >= kSwatchSize - kMarkWidth
                    || x >= kSwatchSize - kMarkWidth;
                canvas.setPixel(y0 + y, x0 + x, framed && edge ? frame : colour);
            }
        }
    }
}

Colour SwatchGrid::markColour(const Colour& swatch)
{
    // Rec. 601 luma, in thousandths.
    const unsigned luma = 299u * swatch.red + 587u * swatch.green + 114u * swatch.blue;
    // The weights add up to 1000, so grey 128 gives 128000 and a black frame, grey 127 a white
    // one.
    return luma >= 128u * 1000u ? Colour(0, 0, 0) : Colour(255, 255, 255);
}

Bitmap SwatchGrid::picture(const Palette& palette)
{
    Bitmap image(kSize, kSize);
    draw(image, 0, 0, palette);
    return image;
}
