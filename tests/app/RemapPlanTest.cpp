#include "app/remap/RemapPlan.h"

#include "foundation/XAssumption.h"
#include "tests/app/TrackPalettes.h"
#include "tests/fixtures/ErrorText.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

const ReferencePalette& racing3() { return ReferencePalette::nascarRacing3(); }
const ReferencePalette& legends() { return ReferencePalette::nascarLegends(); }

/// A deterministic scramble of colours and alphas.
Palette noisyTrack(std::uint32_t seed)
{
    Palette palette(256);
    for (std::size_t i = 0; i < 256; ++i) {
        seed = seed * 1664525u + 1013904223u;
        const std::uint8_t alpha = (seed & 0x100) ? 255 : std::uint8_t(seed >> 24);
        palette.setColourAt(i, Colour(std::uint8_t(seed >> 24), std::uint8_t(seed >> 16), std::uint8_t(seed >> 8), alpha));
    }
    return palette;
}

TEST(RemapPlanTest, alreadyConvertedPaletteWithoutDuplicatesGivesTheIdentity)
{
    for (const ReferencePalette* reference : {&racing3(), &legends()}) {
        const Palette track = convertedPalette(*reference);
        const RemapPlan plan(track, *reference);
        EXPECT_EQ(plan.remapTable(), RemapTable());
        for (std::size_t i = 0; i < 256; ++i)
            EXPECT_EQ(plan.convertedPalette().colourAt(i), track.colourAt(i)) << i;
    }
}

TEST(RemapPlanTest, lowerOwnIndexWinsTheTieOverItsOwnIndex)
{
    // Entry 8 (Own) and entry 31 (Fixed, reference black) are both black.
    Palette track = convertedPalette(racing3());
    track.setColourAt(8, Colour(0, 0, 0, 255));
    track.setColourAt(31, Colour(0, 0, 0, 255));
    const RemapPlan plan(track, racing3());
    EXPECT_EQ(plan.remapTable()[31], 8);
    EXPECT_EQ(plan.remapTable()[8], 8);
}

TEST(RemapPlanTest, convertedPaletteKeepsOwnEntriesAndTakesOpaqueReferenceColoursElsewhere)
{
    // Every track entry half transparent and unlike the reference: entry i is (i, 255 - i, 7, 100).
    Palette track(256);
    for (std::size_t i = 0; i < 256; ++i)
        track.setColourAt(i, Colour(std::uint8_t(i), std::uint8_t(255 - i), 7, 100));
    struct Case {
        const ReferencePalette* reference;
        std::size_t index;
        Colour expected;
    };
    const Case cases[] = {
        {&racing3(), 1, Colour(0x33, 0x59, 0x8E, 255)}, // Reserved
        {&racing3(), 8, Colour(8, 247, 7, 100)}, // Own, alpha and all
        {&racing3(), 23, Colour(23, 232, 7, 100)}, // Own
        {&racing3(), 24, Colour(0x13, 0x00, 0x00, 255)}, // Fixed
        {&racing3(), 31, Colour(0, 0, 0, 255)}, // Fixed black
        {&racing3(), 48, Colour(0xEF, 0xEF, 0xF7, 255)}, // Required
        {&racing3(), 60, Colour(0x4B, 0x4B, 0x4F, 255)}, // Fixed
        {&racing3(), 255, Colour(255, 0, 7, 100)}, // Own
        {&legends(), 5, Colour(0x63, 0x67, 0x63, 255)}, // Reserved
        {&legends(), 8, Colour(8, 247, 7, 100)}, // Own, though the table holds black there
        {&legends(), 24, Colour(0x13, 0x00, 0x00, 255)}, // Required
        {&legends(), 31, Colour(0, 0, 0, 255)}, // Fixed
        {&legends(), 62, Colour(0xDB, 0xF3, 0xD3, 255)}, // Required
        {&legends(), 196, Colour(196, 59, 7, 100)}, // Own
    };
    const RemapPlan racing3Plan(track, racing3());
    const RemapPlan legendsPlan(track, legends());
    for (const Case& c : cases) {
        const RemapPlan& plan = c.reference == &racing3() ? racing3Plan : legendsPlan;
        EXPECT_EQ(plan.convertedPalette().colourAt(c.index), c.expected) << (c.reference == &racing3() ? "NR3 " : "Legends ") << c.index;
    }
}

TEST(RemapPlanTest, reservedAndOwnIndicesKeepTheirPixelsAndNothingMovesToReserved)
{
    for (std::uint32_t seed : {1u, 2u, 99u}) {
        const Palette track = noisyTrack(seed);
        for (const ReferencePalette* reference : {&racing3(), &legends()}) {
            const RemapPlan plan(track, *reference);
            for (std::size_t j = 0; j < 256; ++j) {
                const std::uint8_t flag = reference->flag(j);
                if (flag == ReferencePalette::Own || flag == ReferencePalette::Reserved)
                    EXPECT_EQ(plan.remapTable()[j], j) << j;
                else
                    EXPECT_NE(reference->flag(plan.remapTable()[j]), ReferencePalette::Reserved) << j;
            }
        }
    }
}

TEST(RemapPlanTest, eachColourMovesToTheNearestAdmittedEntryAsAFullSearchFindsIt)
{
    // The plan's search by red stops early; the palette's own search looks at
    // every entry. Noise with many alphas, and palettes of few distinct reds
    // (ties in red and in distance), must give the same entry.
    for (std::uint32_t seed = 1; seed <= 200; ++seed) {
        Palette track = noisyTrack(seed);
        if (seed % 2 == 0)
            for (std::size_t i = 0; i < 256; ++i) {
                const Colour c = track.colourAt(i);
                track.setColourAt(i, Colour(std::uint8_t(c.red & 0xC0), std::uint8_t(c.green & 0xC0), c.blue, c.alpha));
            }
        for (const ReferencePalette* reference : {&racing3(), &legends()}) {
            const RemapPlan plan(track, *reference);
            const auto admitted = [&](std::size_t k) { return reference->flag(k) != ReferencePalette::Reserved; };
            for (std::size_t j = 0; j < 256; ++j) {
                const std::uint8_t flag = reference->flag(j);
                if (flag == ReferencePalette::Own || flag == ReferencePalette::Reserved)
                    continue;
                const auto nearest = plan.convertedPalette().nearestIndex(track.colourAt(j), admitted);
                ASSERT_TRUE(nearest.has_value());
                ASSERT_EQ(plan.remapTable()[j], *nearest) << "seed " << seed << ", entry " << j;
            }
        }
    }
}

TEST(RemapPlanTest, matchesTheTrackColourAsReadAgainstTheConvertedPalette)
{
    Palette track = convertedPalette(racing3());
    // Required 48 holds the reference colour of Required 100 exactly.
    track.setColourAt(48, racing3().colour(100));
    // Fixed 60 holds a transparent colour; only Own 9, equally transparent,
    // is at distance 0 from it.
    track.setColourAt(9, Colour(200, 0, 0, 0));
    track.setColourAt(60, Colour(200, 0, 0, 0));
    // Required 49 holds (16, 0, 0): Fixed 24 (19, 0, 0) is 9 x 255 away,
    // Fixed 31 black 256 x 255, Fixed 25 (35, 11, 11) 603 x 255.
    track.setColourAt(49, Colour(16, 0, 0));
    const RemapPlan plan(track, racing3());
    EXPECT_EQ(plan.remapTable()[48], 100);
    EXPECT_EQ(plan.remapTable()[60], 9);
    EXPECT_EQ(plan.remapTable()[49], 24);
}

TEST(RemapPlanTest, blackMatchesTheFixedBlackNotTheReservedOne)
{
    Palette track = convertedPalette(legends());
    track.setColourAt(50, Colour(0, 0, 0));
    const RemapPlan plan(track, legends());
    EXPECT_EQ(plan.remapTable()[50], 31);
}

TEST(RemapPlanTest, shortTrackPaletteIsRejected)
{
    EXPECT_EQ(errorText<XAssumption>([&] { RemapPlan(Palette(16), racing3()); }),
        "A programming assumption was invalid: Track palette has fewer than 256 entries");
}

} // namespace
