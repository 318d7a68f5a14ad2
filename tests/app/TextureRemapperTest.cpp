/*
 * Remaps the pixel indices of textures held in memory and compares the whole file afterwards, so a
 * stray write to a header, to padding or to a neighbouring byte shows as well as a missed pixel.
 * The textures are built level by level with mipbytes and wrapped in GuardedBytes, whose windows
 * select the part of the file that remapTexture or checkTexture may see. Both functions walk the
 * same structure and must reject the same textures with the same message. A rejected texture has
 * to keep its bytes, even when the damage lies behind levels that could have been remapped.
 */
#include "app/remap/TextureRemapper.h"

#include "tests/fixtures/DamagedFile.h"
#include "tests/fixtures/ErrorText.h"
#include "tests/fixtures/GuardedBytes.h"
#include "tests/fixtures/MipBytes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;
using mipbytes::Level;

/// 0x10 -> 0x20, 0x11 -> 0x21, 0x30 -> 0x09 and 0x40 -> 0x41; the rest unchanged.
RemapTable sampleTable()
{
    RemapTable table;
    table.set(0x10, 0x20);
    table.set(0x11, 0x21);
    table.set(0x30, 0x09);
    table.set(0x40, 0x41);
    return table;
}

TEST(TextureRemapperTest, remapsTheAverageIndexAndEveryPixelOfEightBitLevels)
{
    // The arguments are width, height, bytes per row, pixels and format. Formats 3 and 2 both hold
    // one index per byte, so both levels are remapped.
    const std::vector<Level> levels = {
        mipbytes::level(4, 2, 4, {0x10, 0x11, 0x12, 0x30, 0x00, 0x40, 0x10, 0x05}, 3),
        mipbytes::level(2, 1, 2, {0x11, 0x40}, 2),
    };
    const Bytes before = mipbytes::mip(0x30, levels);
    GuardedBytes member(before, "WALL.MIP");
    remapTexture(member.window(), sampleTable());

    Bytes expected = before;
    expected[mipbytes::kAverageIndexOffset] = 0x09;
    const std::size_t first = mipbytes::levelPixelsOffset(levels, 0);
    // 0x12, 0x00 and 0x05 have no entry of their own in the table and come back unchanged among
    // the remapped pixels.
    const Bytes firstLevel = {0x20, 0x21, 0x12, 0x09, 0x00, 0x41, 0x20, 0x05};
    std::copy(firstLevel.begin(), firstLevel.end(), expected.begin() + first);
    const std::size_t second = mipbytes::levelPixelsOffset(levels, 1);
    expected[second] = 0x21;
    expected[second + 1] = 0x41;
    EXPECT_EQ(member.file(), expected);
    EXPECT_TRUE(member.guardsIntact());
    // The walk reaches the last pixel: a window one byte short is cut short.
    EXPECT_EQ(errorText([&] { remapTexture(member.window(0, 1), sampleTable()); }), "Couldn't read file WALL.MIP");
}

TEST(TextureRemapperTest, rowPaddingIsLeftAsItIs)
{
    // Three pixels a row, a stride of 4: the fourth byte of a row is padding.
    const std::vector<Level> levels = {mipbytes::level(3, 2, 4, {0x10, 0x10, 0x10, 0x10, 0x11, 0x11, 0x11, 0x11})};
    // The padding bytes are 0x10 and 0x11, which the table would change, so a loop running over
    // the stride instead of the width would be seen.
    const Bytes before = mipbytes::mip(0, levels);
    GuardedBytes member(before);
    remapTexture(member.window(), sampleTable());
    Bytes expected = before;
    const std::size_t at = mipbytes::levelPixelsOffset(levels, 0);
    // The fourth and eighth bytes keep 0x10 and 0x11, while the same values inside the rows become
    // 0x20 and 0x21.
    const Bytes pixels = {0x20, 0x20, 0x20, 0x10, 0x21, 0x21, 0x21, 0x11};
    std::copy(pixels.begin(), pixels.end(), expected.begin() + at);
    EXPECT_EQ(member.file(), expected);
}

TEST(TextureRemapperTest, levelCountZeroChangesOnlyTheAverageIndex)
{
    // The bytes after the header are another file's, which the walk never reaches.
    Bytes before = mipbytes::mip(0x40, {});
    // A texture without levels ends where the first level would start, so the bytes appended next
    // lie exactly where a walk that ignored the count would look.
    ASSERT_EQ(before.size(), mipbytes::kFirstLevelOffset);
    // All three values have entries in the table, so any remapping of them would show.
    before.insert(before.end(), {0x10, 0x11, 0x30});
    GuardedBytes member(before);
    remapTexture(member.window(), sampleTable());
    Bytes expected = before;
    expected[mipbytes::kAverageIndexOffset] = 0x41;
    EXPECT_EQ(member.file(), expected);
}

TEST(TextureRemapperTest, averageIndexBeyondTheTableIsLeftAsItIs)
{
    // 0x110 would pick entry 0x10 if the field were cut to a byte.
    const Bytes before = mipbytes::mip(0x110, {mipbytes::level(1, 1, 1, {0x10})});
    GuardedBytes member(before);
    remapTexture(member.window(), sampleTable());
    Bytes expected = before;
    // The pixel is still remapped from 0x10 to 0x20: an average index out of range skips that one
    // field, not the texture.
    expected[mipbytes::levelPixelsOffset({mipbytes::level(1, 1, 1, {0x10})}, 0)] = 0x20;
    EXPECT_EQ(member.file(), expected);
}

TEST(TextureRemapperTest, fourBitAndUnknownFormatsKeepTheirBytesAndLaterLevelsAreRemapped)
{
    // Format 1 packs four-bit pixels and 7 is a format the remapper does not know. Both levels
    // hold values the table would change, and the walk has to step over them by their data size to
    // find the third.
    const std::vector<Level> levels = {
        mipbytes::level(4, 2, 4, {0x10, 0x11, 0x10, 0x11, 0x10, 0x11, 0x10, 0x11}, 1),
        mipbytes::level(2, 1, 2, {0x10, 0x40}, 7),
        mipbytes::level(2, 1, 2, {0x10, 0x40}, 2),
    };
    const Bytes before = mipbytes::mip(0x00, levels);
    GuardedBytes member(before);
    remapTexture(member.window(), sampleTable());
    Bytes expected = before;
    const std::size_t last = mipbytes::levelPixelsOffset(levels, 2);
    expected[last] = 0x20;
    expected[last + 1] = 0x41;
    EXPECT_EQ(member.file(), expected);
}

TEST(TextureRemapperTest, identityTableLeavesTheTextureByteForByte)
{
    // The second level has a stride of 4 for a width of 2, so padding is covered here too.
    const Bytes before = mipbytes::mip(0x30, {mipbytes::level(4, 4, 4, Bytes(16, 0x30)), mipbytes::level(2, 2, 4, Bytes(8, 0x10))});
    GuardedBytes member(before);
    remapTexture(member.window(), RemapTable());
    EXPECT_EQ(member.file(), before);
}

TEST(TextureRemapperTest, spriteIsRemappedFromOffset48AndItsHeaderKept)
{
    const std::vector<Level> levels = {mipbytes::level(2, 2, 2, {0x10, 0x11, 0x30, 0x40})};
    const Bytes before = mipbytes::srb(mipbytes::mip(0x10, levels));
    GuardedBytes member(before, "TREE.SRB");
    // The window starts at the texture inside the sprite, so the walk counts its offsets from
    // there. In the whole file each of them is 48 higher, as the expected bytes below show.
    remapTexture(member.window(48), sampleTable());
    Bytes expected = before;
    expected[48 + mipbytes::kAverageIndexOffset] = 0x20;
    const Bytes pixels = {0x20, 0x21, 0x09, 0x41};
    std::copy(pixels.begin(), pixels.end(), expected.begin() + 48 + mipbytes::levelPixelsOffset(levels, 0));
    EXPECT_EQ(member.file(), expected);
}

/// Replaces the four id bytes at an offset, given in reading order.
Bytes withId(Bytes bytes, std::size_t offset, const char* id)
{
    // Ids are stored last character first: for "MIP4" at offset 0, the '4' goes to byte 0 and the
    // 'M' to byte 3.
    for (int i = 0; i < 4; ++i)
        bytes[offset + 3 - std::size_t(i)] = static_cast<unsigned char>(id[i]);
    return bytes;
}

TEST(TextureRemapperTest, malformedTextureRaisesItsMessageAndIsLeftUnchanged)
{
    const Level good = mipbytes::level(2, 2, 2, {0x10, 0x11, 0x30, 0x40});
    Level wrongSize = good;
    // Two rows of 2 bytes make 4, so a size of 5 contradicts the header.
    wrongSize.dataSize = 5;
    // The data size matches, 2 rows of 2 bytes, so only the comparison of width 3 with stride 2
    // can reject this level.
    Level narrowRows = mipbytes::level(3, 2, 2, {0x10, 0x11, 0x30, 0x40});
    // 0x10000 x 0x10000 wraps to 0 in 32 bits, which would match an empty DATA section.
    Level wrappingSize = mipbytes::level(1, 0x10000, 0x10000, {});
    Level missingPixels = good;
    // The header still promises 4 bytes, but the file ends after 3.
    missingPixels.pixels.resize(3);
    missingPixels.dataSize = 4;
    Level farFourBit = mipbytes::level(2, 2, 2, {0x10, 0x10, 0x10, 0x10}, 1);
    // The data of a four-bit level is skipped rather than read, so a size reaching past the end
    // must surface as a failed seek.
    farFourBit.dataSize = 0xFFFFFFF0;

    const Bytes twoGood = mipbytes::mip(0x10, {good, good});
    // The second level starts behind the whole section of the first. Within a level the bitmap
    // header id lies at 12 and the data id at 40.
    const std::size_t secondLevel = mipbytes::kFirstLevelOffset + mipbytes::bitmapSection(good).size();
    // Apart from the first two cases and the last, the damage sits in the second level. A remapper
    // that wrote the first level before looking at the second would leave a half-changed file,
    // which the comparison below would catch.
    const struct {
        const char* name;
        Bytes bytes;
        std::string message;
    } cases[] = {
        {"mip id", withId(twoGood, 0, "MIP4"), "A programming assumption was invalid: Mip not found"},
        {"header id", withId(twoGood, 12, "MPHE"), "A programming assumption was invalid: Mip header not found"},
        {"second bitmap id", withId(twoGood, secondLevel, "BMAQ"), "A programming assumption was invalid: Bmap not found"},
        {"bitmap header id", withId(twoGood, secondLevel + 12, "BMHE"),
            "A programming assumption was invalid: Bmap header not found"},
        {"data id", withId(twoGood, secondLevel + 40, "DATB"), "A programming assumption was invalid: Data header not found"},
        {"data id of a 4-bit level", withId(mipbytes::mip(0x10, {good, farFourBit}), secondLevel + 40, "DATB"),
            "A programming assumption was invalid: Data header not found"},
        {"later level of the wrong size", mipbytes::mip(0x10, {good, wrongSize}),
            "A programming assumption was invalid: Data incorrect size"},
        {"size wrapping in 32 bits", mipbytes::mip(0x10, {good, wrappingSize}),
            "A programming assumption was invalid: Data incorrect size"},
        {"width beyond the row", mipbytes::mip(0x10, {good, narrowRows}),
            "A programming assumption was invalid: Bmap width exceeds width in bytes"},
        {"pixels cut short", mipbytes::mip(0x10, {good, missingPixels}), "Couldn't read file WALL.MIP"},
        {"4-bit level past the end", mipbytes::mip(0x10, {good, farFourBit}), "Couldn't seek in file WALL.MIP"},
        {"more levels than held", mipbytes::mip(0x10, {good}, 2), "Couldn't read file WALL.MIP"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GuardedBytes member(c.bytes, "WALL.MIP");
        // The file is remapped first and checked last, which works only because a rejected
        // remapping leaves the bytes as they were.
        EXPECT_EQ(errorText([&] { remapTexture(member.window(), sampleTable()); }), c.message);
        EXPECT_EQ(member.file(), c.bytes);
        EXPECT_TRUE(member.guardsIntact());
        EXPECT_EQ(errorText([&] { checkTexture(member.window()); }), c.message);
    }
}

TEST(TextureRemapperTest, checkingWalksTheWholeTextureAndWritesNothing)
{
    const std::vector<Level> levels = {mipbytes::level(2, 2, 2, {0x10, 0x11, 0x30, 0x40}), mipbytes::level(1, 1, 1, {0x10})};
    const Bytes before = mipbytes::mip(0x10, levels);
    GuardedBytes member(before, "WALL.MIP");
    checkTexture(member.window());
    EXPECT_EQ(member.file(), before);
    // It reaches the last pixel: a window one byte short is cut short.
    EXPECT_EQ(errorText([&] { checkTexture(member.window(0, 1)); }), "Couldn't read file WALL.MIP");
}

TEST(TextureRemapperTest, everyCorruptedByteIsRemappedOrRejectedWithTheFileUnchanged)
{
    // The middle level is four-bit, two pixels to a byte, so its width of 2 is valid with a stride
    // of 1. The first has padding, so damage reaches each kind of level and gap.
    const Bytes good = mipbytes::mip(0x10, {
        mipbytes::level(3, 2, 4, {0x10, 0x11, 0x30, 0x40, 0x10, 0x11, 0x30, 0x40}, 3),
        mipbytes::level(2, 2, 1, {0x10, 0x11}, 1),
        mipbytes::level(1, 1, 1, {0x40}),
    });
    GuardedBytes member(good);
    for (std::size_t at = 0; at < good.size(); ++at) {
        for (unsigned char value : {0x00, 0x01, 0x7F, 0xFF}) {
            Bytes corrupt = good;
            corrupt[at] = value;
            member.overwrite(corrupt);
            // Not every change is damage: a different pixel value or average index still makes a
            // valid texture. The test therefore records the verdict instead of expecting one.
            const bool rejected = raisesDamagedFileError([&] { remapTexture(member.window(), sampleTable()); });
            if (rejected) {
                // Only a rejected texture must be unchanged; an accepted one has been remapped by
                // now.
                ASSERT_EQ(member.file(), corrupt) << at;
            }
            ASSERT_TRUE(member.guardsIntact()) << at;
            // The check rejects the same textures, changing nothing.
            member.overwrite(corrupt);
            // The corrupt bytes were put back first, since an accepted remapping has altered them
            // and the check has to judge the same input.
            ASSERT_EQ(raisesDamagedFileError([&] { checkTexture(member.window()); }), rejected) << at;
            ASSERT_EQ(member.file(), corrupt) << at;
        }
    }
}

} // namespace
