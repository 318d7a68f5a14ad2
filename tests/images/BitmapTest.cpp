/*
 * Checks a grid of colours through its public calls: build a small bitmap, apply one operation,
 * then compare pixels with values worked out by hand. Most tests start from a pattern whose colour
 * encodes its own row and column, so a pixel read from the wrong place gives a visibly wrong
 * value. The block averaging and palette matching get cases at their limits: rounding halves, zero
 * alpha, ties, leftover edges, sums past 32 bits and refused arguments. The tests share only
 * constants and one builder, so they can run in any order.
 */
#include "images/Bitmap.h"

#include "foundation/XAssumption.h"
#include "foundation/XNullHandle.h"
#include "tests/fixtures/ErrorText.h"

#include <gtest/gtest.h>

namespace {

// Opaque black is what new pixels hold after construction or growth. It differs from kClear in
// alpha alone, so comparing with the wrong one of the two fails.
const Colour kBlack(0, 0, 0, 255);
const Colour kClear(0, 0, 0, 0);

/// A bitmap whose pixel (r, c) is (r, c, r + c, 255), so moved pixels show where they came from.
Bitmap numbered(std::uint32_t height, std::uint32_t width)
{
    Bitmap b(height, width);
    for (std::uint32_t r = 0; r < height; ++r)
        for (std::uint32_t c = 0; c < width; ++c)
            b.setPixel(r, c, Colour(std::uint8_t(r), std::uint8_t(c), std::uint8_t(r + c), 255));
    return b;
}

TEST(BitmapTest, constructionEmptyOrOpaqueBlack)
{
    const Bitmap empty;
    EXPECT_EQ(empty.height(), 0u);
    EXPECT_EQ(empty.width(), 0u);

    const Bitmap b(2, 3);
    EXPECT_EQ(b.height(), 2u);
    EXPECT_EQ(b.width(), 3u);
    for (std::uint32_t r = 0; r < 2; ++r)
        for (std::uint32_t c = 0; c < 3; ++c)
            EXPECT_EQ(b.pixel(r, c), kBlack);
}

TEST(BitmapTest, pixelsAreAddressedByRowThenColumn)
{
    // The unequal sides matter. With swapped indexes the colour would show up at (0, 1), and with
    // a row step of 2 instead of 3 at (0, 2), so both must still be black.
    Bitmap b(2, 3);
    b.setPixel(1, 0, Colour(7, 8, 9, 10));
    EXPECT_EQ(b.pixel(1, 0), Colour(7, 8, 9, 10));
    EXPECT_EQ(b.pixel(0, 1), kBlack);
    EXPECT_EQ(b.pixel(0, 2), kBlack);
}

TEST(BitmapTest, copyIsIndependent)
{
    Bitmap original = numbered(3, 2);
    const Bitmap copy(original);
    original.setPixel(2, 1, kClear);
    EXPECT_EQ(copy.height(), 3u);
    EXPECT_EQ(copy.width(), 2u);
    EXPECT_EQ(copy.pixel(2, 1), Colour(2, 1, 3, 255));
}

TEST(BitmapTest, aBitmapWithoutColumnsHoldsNoPixelsWhateverItsHeight)
{
    // Zero columns times any height is zero pixels, yet the height is still reported as given. A
    // loop over the rows alone would run more than four billion times.
    const Bitmap tall(0xFFFFFFFFu, 0);
    EXPECT_EQ(tall.height(), 0xFFFFFFFFu);
    EXPECT_EQ(tall.width(), 0u);
}

TEST(BitmapTest, resizeKeepsTheSharedTopLeftRegion)
{
    // Starting from 4 x 3, the sizes shrink one side while growing the other, shrink both, grow
    // both, and drop every row while keeping a width of 3.
    const struct {
        std::uint32_t height, width;
    } sizes[] = {{2, 5}, {5, 2}, {4, 4}, {1, 1}, {0, 3}, {6, 7}};
    for (const auto& s : sizes) {
        Bitmap b = numbered(4, 3);
        b.resize(s.height, s.width);
        // These two stop the test on a wrong size, before the loops read pixels that may not
        // exist.
        ASSERT_EQ(b.height(), s.height);
        ASSERT_EQ(b.width(), s.width);
        for (std::uint32_t r = 0; r < s.height; ++r)
            for (std::uint32_t c = 0; c < s.width; ++c)
                EXPECT_EQ(b.pixel(r, c), r < 4 && c < 3 ? Colour(std::uint8_t(r), std::uint8_t(c), std::uint8_t(r + c), 255) : kBlack)
                    << s.height << "x" << s.width << " at " << r << "," << c;
    }
}

TEST(BitmapTest, reduceAveragesByAlphaAndRoundsToNearest)
{
    // The alphas sum to 510, so red is (255 x 255 + 255) / 510 = 128, and blue likewise. The clear
    // pixels add nothing to the colours but do count in the alpha mean, (510 + 2) / 4 = 128.
    Bitmap b(2, 2);
    b.setPixel(0, 0, Colour(255, 0, 0, 255));
    b.setPixel(0, 1, Colour(0, 0, 255, 255));
    b.setPixel(1, 0, kClear);
    b.setPixel(1, 1, kClear);
    b.reduce(2, 2);
    ASSERT_EQ(b.height(), 1u);
    ASSERT_EQ(b.width(), 1u);
    EXPECT_EQ(b.pixel(0, 0), Colour(128, 0, 128, 128));
}

TEST(BitmapTest, reduceWeightsColoursByTheirAlpha)
{
    // T = 300, R = 200 x 100 + 50 x 200 = 30000 -> 100; alpha (300 + 1) / 2 = 150.
    // A plain mean would give red 125.
    Bitmap b(1, 2);
    b.setPixel(0, 0, Colour(200, 10, 0, 100));
    b.setPixel(0, 1, Colour(50, 11, 3, 200));
    b.reduce(1, 2);
    ASSERT_EQ(b.width(), 1u);
    // green (1000 + 2200 + 150) / 300 = 11; blue (600 + 150) / 300 = 2
    EXPECT_EQ(b.pixel(0, 0), Colour(100, 11, 2, 150));
}

TEST(BitmapTest, reduceOfAFullyTransparentBlockIsTransparentBlack)
{
    // With both alphas zero the weights sum to zero, so there is nothing to divide by. The result
    // must be kClear, without a trace of the hidden white.
    Bitmap b(2, 1);
    b.setPixel(0, 0, Colour(255, 255, 255, 0));
    b.setPixel(1, 0, Colour(9, 9, 9, 0));
    b.reduce(2, 1);
    EXPECT_EQ(b.pixel(0, 0), kClear);
}

TEST(BitmapTest, reduceDropsLeftoverRowsAndColumnsAndReadsEachBlockWhole)
{
    // 64 is 10 x 6 + 4, so the last four rows and columns belong to no block. The largest blue is
    // 63 + 63 = 126, so the pattern never wraps in its byte.
    Bitmap b = numbered(64, 64);
    b.reduce(6, 6);
    ASSERT_EQ(b.height(), 10u);
    ASSERT_EQ(b.width(), 10u);
    // Block (i, j) covers rows 6i..6i+5 and columns 6j..6j+5: mean row 6i + 2.5,
    // mean column 6j + 2.5, both rounded up; blue is their sum.
    for (std::uint32_t i = 0; i < 10; ++i)
        for (std::uint32_t j = 0; j < 10; ++j)
            EXPECT_EQ(b.pixel(i, j), Colour(std::uint8_t(6 * i + 3), std::uint8_t(6 * j + 3), std::uint8_t(6 * i + 6 * j + 5), 255))
                << i << "," << j;
}

TEST(BitmapTest, reduceByOneKeepsEveryPixel)
{
    Bitmap b = numbered(3, 2);
    // A low alpha shows that weighting and dividing cancel out exactly: red is (40 x 7 + 3) / 7 =
    // 40.
    b.setPixel(1, 1, Colour(40, 50, 60, 7));
    b.reduce(1, 1);
    EXPECT_EQ(b.height(), 3u);
    EXPECT_EQ(b.pixel(1, 1), Colour(40, 50, 60, 7));
    EXPECT_EQ(b.pixel(2, 0), Colour(2, 0, 2, 255));
}

TEST(BitmapTest, reduceOfHugeBlocksDoesNotWrap)
{
    // 300 x 300 opaque white pixels: 32-bit sums of red x alpha would wrap.
    Bitmap b(300, 300);
    // The red sum is 90000 x 255 x 255 = 5852250000, above the 32-bit limit of 4294967295.
    for (std::uint32_t r = 0; r < 300; ++r)
        for (std::uint32_t c = 0; c < 300; ++c)
            b.setPixel(r, c, Colour(255, 255, 255, 255));
    b.reduce(300, 300);
    EXPECT_EQ(b.pixel(0, 0), Colour(255, 255, 255, 255));
}

TEST(BitmapTest, reduceByZeroIsRefused)
{
    for (const auto& [fr, fc] : {std::pair{0u, 1u}, std::pair{1u, 0u}}) {
        Bitmap b = numbered(2, 2);
        EXPECT_EQ(errorText<XAssumption>([&] { b.reduce(fr, fc); }),
            "A programming assumption was invalid: Bitmap reduce factor zero");
        // The refusal comes before any change, so size and pixels stay as they were.
        EXPECT_EQ(b.width(), 2u);
        EXPECT_EQ(b.pixel(1, 1), Colour(1, 1, 2, 255));
    }
}

TEST(BitmapTest, quantiseTakesTheNearestEntryAndTheLowestIndexOnATie)
{
    // Entries 1 and 3 are equal, so the results tell apart only the choice between 1 and 2. For
    // red 105 both lie 5 away, and the lower index wins.
    Handle<Palette> palette(new Palette(4));
    palette->setColourAt(0, Colour(0, 0, 0, 255));
    palette->setColourAt(1, Colour(100, 100, 100, 255));
    palette->setColourAt(2, Colour(110, 100, 100, 255));
    palette->setColourAt(3, Colour(100, 100, 100, 255));
    Bitmap b(1, 3);
    b.setPixel(0, 0, Colour(104, 100, 100, 255)); // 1 is nearer than 2
    b.setPixel(0, 1, Colour(105, 100, 100, 255)); // 1 and 2 tie: 1
    b.setPixel(0, 2, Colour(108, 100, 100, 255)); // 2
    b.quantise(palette);
    EXPECT_EQ(b.pixel(0, 0), Colour(100, 100, 100, 255));
    EXPECT_EQ(b.pixel(0, 1), Colour(100, 100, 100, 255));
    EXPECT_EQ(b.pixel(0, 2), Colour(110, 100, 100, 255));
}

TEST(BitmapTest, quantiseWithAnEmptyPaletteGivesOpaqueBlack)
{
    Bitmap b(1, 2);
    b.setPixel(0, 0, Colour(1, 2, 3, 4));
    b.setPixel(0, 1, kClear);
    b.quantise(Handle<Palette>(new Palette()));
    EXPECT_EQ(b.pixel(0, 0), kBlack);
    EXPECT_EQ(b.pixel(0, 1), kBlack);
    // An empty palette is a valid argument with a defined result, while a null handle raises an
    // exception.
    EXPECT_THROW(b.quantise(Handle<Palette>()), XNullHandle);
}

} // namespace
