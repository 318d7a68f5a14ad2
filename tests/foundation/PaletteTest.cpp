/*
 * Checks how colours compare and how a palette is searched. Exact lookups compare alpha as well,
 * so a colour that differs only there counts as missing, while the nearest search ranks entries by
 * distance. When several entries fit equally well, both kinds of search return the lowest index.
 */
#include "foundation/Palette.h"

#include "foundation/XGeneral.h"
#include "tests/fixtures/ErrorText.h"

#include <gtest/gtest.h>

namespace {

// The expected values fit matched.alpha * (dr*dr + dg*dg + db*db) + 255 * da*da. With a matched
// alpha of 0 only the alpha term is left, 255 * 65025 = 16581375; swapped, the colour terms count
// too and give 66325500. The last row is 255 * (9 + 16) = 6375.
TEST(ColourTest, distanceIsScaledByTheMatchedAlphaAndNotSymmetric)
{
    const struct {
        Colour matched, candidate;
        std::uint32_t expected;
    } cases[] = {
        {{10, 20, 30, 255}, {10, 20, 30, 255}, 0},
        {{0, 0, 0, 0}, {255, 255, 255, 255}, 16581375},
        {{255, 255, 255, 255}, {0, 0, 0, 0}, 66325500},
        {{10, 20, 30, 255}, {13, 16, 30, 255}, 6375},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.matched.distance(c.candidate), c.expected);
}

TEST(ColourTest, threeByteColourIsOpaqueAndEqualityIncludesAlpha)
{
    EXPECT_EQ(Colour(1, 2, 3).alpha, 255);
    EXPECT_EQ(Colour(1, 2, 3), Colour(1, 2, 3, 255));
    EXPECT_NE(Colour(1, 2, 3), Colour(1, 2, 3, 254));
}

TEST(PaletteTest, newPaletteIsOpaqueBlack)
{
    const Palette palette(256);
    ASSERT_EQ(palette.size(), 256u);
    for (std::size_t i = 0; i < palette.size(); ++i)
        EXPECT_EQ(palette.colourAt(i), Colour(0, 0, 0, 255));
}

TEST(PaletteTest, indexOfFindsTheFirstEqualEntry)
{
    Palette palette(16);
    palette.setColourAt(5, Colour(9, 9, 9));
    palette.setColourAt(9, Colour(9, 9, 9));
    EXPECT_EQ(palette.indexOf(Colour(9, 9, 9)), 5u);
    EXPECT_TRUE(palette.contains(Colour(9, 9, 9)));
}

TEST(PaletteTest, indexOfMissingColourRaisesGeneralError)
{
    const Palette black(256);
    EXPECT_EQ(errorText<XGeneral>([&] { black.indexOf(Colour(0, 0, 0, 0)); }), "Colour not found in palette");
    // An empty palette raises the same error type for any colour, even the default black.
    EXPECT_THROW(Palette(0).indexOf(Colour(0, 0, 0)), XGeneral);
    EXPECT_FALSE(black.contains(Colour(0, 0, 0, 0)));
}

TEST(PaletteTest, addIfAbsentAppendsOnlyNewColours)
{
    Palette palette(2);
    // New entries are opaque black, so this colour is already present and nothing is appended.
    palette.addIfAbsent(Colour(0, 0, 0));
    EXPECT_EQ(palette.size(), 2u);
    palette.addIfAbsent(Colour(1, 2, 3));
    ASSERT_EQ(palette.size(), 3u);
    EXPECT_EQ(palette.colourAt(2), Colour(1, 2, 3));
}

TEST(PaletteTest, nearestIndexPrefersTheLowestIndexOnATie)
{
    Palette palette(10);
    for (std::size_t i = 0; i < palette.size(); ++i)
        palette.setColourAt(i, Colour(200, 200, 200));
    palette.setColourAt(3, Colour(10, 10, 10));
    palette.setColourAt(7, Colour(10, 10, 10));
    EXPECT_EQ(palette.nearestIndex(Colour(12, 12, 12)), 3u);
    // The filter is given an index. Leaving out 3 lets its equal at 7 win, and refusing every
    // index gives nullopt rather than an exception.
    EXPECT_EQ(palette.nearestIndex(Colour(12, 12, 12), [](std::size_t i) { return i != 3; }), 7u);
    EXPECT_EQ(palette.nearestIndex(Colour(12, 12, 12), [](std::size_t) { return false; }), std::nullopt);
}

} // namespace
