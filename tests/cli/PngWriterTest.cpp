/*
 * Writes small pictures with PngWriter and reads them back through decodePng and readPng,
 * comparing size and each pixel. The refusals are checked by exception type and exact message.
 */
#include "cli/PngWriter.h"

#include "foundation/XFileOpen.h"
#include "foundation/XGeneral.h"
#include "tests/cli/PngPicture.h"
#include "tests/fixtures/TemporaryDirectory.h"

#include <gtest/gtest.h>

namespace {

/// Every pixel different, alpha included, so a swapped channel, row or
/// column shows.
Bitmap sample(std::uint32_t height, std::uint32_t width)
{
    // Row 2, column 3 gives red 83, green 91, blue 202 and alpha 220. At the sizes used here no
    // value leaves the range of a byte; a much larger picture would wrap and repeat colours.
    Bitmap image(height, width);
    for (std::uint32_t r = 0; r < height; ++r)
        for (std::uint32_t c = 0; c < width; ++c)
            image.setPixel(r, c, Colour(std::uint8_t(r * 40 + c), std::uint8_t(c * 30 + 1), std::uint8_t(r + 200), std::uint8_t(255 - r * 16 - c)));
    return image;
}

void expectSamePixels(const Bitmap& actual, const Bitmap& expected)
{
    // A wrong size ends the function here, before pixels outside the actual picture are asked for.
    ASSERT_EQ(actual.height(), expected.height());
    ASSERT_EQ(actual.width(), expected.width());
    for (std::uint32_t r = 0; r < expected.height(); ++r)
        for (std::uint32_t c = 0; c < expected.width(); ++c)
            EXPECT_EQ(actual.pixel(r, c), expected.pixel(r, c)) << "row " << r << " column " << c;
}

TEST(PngWriterTest, pixelsReadBackAsWritten)
{
    for (const auto& [height, width] : {std::pair{1u, 1u}, std::pair{3u, 5u}, std::pair{7u, 2u}}) {
        SCOPED_TRACE(std::to_string(height) + " x " + std::to_string(width));
        const Bitmap image = sample(height, width);
        expectSamePixels(decodePng(PngWriter::encode(image)), image);
    }
}

TEST(PngWriterTest, writeCreatesOrReplacesTheFile)
{
    const TemporaryDirectory dir;
    // The target already exists and holds 5000 bytes that are no PNG, so this covers the replacing
    // case.
    const std::string path = dir.writeFile("out.png", std::vector<unsigned char>(5000, 'x'));
    PngWriter::write(sample(2, 3), path);
    expectSamePixels(readPng(path), sample(2, 3));
}

TEST(PngWriterTest, refusals)
{
    for (const auto& [height, width] : {std::pair{0u, 0u}, std::pair{0u, 4u}, std::pair{4u, 0u}}) {
        try {
            PngWriter::encode(Bitmap(height, width));
            ADD_FAILURE() << "no error";
        } catch (const XGeneral& e) {
            // The message gives the width first, while the pairs hold the height first: {0, 4}
            // reads "4 x 0".
            EXPECT_EQ(std::string(e.what()), "A PNG picture needs at least one pixel; this one is " + std::to_string(width)
                                                 + " x " + std::to_string(height));
        }
    }
    const TemporaryDirectory dir;
    // The folder "missing" is never created, so the file can't be opened.
    const std::string path = dir.pathOf("missing") + "/out.png";
    try {
        PngWriter::write(sample(1, 1), path);
        ADD_FAILURE() << "no error";
    } catch (const XFileOpen& e) {
        EXPECT_EQ(std::string(e.what()), "Couldn't open file " + path);
    }
}

} // namespace
