/*
 * Checks N2MipSection against files put together with N2MipBytes, so that a test can spoil one
 * field and name the exact error it expects. A section reads its header and levels from the
 * stream's current position and decodes the levels into colours through the palette. Writing turns
 * the colours back into palette indices and also starts at the current position, so the write
 * tests seek back to the section's start first. They then look at the bytes of the file or read
 * the section again.
 */
#include "images/N2MipSection.h"

#include "foundation/XAssumption.h"
#include "foundation/XFileRead.h"
#include "foundation/XGeneral.h"
#include "tests/fixtures/DamagedFile.h"
#include "tests/fixtures/ErrorText.h"
#include "tests/fixtures/MemberWindow.h"
#include "tests/fixtures/N2MipBytes.h"
#include "tests/fixtures/ScratchFile.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

const std::string kAssumption = "A programming assumption was invalid: ";
using Bytes = std::vector<unsigned char>;

/// 256 distinct opaque colours; entry i has red i.
Handle<Palette> distinctPalette()
{
    // Writing a level has to find each pixel's colour in the palette again, so no colour may occur
    // twice or the index found would be ambiguous. Blue wraps at 256: entry 40 is red 40, green
    // 215, blue 280 - 256 = 24.
    Handle<Palette> palette(new Palette(256));
    for (unsigned i = 0; i < 256; ++i)
        palette->setColourAt(i, Colour(std::uint8_t(i), std::uint8_t(255 - i), std::uint8_t(i * 7), 255));
    return palette;
}

std::string readError(const Bytes& bytes)
{
    const ScratchFile file(bytes);
    return errorText([&] { N2MipSection section(file.open(), distinctPalette()); });
}

/// Writes the section back at offset 0; returns the error text, kNothingRaised when none.
std::string writeBack(const ScratchFile& file, const std::function<void(N2MipSection&)>& change = {})
{
    // The handle is kept so that the test can move the same stream that the section writes to. The
    // change runs outside errorText, so an error it raises is not mistaken for a refusal by write.
    const Handle<SubFile> stream = file.open();
    N2MipSection section(stream, distinctPalette());
    if (change)
        change(section);
    stream->seek(0);
    return errorText([&] { section.write(); });
}

TEST(N2MipSectionTest, readsAChainOfHalvingLevels)
{
    // The chain has header format 2, width exponent 6, height exponent 5, three levels and level
    // format 2, so level 0 is 64 wide and 32 high and each further level halves both.
    N2MipBytes mip = N2MipBytes::chain(2, 6, 5, 3, 2);
    Bytes bytes = mip.bytes();
    bytes.insert(bytes.end(), {1, 2, 3}); // not looked at
    const ScratchFile file(bytes);
    const Handle<SubFile> stream = file.open();
    const Handle<Palette> palette = distinctPalette();
    const N2MipSection section(stream, palette);

    EXPECT_EQ(stream->tell(), stream->size() - 3);
    ASSERT_EQ(section.levelCount(), 3u);
    const std::uint32_t sizes[][2] = {{32, 64}, {16, 32}, {8, 16}};
    for (std::uint32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(section.level(i)->height(), sizes[i][0]);
        EXPECT_EQ(section.level(i)->width(), sizes[i][1]);
    }
    // The fixture gives each pixel the index level + row + column, and pixel takes the row first:
    // the last pixel of level 2 holds index 2 + 7 + 15 = 24.
    EXPECT_EQ(section.level(1)->pixel(3, 4), palette->colourAt(1 + 3 + 4));
    EXPECT_EQ(section.level(2)->pixel(7, 15), palette->colourAt(2 + 7 + 15));
    EXPECT_TRUE(section.palette() == palette);
    EXPECT_EQ(section.format(), 2);
    EXPECT_FALSE(section.isTransparent());
    EXPECT_TRUE(section.repeatsU());
    EXPECT_TRUE(section.repeatsV());
}

TEST(N2MipSectionTest, everyHeaderAndLevelRuleHasItsOwnMessage)
{
    // Height exponent 4 calls for 16 rows where level 0 has 32, and width exponent 5 for 32
    // columns where it has 64. The replaced level 1 is 32 x 32 where 16 x 32 is due, so levels
    // after the first are compared too.
    const struct {
        const char* message;
        std::function<void(N2MipBytes&)> breakIt;
    } cases[] = {
        {"N2 MIP file id not MIP", [](N2MipBytes& m) { m.mipId = " MIP"; }},
        {"N2 mip header not found", [](N2MipBytes& m) { m.mphdId = "MPHX"; }},
        {"N2 mip header incorrect size", [](N2MipBytes& m) { m.mphdSize = 20; }},
        {"N2 MIP file mip header unknown format", [](N2MipBytes& m) { m.format = 6; }},
        {"N2 MIP file mip header reserved not zero", [](N2MipBytes& m) { m.reserved = 1; }},
        {"N2 MIP file mip header fill byte 0 not blank", [](N2MipBytes& m) { m.fill0 = 0; }},
        {"N2 MIP file mip header fill byte 1 not blank", [](N2MipBytes& m) { m.fill1 = 0; }},
        {"N2 bitmap file height mismatch", [](N2MipBytes& m) { m.heightExponent = 4; }},
        {"N2 bitmap file width mismatch", [](N2MipBytes& m) { m.widthExponent = 5; }},
        {"N2 bitmap file height mismatch",
            [](N2MipBytes& m) { m.levels[1] = N2BitmapBytes::indexed(2, 32, 32, Bytes(32 * 32, 1)); }},
        {"N2 bitmap transparency mismatch", [](N2MipBytes& m) { m.format = 3; }},
        {"N2 bitmap transparency mismatch", [](N2MipBytes& m) { m.format = 1; }},
        {"N2 id not BMAP", [](N2MipBytes& m) { m.levels[2].bmapId = "XXXX"; }},
        // A level's own rules come before its comparison with the header.
        {"N2 bitmap header fill byte 1 not blank", [](N2MipBytes& m) { m.levels[0].fill1 = 1; m.widthExponent = 1; }},
        // The header's rules come in their order.
        {"N2 MIP file mip header unknown format", [](N2MipBytes& m) { m.format = 200; m.reserved = 1; m.fill0 = 0; }},
        {"N2 MIP file mip header reserved not zero", [](N2MipBytes& m) { m.reserved = 1; m.fill0 = 0; }},
    };
    for (const auto& c : cases) {
        N2MipBytes mip = N2MipBytes::chain(2, 6, 5, 3, 2);
        c.breakIt(mip);
        EXPECT_EQ(readError(mip.bytes()), kAssumption + c.message);
    }
}

TEST(N2MipSectionTest, theHeaderFormatDecidesWhichLevelFormatsFit)
{
    // Header formats 1 and 3 go with level formats 1 and 3 in either pairing, while 0, 2, 4 and 5
    // go with level format 2. The two numbers need not be equal, and 5 belongs with the even ones
    // despite being odd.
    const struct {
        std::uint8_t mipFormat, levelFormat;
        bool reads;
    } cases[] = {
        {0, 2, true}, {2, 2, true}, {4, 2, true}, {5, 2, true}, {1, 3, true}, {3, 1, true}, {1, 1, true},
        {3, 3, true}, {3, 2, false}, {0, 1, false}, {5, 3, false}, {1, 2, false},
    };
    for (const auto& c : cases) {
        const std::string error = readError(N2MipBytes::chain(c.mipFormat, 2, 2, 2, c.levelFormat).bytes());
        EXPECT_EQ(error, c.reads ? kNothingRaised : kAssumption + "N2 bitmap transparency mismatch")
            << int(c.mipFormat) << " with " << int(c.levelFormat);
    }
}

TEST(N2MipSectionTest, levelsPastAnExponentHaveThatDimensionZero)
{
    // 4 x 2: then 2 x 1, 1 x 0 (no rows), 0 x 0.
    const N2MipBytes mip = N2MipBytes::chain(2, 2, 1, 4, 2);
    ASSERT_EQ(mip.levels[2].height, 0u);
    ASSERT_EQ(mip.levels[3].width, 0u);
    const ScratchFile file(mip.bytes());
    const N2MipSection section(file.open(), distinctPalette());
    EXPECT_EQ(section.levelCount(), 4u);
    EXPECT_EQ(section.level(2)->width(), 1u);
    EXPECT_EQ(section.level(2)->height(), 0u);

    // An exponent of 32 or more means 0 at level 0.
    N2MipBytes huge;
    // Shifting a 32-bit value by 32 or more is undefined in C++, so such exponents need their own
    // treatment. The default bitmap is 0 x 0 and matches them.
    huge.widthExponent = 32;
    huge.heightExponent = 0xFFFFFFFFu;
    huge.levels.push_back(N2BitmapBytes());
    EXPECT_EQ(readError(huge.bytes()), kNothingRaised);
    // 31 is the last exponent that still counts: it asks for 2^31 columns, which the empty level
    // does not have. The height still matches, so the width is what gets reported.
    huge.widthExponent = 31;
    EXPECT_EQ(readError(huge.bytes()), kAssumption + "N2 bitmap file width mismatch");
}

TEST(N2MipSectionTest, aCountOfZeroLevelsIsTheHeaderAlone)
{
    N2MipBytes mip;
    // With no level to compare them with, exponents of 6 raise nothing. The read ends at 44,
    // behind the 12 bytes of the MIP header and the 32 bytes of the MPHD part.
    mip.widthExponent = 6;
    mip.heightExponent = 6;
    const ScratchFile file(mip.bytes());
    const Handle<SubFile> stream = file.open();
    const N2MipSection section(stream, distinctPalette());
    EXPECT_EQ(section.levelCount(), 0u);
    EXPECT_EQ(stream->tell(), 44u);
}

TEST(N2MipSectionTest, aLevelCountBeyondTheFileFailsReadingTheMissingLevel)
{
    N2MipBytes mip = N2MipBytes::chain(2, 1, 1, 2, 2);
    // The two levels present are read normally and the third runs into the end of the file, so the
    // expected text is the stream's read error with the file name.
    mip.levelCount = 0xFFFFFFFFu;
    EXPECT_EQ(readError(mip.bytes()), std::string(XFileRead::kPrefix) + "test.bin");
}

TEST(N2MipSectionTest, averageColourIsLookedUpWhenAskedAndCheckedAgainstThePalette)
{
    N2MipBytes mip = N2MipBytes::chain(2, 1, 1, 1, 2);
    mip.averageColourIndex = 7;
    const ScratchFile file(mip.bytes());
    const Handle<Palette> palette = distinctPalette();
    // The section holds the same palette object as the test, so changing entry 7 afterwards shows
    // up in averageColour, which looks the index up when it is called.
    const N2MipSection section(file.open(), palette);
    const Colour before = section.level(0)->pixel(0, 0);
    EXPECT_EQ(section.averageColourIndex(), 7u);
    EXPECT_EQ(section.averageColour(), palette->colourAt(7));
    palette->setColourAt(7, Colour(1, 2, 3, 4));
    EXPECT_EQ(section.averageColour(), Colour(1, 2, 3, 4));
    // The decoded levels keep the colours they were read with.
    EXPECT_EQ(section.level(0)->pixel(0, 0), before);

    // 256 is one past the last entry. Construction stands outside errorText because reading
    // accepts the index; only asking for the colour raises the error.
    mip.averageColourIndex = 256;
    const ScratchFile beyond(mip.bytes());
    const N2MipSection unchecked(beyond.open(), distinctPalette());
    EXPECT_EQ(errorText<XAssumption>([&] { unchecked.averageColour(); }),
        kAssumption + "N2 MIP file average colour index beyond palette");
}

TEST(N2MipSectionTest, writingBackUnchangedReproducesTheLevels)
{
    // The pair 1 and 3 shows that a level keeps its own format instead of taking the header's. The
    // chain runs 8 x 4, 4 x 2, 2 x 1, 1 x 0, so a level without rows is written as well.
    for (const auto& [mipFormat, levelFormat] : {std::pair{2, 2}, std::pair{1, 1}, std::pair{3, 3}, std::pair{1, 3}}) {
        const Bytes original = N2MipBytes::chain(std::uint8_t(mipFormat), 3, 2, 4, std::uint8_t(levelFormat)).bytes();
        const ScratchFile file(original);
        EXPECT_EQ(writeBack(file), kNothingRaised);
        const Bytes written = file.bytes();
        ASSERT_EQ(written.size(), original.size());
        // Only the average colour index (offsets 33 to 36) may differ.
        for (std::size_t i = 0; i < original.size(); ++i)
            if (i < 33 || i > 36) {
                EXPECT_EQ(written[i], original[i]) << "format " << mipFormat << "/" << levelFormat << " offset " << i;
            }
    }
}

TEST(N2MipSectionTest, writeRecomputesTheHeaderAndSectionSizes)
{
    N2MipBytes messy = N2MipBytes::chain(2, 3, 2, 2, 2);
    messy.mipSubtype = 5;
    messy.mipSize = 1;
    messy.mphdSubtype = 6;
    messy.averageColourIndex = 99;
    messy.levels[0].bmapSize = 3;
    messy.levels[1].dataSubtype = 4;
    messy.levels[1].rows[1 * 4 + 0] = 0; // padding byte: level 1 is 4 wide, stride 4
    Bytes original = messy.bytes();
    original.insert(original.end(), 5, 0xAB); // bytes after the last level count in the MIP size
    const ScratchFile file(original);
    EXPECT_EQ(writeBack(file), kNothingRaised);

    N2MipBytes clean = N2MipBytes::chain(2, 3, 2, 2, 2);
    clean.levels[1].rows[4] = 0;
    // The MIP size counts everything behind its own 12-byte header up to the end of the file,
    // including the five trailing bytes, which themselves stay as they were.
    clean.mipSize = std::uint32_t(original.size() - 12);
    // Level 0 is 8 x 4: exponents 3 and 2 reduce its top-left 2 x 3 block,
    // indices 0 1 2 / 1 2 3, to red 1.5 -> 2, green 253.5 -> 254: entry 2 is nearest.
    clean.averageColourIndex = 2;
    Bytes expected = clean.bytes();
    expected.insert(expected.end(), 5, 0xAB);
    EXPECT_EQ(file.bytes(), expected);
}

TEST(N2MipSectionTest, averageColourSummarisesTheBlockOfExponentSize)
{
    // 64 x 64, exponents 6: the block of rows and columns 0..5, not the whole level.
    N2MipBytes mip = N2MipBytes::chain(2, 6, 6, 1, 2);
    // Averaging the 36 pixels of the block gives exactly the colour of entry 40. Averaging the
    // whole level would give red (36 * 40 + 4060 * 200) / 4096, about 198.6, so the two cannot be
    // confused.
    Bytes indices(64 * 64, 200);
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 6; ++c)
            indices[r * 64 + c] = 40;
    mip.levels[0] = N2BitmapBytes::indexed(2, 64, 64, indices);
    const ScratchFile file(mip.bytes());
    EXPECT_EQ(writeBack(file), kNothingRaised);
    const N2MipSection reread(file.open(), distinctPalette());
    EXPECT_EQ(reread.averageColourIndex(), 40u);
}

TEST(N2MipSectionTest, averageColourOfANonSquareTextureTakesItsRowsFromTheHeightAndItsColumnsFromTheWidth)
{
    // Index 40 fills exactly the block of height-exponent rows and
    // width-exponent columns; a block taken the other way round reaches the
    // 200s beside it and averages to another colour.
    struct Case {
        std::uint32_t height;
        std::uint32_t width;
        std::uint32_t heightExponent;
        std::uint32_t widthExponent;
    };
    // In the first case the right block is 3 rows by 6 columns, all index 40. Swapped to 6 rows by
    // 3 columns it would hold nine pixels of 40 and nine of 200, with a mean red of 120.
    const Case cases[] = {{8, 64, 3, 6}, {64, 8, 6, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.height) + " rows x " + std::to_string(c.width) + " columns");
        Bytes indices(std::size_t(c.height) * c.width, 200);
        for (std::uint32_t r = 0; r < c.heightExponent; ++r)
            for (std::uint32_t col = 0; col < c.widthExponent; ++col)
                indices[std::size_t(r) * c.width + col] = 40;
        N2MipBytes mip;
        mip.widthExponent = c.widthExponent;
        mip.heightExponent = c.heightExponent;
        mip.averageColourIndex = 0;
        mip.levels.push_back(N2BitmapBytes::indexed(2, c.height, c.width, indices));
        const ScratchFile file(mip.bytes());
        EXPECT_EQ(writeBack(file), kNothingRaised);
        const Bytes written = file.bytes();
        // The exponents as written, at offsets 25 and 29.
        EXPECT_EQ(written[25], c.widthExponent);
        EXPECT_EQ(written[29], c.heightExponent);
        EXPECT_EQ(N2MipSection(file.open(), distinctPalette()).averageColourIndex(), 40u);
    }
}

TEST(N2MipSectionTest, transparentPixelsDoNotWeighOnTheAverageColour)
{
    // Format 3, 4 x 4, exponents 2: of the top-left 2 x 2 block only index 90
    // is opaque; the transparent index 0 drops out of the average.
    N2MipBytes mip;
    mip.format = 3;
    mip.widthExponent = 2;
    mip.heightExponent = 2;
    // The block holds indices 0, 90, 0 and 0. Counting the transparent ones as red 0 would give a
    // mean red of 22.5 instead of 90.
    mip.levels.push_back(N2BitmapBytes::indexed(3, 4, 4, {0, 90, 200, 200, 0, 0, 200, 200, 200, 200, 200, 200, 200, 200, 200, 200}));
    const ScratchFile file(mip.bytes());
    EXPECT_EQ(writeBack(file), kNothingRaised);
    EXPECT_EQ(N2MipSection(file.open(), distinctPalette()).averageColourIndex(), 90u);
}

TEST(N2MipSectionTest, writeRefusalsLeaveTheFileAsItWas)
{
    // One row of four pixels: it reads without error because the default height exponent matches,
    // but it lacks the second row that write demands.
    const auto oneRow = [] {
        N2MipBytes m;
        m.widthExponent = 2;
        m.levels.push_back(N2BitmapBytes::indexed(2, 1, 4, {1, 2, 3, 4}));
        return m;
    };
    // Index 16 is the first one outside the 16 entries of format 1. Resizing level 1 from 2 x 2 to
    // six pixels needs more room than the file has, because the file ends with that level.
    const struct {
        N2MipBytes mip;
        std::function<void(N2MipSection&)> change;
        std::string message;
    } cases[] = {
        {N2MipBytes(), {}, kAssumption + "N2 MIP file write needs at least one level"},
        {oneRow(), {}, kAssumption + "N2 MIP file write needs a level 0 of at least 2 x 2 pixels"},
        {N2MipBytes::chain(1, 2, 2, 2, 1),
            [](N2MipSection& s) { s.level(1)->setPixel(1, 1, s.palette()->colourAt(16)); },
            kAssumption + "N2 bitmap format 1 colour beyond the first 16 palette entries"},
        {N2MipBytes::chain(2, 2, 2, 2, 2), [](N2MipSection& s) { s.level(1)->resize(3, 2); },
            kAssumption + "N2 MIP file write does not fit in the file"},
    };
    for (const auto& c : cases) {
        const Bytes original = c.mip.bytes();
        const ScratchFile file(original);
        EXPECT_EQ(writeBack(file, c.change), c.message);
        EXPECT_EQ(file.bytes(), original) << c.message;
    }
}

TEST(N2MipSectionTest, aColourMissingFromThePaletteLeavesTheFileAsItWas)
{
    // Level 0 alone would be writable; the missing colour of level 1 is found
    // before the header or level 0 are touched.
    N2MipBytes mip = N2MipBytes::chain(2, 2, 2, 2, 2);
    // The stale index 77 and the valid new colour in level 0 act as markers: if the header or
    // level 0 were written before the failure, the file would differ.
    mip.averageColourIndex = 77;
    const Bytes original = mip.bytes();
    const ScratchFile file(original);
    EXPECT_EQ(writeBack(file, [](N2MipSection& s) {
        s.level(0)->setPixel(0, 0, s.palette()->colourAt(9));
        s.level(1)->setPixel(0, 0, Colour(1, 1, 1, 1));
    }), "Colour not found in palette");
    EXPECT_EQ(file.bytes(), original);
}

TEST(N2MipSectionTest, writesAtTheStreamPositionAndSizesFromThere)
{
    // The MIP size must be counted from the section's start, or the 48 bytes in front would make
    // it too large.
    Bytes bytes(48, 0x5A);
    const Bytes mip = N2MipBytes::chain(2, 1, 1, 2, 2).bytes();
    bytes.insert(bytes.end(), mip.begin(), mip.end());
    const ScratchFile file(bytes);
    {
        const Handle<SubFile> stream = file.open();
        stream->seek(48);
        N2MipSection section(stream, distinctPalette());
        stream->seek(48);
        section.write();
        // 60 is 48 + 12: write leaves the stream right behind the MIP header, not behind the
        // levels.
        EXPECT_EQ(stream->tell(), 60u);
    }
    EXPECT_EQ(file.bytes(), bytes);
}

TEST(N2MipSectionTest, writeStartsAtTheWindowsOwnPositionWhateverAnotherWindowDidToTheStream)
{
    const Bytes mip = N2MipBytes::chain(2, 1, 1, 2, 2).bytes();
    const MemberWindow member(mip, "WALL.MIP");
    N2MipSection section(member.window(), distinctPalette());
    member.window()->seek(0);
    // Reading the member through the archive's whole window moves the shared
    // stream to the member's end.
    EXPECT_EQ(member.member(), mip);
    // If write went on from where the shared stream now stands, it would write behind the member
    // instead of over it; the window's own position, 0, has to be restored first.
    section.write();
    EXPECT_EQ(member.window()->tell(), 12u);
    EXPECT_EQ(member.member(), mip);
    EXPECT_TRUE(member.guardsIntact());
}

TEST(N2MipSectionTest, damagedTexturesRaiseOnlyTheReadersErrors)
{
    // Every truncation, and every byte set to 0xFF or 0x00 in turn: the read
    // either succeeds or fails with a layout or stream error, never otherwise.
    const Bytes good = N2MipBytes::chain(1, 2, 1, 3, 3).bytes();
    std::vector<Bytes> damaged;
    for (std::size_t length = 0; length < good.size(); ++length)
        damaged.emplace_back(good.begin(), good.begin() + std::ptrdiff_t(length));
    for (std::size_t i = 0; i < good.size(); ++i) {
        for (const unsigned char value : {0x00, 0xFF}) {
            Bytes bytes = good;
            bytes[i] = value;
            damaged.push_back(bytes);
        }
    }
    const Handle<Palette> palette = distinctPalette();
    const TemporaryDirectory directory;
    for (const Bytes& bytes : damaged) {
        const std::string path = directory.writeFile("damaged.mip", bytes);
        raisesDamagedFileError([&] { N2MipSection section(Handle<SubFile>(new SubFile(path, false)), palette); });
    }
}

} // namespace
