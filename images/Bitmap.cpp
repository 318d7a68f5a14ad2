/*
 * Holds a decoded image as one run of colours and edits it in place: cropping or growing,
 * shrinking by block averages, and snapping to a palette. Rows lie end to end, so a pixel's index
 * depends on mWidth, and the size fields must change together with the vector. reduce writes its
 * averages at the old row spacing and then lets resize pack them into the smaller layout.
 */
#include "images/Bitmap.h"

#include "foundation/XAssumption.h"

#include <algorithm>

namespace {
const char* const kReduceFactorZero = "Bitmap reduce factor zero";
const Colour kOpaqueBlack(0, 0, 0, 255);

// Widens before multiplying: 65536 x 65536 would wrap to 0 in 32 bits and give an empty vector for
// a huge image.
std::size_t pixelCount(std::uint32_t height, std::uint32_t width)
{
    return std::size_t(std::uint64_t(height) * width);
}
} // namespace

Bitmap::Bitmap() = default;

Bitmap::Bitmap(std::uint32_t height, std::uint32_t width)
    : mHeight(height), mWidth(width), mPixels(pixelCount(height, width), kOpaqueBlack)
{
}

Bitmap::Bitmap(const Bitmap& other) = default;

Bitmap& Bitmap::operator=(const Bitmap& other) = default;

Bitmap::~Bitmap() = default;

void Bitmap::resize(std::uint32_t height, std::uint32_t width)
{
    // Built aside because a new width shifts the rows: going from width 4 to 2 moves pixel (1, 0)
    // from index 4 to 2. If this allocation throws, the image is still unchanged.
    std::vector<Colour> pixels(pixelCount(height, width), kOpaqueBlack);
    const std::uint32_t keptColumns = std::min(width, mWidth);
    // With no columns to keep, this skips a loop of up to four billion empty copies.
    const std::uint32_t keptRows = keptColumns == 0 ? 0 : std::min(height, mHeight);
    for (std::uint32_t row = 0; row < keptRows; ++row)
        std::copy_n(mPixels.begin() + std::ptrdiff_t(offset(row, 0)), keptColumns,
            pixels.begin() + std::ptrdiff_t(std::size_t(row) * width));
    mPixels.swap(pixels);
    mHeight = height;
    mWidth = width;
}

void Bitmap::reduce(std::uint32_t rowFactor, std::uint32_t columnFactor)
{
    if (rowFactor == 0 || columnFactor == 0)
        throw XAssumption(kReduceFactorZero);
    const std::uint32_t newHeight = mHeight / rowFactor;
    const std::uint32_t newWidth = mWidth / columnFactor;
    // The sums fit 32 bits for every block up to 66051 pixels; 64 bits keep
    // larger blocks exact instead of wrapping.
    const std::uint64_t n = std::uint64_t(rowFactor) * columnFactor;
    // Every output pixel (i, j) lies in a block at or before block (i, j), so
    // writing in place never overwrites a pixel a later block still reads.
    const std::uint32_t outputRows = newWidth == 0 ? 0 : newHeight;
    for (std::uint32_t i = 0; i < outputRows; ++i) {
        for (std::uint32_t j = 0; j < newWidth; ++j) {
            std::uint64_t t = 0, r = 0, g = 0, b = 0;
            for (std::uint32_t row = i * rowFactor; row < i * rowFactor + rowFactor; ++row) {
                for (std::uint32_t column = j * columnFactor; column < j * columnFactor + columnFactor; ++column) {
                    const Colour c = pixel(row, column);
                    t += c.alpha;
                    r += std::uint64_t(c.red) * c.alpha;
                    g += std::uint64_t(c.green) * c.alpha;
                    b += std::uint64_t(c.blue) * c.alpha;
                }
            }
            Colour average(0, 0, 0, 0);
            // A block with no alpha at all would divide by zero; it stays transparent black.
            if (t != 0) {
                // Opaque red beside a fully transparent pixel gives red (65025 + 127) / 255 = 255
                // and alpha (255 + 1) / 2 = 128: the hue is kept and only the alpha is diluted.
                average.red = std::uint8_t((r + t / 2) / t);
                average.green = std::uint8_t((g + t / 2) / t);
                average.blue = std::uint8_t((b + t / 2) / t);
                average.alpha = std::uint8_t((t + n / 2) / n);
            }
            setPixel(i, j, average);
        }
    }
    resize(newHeight, newWidth);
}

void Bitmap::quantise(const Handle<Palette>& palette)
{
    const Palette& entries = *palette;
    for (Colour& c : mPixels) {
        const auto nearest = entries.nearestIndex(c);
        c = nearest ? entries.colourAt(*nearest) : kOpaqueBlack;
    }
}
