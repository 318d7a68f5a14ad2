/*
 * Pins down the reference palettes of NASCAR Racing 3 and NASCAR Legends, and the conforms check
 * that compares a track palette with one of them. The tables are tested from coarse to fine: the
 * number of entries in each role, the exact Fixed indices, then sampled colours and flags. The
 * conforms tests start from referenceColours, which conforms, and change entries to show which
 * differences count.
 */
#include "app/remap/ReferencePalette.h"

#include "foundation/XAssumption.h"
#include "tests/fixtures/ErrorText.h"
#include "tests/fixtures/ReferenceColours.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

const ReferencePalette& racing3() { return ReferencePalette::nascarRacing3(); }
const ReferencePalette& legends() { return ReferencePalette::nascarLegends(); }

TEST(ReferencePaletteTest, roleCountsAndFixedRangesOfBothGames)
{
    const struct {
        const char* game;
        const ReferencePalette& reference;
        int own, fixed, reserved, required;
    } cases[] = {
        {"NASCAR Racing 3", racing3(), 76, 44, 8, 128},
        {"NASCAR Legends", legends(), 76, 4, 8, 168},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.game);
        std::map<int, int> counts;
        for (std::size_t i = 0; i < 256; ++i) {
            const int flag = c.reference.flag(i);
            ++counts[flag];
            if (i <= 7)
                EXPECT_EQ(flag, ReferencePalette::Reserved) << i;
            else if (i <= 23 || i >= 196)
                EXPECT_EQ(flag, ReferencePalette::Own) << i;
            else
                EXPECT_TRUE(flag == ReferencePalette::Fixed || flag == ReferencePalette::Required) << i;
        }
        // Own covers 8 to 23 and 196 to 255, so 16 + 60 = 76 in both games. The 172 entries from
        // 24 to 195 split into 44 + 128 or 4 + 168.
        EXPECT_EQ(counts[ReferencePalette::Own], c.own);
        EXPECT_EQ(counts[ReferencePalette::Fixed], c.fixed);
        EXPECT_EQ(counts[ReferencePalette::Reserved], c.reserved);
        EXPECT_EQ(counts[ReferencePalette::Required], c.required);
        // A flag value outside the four roles would have added a fifth key in the loop.
        EXPECT_EQ(counts.size(), 4u);
    }
}

TEST(ReferencePaletteTest, fixedIndicesAreExactlyTheGamesOwn)
{
    // 24 + 8 + 11 + 1 = 44 indices, in ascending order because fixedOf collects them that way and
    // the vectors are compared element by element.
    std::vector<std::size_t> racing3Fixed;
    for (std::size_t i = 24; i <= 47; ++i)
        racing3Fixed.push_back(i);
    for (std::size_t i : {60, 63, 162, 163, 164, 165, 166, 167})
        racing3Fixed.push_back(i);
    for (std::size_t i = 173; i <= 183; ++i)
        racing3Fixed.push_back(i);
    racing3Fixed.push_back(187);
    const std::vector<std::size_t> legendsFixed = {31, 116, 117, 191};

    const auto fixedOf = [](const ReferencePalette& reference) {
        std::vector<std::size_t> fixed;
        for (std::size_t i = 0; i < 256; ++i)
            if (reference.flag(i) == ReferencePalette::Fixed)
                fixed.push_back(i);
        return fixed;
    };
    EXPECT_EQ(fixedOf(racing3()), racing3Fixed);
    EXPECT_EQ(fixedOf(legends()), legendsFixed);
}

TEST(ReferencePaletteTest, entriesHoldTheTranscribedColours)
{
    // The flag column holds raw bytes, so the cases also tie each role to its value: 0x02 is
    // Reserved, 0x00 Own, 0x01 Fixed and 0xFF Required.
    const struct {
        const ReferencePalette& reference;
        std::size_t index;
        std::uint8_t red, green, blue, flag;
    } cases[] = {
        {racing3(), 1, 0x33, 0x59, 0x8E, 0x02},
        {racing3(), 7, 0x5F, 0x5B, 0x5B, 0x02},
        {racing3(), 8, 0xFF, 0xFF, 0xDB, 0x00},
        {racing3(), 23, 0x7B, 0x87, 0xA7, 0x00},
        {racing3(), 31, 0x00, 0x00, 0x00, 0x01},
        {racing3(), 48, 0xEF, 0xEF, 0xF7, 0xFF},
        {racing3(), 63, 0xC6, 0x6B, 0x4A, 0x01},
        {racing3(), 113, 0xFB, 0xCF, 0x4B, 0xFF},
        {racing3(), 187, 0x9C, 0x8C, 0x4A, 0x01},
        {racing3(), 195, 0xCB, 0xD3, 0xDF, 0xFF},
        {legends(), 5, 0x63, 0x67, 0x63, 0x02},
        {legends(), 24, 0x13, 0x00, 0x00, 0xFF},
        {legends(), 62, 0xDB, 0xF3, 0xD3, 0xFF},
        {legends(), 116, 0xF3, 0xEF, 0x7F, 0x01},
        {legends(), 176, 0x6B, 0xA3, 0x4B, 0xFF},
        {legends(), 191, 0xE7, 0xEB, 0xF3, 0x01},
        {legends(), 195, 0xCB, 0xD3, 0xDF, 0xFF},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        const ReferencePalette::Entry& e = c.reference.entry(c.index);
        EXPECT_EQ(e.red, c.red);
        EXPECT_EQ(e.green, c.green);
        EXPECT_EQ(e.blue, c.blue);
        EXPECT_EQ(e.flag, c.flag);
        EXPECT_EQ(c.reference.colour(c.index), Colour(c.red, c.green, c.blue, 255));
    }
}

TEST(ReferencePaletteTest, conformsIgnoresAlphaAndEveryRoleButRequired)
{
    for (const ReferencePalette* reference : {&racing3(), &legends()}) {
        Palette track = referenceColours(*reference);
        EXPECT_TRUE(conforms(track, *reference));
        // Required entries lose only their alpha; the others change colour too. Red ^ 0x55 differs
        // from red for any value, and green + 1 wraps from 255 to 0 in the cast.
        for (std::size_t i = 0; i < 256; ++i) {
            Colour c = track.colourAt(i);
            if (reference->flag(i) == ReferencePalette::Required)
                c.alpha = 0;
            else
                c = Colour(std::uint8_t(c.red ^ 0x55), std::uint8_t(c.green + 1), c.blue, 7);
            track.setColourAt(i, c);
        }
        EXPECT_TRUE(conforms(track, *reference));
    }
}

TEST(ReferencePaletteTest, oneRequiredChannelOffFailsConforms)
{
    for (const ReferencePalette* reference : {&racing3(), &legends()}) {
        for (int channel = 0; channel < 3; ++channel) {
            Palette track = referenceColours(*reference);
            // Entry 48 is Required in both palettes. One flipped low bit, such as red 0xEF to 0xEE
            // in Racing 3, has to fail, so the comparison has no tolerance.
            Colour c = track.colourAt(48);
            (channel == 0 ? c.red : channel == 1 ? c.green : c.blue) ^= 1;
            track.setColourAt(48, c);
            EXPECT_FALSE(conforms(track, *reference)) << channel;
        }
        // 195 is the last Required index, just before the upper Own range, so a check that ended
        // one entry early would miss this change.
        Palette lastRequired = referenceColours(*reference);
        lastRequired.setColourAt(195, Colour(0, 0, 0));
        EXPECT_FALSE(conforms(lastRequired, *reference));
    }
}

TEST(ReferencePaletteTest, shortPaletteIsRejected)
{
    EXPECT_EQ(errorText<XAssumption>([&] { conforms(Palette(255), racing3()); }),
        "A programming assumption was invalid: Track palette has fewer than 256 entries");
}

} // namespace
