/*
 * Exercises one palette-indexed N2 bitmap level in both directions: bytes to pixels when an
 * N2BitmapSection is constructed, pixels back to bytes when it is written. N2BitmapBytes builds
 * the input, ScratchFile holds it, and a palette of distinct colours lets a wrong index show up as
 * a wrong colour. Construction leaves the stream at the end of the level, so the write tests seek
 * back to 0 before write(). When a write is refused, the file must still hold its former bytes.
 */
#include "images/N2BitmapSection.h"

#include "foundation/XAssumption.h"
#include "foundation/XFileRead.h"
#include "foundation/XGeneral.h"
#include "tests/fixtures/ErrorText.h"
#include "tests/fixtures/N2MipBytes.h"
#include "tests/fixtures/ScratchFile.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

const std::string kAssumption = "A programming assumption was invalid: ";

/// 256 distinct opaque colours; entry i has red i.
Handle<Palette> distinctPalette()
{
    Handle<Palette> palette(new Palette(256));
    // Writing has to find each colour's index again, so no two entries may be equal. Entry 40 is
    // (40, 215, 24, 255): 255 - 40 is 215, and 40 x 7 = 280 wraps to 24 in eight bits.
    for (unsigned i = 0; i < 256; ++i)
        palette->setColourAt(i, Colour(std::uint8_t(i), std::uint8_t(255 - i), std::uint8_t(i * 7), 255));
    return palette;
}

Colour entry(unsigned index)
{
    return distinctPalette()->colourAt(index);
}

// The palette has an entry for every byte value, so an error returned here cannot come from an
// index beyond the palette.
std::string readError(const std::vector<unsigned char>& bytes)
{
    const ScratchFile file(bytes);
    return errorText([&] { N2BitmapSection section(file.open(), distinctPalette()); });
}

TEST(N2BitmapSectionTest, everyHeaderRuleHasItsOwnMessage)
{
    const struct {
        const char* message;
        std::function<void(N2BitmapBytes&)> breakIt;
    } cases[] = {
        {"N2 id not BMAP", [](N2BitmapBytes& b) { b.bmapId = "PAMB"; }},
        {"N2 bitmap header not found", [](N2BitmapBytes& b) { b.bmhdId = "BMHX"; }},
        {"N2 bitmap header incorrect size", [](N2BitmapBytes& b) { b.bmhdSize = 16; }},
        {"N2 bitmap header unknown format", [](N2BitmapBytes& b) { b.format = 0; }},
        {"N2 bitmap header unknown format", [](N2BitmapBytes& b) { b.format = 4; }},
        {"N2 bitmap header width in bytes incorrect", [](N2BitmapBytes& b) { b.widthInBytes = 2; }},
        {"N2 bitmap header byte 13 not zero", [](N2BitmapBytes& b) { b.byte13 = 1; }},
        {"N2 bitmap header fill byte 0 not blank", [](N2BitmapBytes& b) { b.fill0 = 0; }},
        {"N2 bitmap header fill byte 1 not blank", [](N2BitmapBytes& b) { b.fill1 = 0; }},
        {"N2 bitmap data header id not DATA", [](N2BitmapBytes& b) { b.dataId = "ATAD"; }},
        {"N2 bitmap data incorrect size", [](N2BitmapBytes& b) { b.dataSize = 15; }},
        // The first broken rule is the one reported.
        {"N2 bitmap header not found", [](N2BitmapBytes& b) { b.bmhdId = "XXXX"; b.bmhdSize = 3; }},
        {"N2 bitmap header unknown format", [](N2BitmapBytes& b) { b.format = 9; b.byte13 = 1; }},
        {"N2 bitmap header byte 13 not zero", [](N2BitmapBytes& b) { b.byte13 = 1; b.fill0 = 0; b.dataId = "XXXX"; }},
    };
    for (const auto& c : cases) {
        // Four rows of four one-byte pixels take 16 bytes, so the table's data size of 15 is one
        // short. Its formats 0 and 4 lie just outside the accepted range of 1 to 3.
        N2BitmapBytes level = N2BitmapBytes::indexed(2, 4, 4, std::vector<unsigned char>(16, 1));
        c.breakIt(level);
        EXPECT_EQ(readError(level.bytes()), kAssumption + c.message);
    }
}

// A row takes width times 4 bits in format 1, or 8 bits in formats 2 and 3, rounded up to whole
// 32-bit words. Nine pixels in format 1 are 36 bits, hence two words and a stride of 8; eight
// pixels fill one word exactly, hence 4.
TEST(N2BitmapSectionTest, widthInBytesRoundsRowsUpToWholeWords)
{
    const struct {
        std::uint8_t format;
        std::uint32_t width, stride;
    } cases[] = {{1, 3, 4}, {1, 8, 4}, {1, 9, 8}, {2, 5, 8}, {3, 4, 4}, {2, 1, 4}, {2, 0, 0}};
    for (const auto& c : cases) {
        N2BitmapBytes level;
        level.format = c.format;
        level.width = c.width;
        level.height = 2;
        level.widthInBytes = c.stride;
        EXPECT_EQ(readError(level.bytes()), kNothingRaised) << int(c.format) << " " << c.width;
    }
    N2BitmapBytes five;
    five.width = 5;
    five.height = 1;
    five.widthInBytes = 5;
    EXPECT_EQ(readError(five.bytes()), kAssumption + "N2 bitmap header width in bytes incorrect");
}

TEST(N2BitmapSectionTest, hugeDimensionsAreCheckedWithoutWrapping)
{
    // 0xFFFFFFFF x 8 + 31 wraps to 23 in 32 bits, giving a stride of 0.
    N2BitmapBytes wide;
    // Computed without wrapping, the stride would be 4294967296 bytes, so the 0 in the header has
    // to be refused.
    wide.width = 0xFFFFFFFFu;
    wide.height = 0;
    wide.widthInBytes = 0;
    EXPECT_EQ(readError(wide.bytes()), kAssumption + "N2 bitmap header width in bytes incorrect");

    // 65536 x 65536 wraps to 0 in 32 bits.
    N2BitmapBytes big;
    big.width = 65536;
    big.height = 65536;
    big.dataSize = 0;
    EXPECT_EQ(readError(big.bytes()), kAssumption + "N2 bitmap data incorrect size");
}

TEST(N2BitmapSectionTest, rowsMissingFromTheFileFailBeforeAnythingIsAllocated)
{
    // Almost 4 GiB of rows declared, none present.
    N2BitmapBytes level;
    level.width = 65536;
    // The product, 4294901760, still fits in 32 bits, so the size checks pass and the missing rows
    // are what stops the read.
    level.height = 65535;
    level.rows = {1, 2, 3};
    EXPECT_EQ(readError(level.bytes()), std::string(XFileRead::kPrefix) + "test.bin");

    N2BitmapBytes oneShort = N2BitmapBytes::indexed(2, 2, 4, std::vector<unsigned char>(8, 1));
    std::vector<unsigned char> bytes = oneShort.bytes();
    bytes.pop_back();
    EXPECT_EQ(readError(bytes), std::string(XFileRead::kPrefix) + "test.bin");
}

// Without columns the stride is 0, and 0 times any height needs no data, so the check for missing
// rows has nothing to object to and the height is kept as declared.
TEST(N2BitmapSectionTest, aLevelWithoutColumnsMayClaimManyRows)
{
    N2BitmapBytes level;
    level.width = 0;
    level.height = 0xFFFFFFFFu;
    const ScratchFile file(level.bytes());
    const N2BitmapSection section(file.open(), distinctPalette());
    EXPECT_EQ(section.bitmap()->height(), 0xFFFFFFFFu);
    EXPECT_EQ(section.bitmap()->width(), 0u);
}

TEST(N2BitmapSectionTest, decodesEachFormatAndSkipsRowPadding)
{
    // Format 1: row 0 holds bytes 0x12 0x30 (+ padding 0xEE 0xEE), row 1 0xF0 0x0A.
    N2BitmapBytes nibbles;
    nibbles.format = 1;
    nibbles.width = 3;
    nibbles.height = 2;
    // Each byte holds two pixels, high nibble first: 0x12 gives indices 1 and 2, and 0x3E gives 3.
    // The low nibble E lies beyond the third pixel and must be ignored like the two bytes after
    // it.
    nibbles.rows = {0x12, 0x3E, 0xEE, 0xEE, 0xF0, 0xA7, 0xEE, 0xEE};
    // Formats 2 and 3: width 2, stride 4, padding 0x99.
    N2BitmapBytes bytes2;
    bytes2.format = 2;
    bytes2.width = 2;
    bytes2.height = 2;
    // 0x99 is a valid index into the 256 colours, so padding taken for pixels would raise no
    // error; only the colour comparison would reveal it.
    bytes2.rows = {0, 5, 0x99, 0x99, 255, 1, 0x99, 0x99};
    N2BitmapBytes bytes3 = bytes2;
    bytes3.format = 3;

    const Colour clear(0, 0, 0, 0);
    // Format 1 reports itself transparent, yet its index 0 decodes to palette entry 0 as in format
    // 2; only format 3 turns index 0 into the clear colour.
    const struct {
        N2BitmapBytes level;
        std::vector<std::vector<Colour>> expected;
        bool transparent;
    } cases[] = {
        {nibbles, {{entry(1), entry(2), entry(3)}, {entry(15), entry(0), entry(10)}}, true},
        {bytes2, {{entry(0), entry(5)}, {entry(255), entry(1)}}, false},
        {bytes3, {{clear, entry(5)}, {entry(255), entry(1)}}, true},
    };
    for (const auto& c : cases) {
        const ScratchFile file(c.level.bytes());
        const Handle<SubFile> stream = file.open();
        const N2BitmapSection section(stream, distinctPalette());
        EXPECT_EQ(stream->tell(), stream->size());
        EXPECT_EQ(section.format(), c.level.format);
        EXPECT_EQ(section.isTransparent(), c.transparent);
        EXPECT_EQ(section.redBits() + section.greenBits() + section.blueBits() + section.alphaBits(), 32);
        const Bitmap& bitmap = *section.bitmap();
        ASSERT_EQ(bitmap.height(), c.expected.size());
        ASSERT_EQ(bitmap.width(), c.expected[0].size());
        for (std::uint32_t r = 0; r < bitmap.height(); ++r)
            for (std::uint32_t c2 = 0; c2 < bitmap.width(); ++c2)
                EXPECT_EQ(bitmap.pixel(r, c2), c.expected[r][c2]) << "format " << int(c.level.format) << " at " << r << "," << c2;
    }
}

TEST(N2BitmapSectionTest, zeroIsTransparentInFormatThreeWhateverEntryZeroHolds)
{
    for (const Colour& zeroEntry : {Colour(200, 100, 50, 255), Colour(0, 0, 0, 0)}) {
        Handle<Palette> palette = distinctPalette();
        palette->setColourAt(0, zeroEntry);
        for (const std::uint8_t format : {2, 3}) {
            const ScratchFile file(N2BitmapBytes::indexed(format, 1, 2, {0, 1}).bytes());
            const N2BitmapSection section(file.open(), palette);
            EXPECT_EQ(section.bitmap()->pixel(0, 0), format == 3 ? Colour(0, 0, 0, 0) : zeroEntry);
        }
    }
}

TEST(N2BitmapSectionTest, anIndexBeyondASmallPaletteIsRefused)
{
    // Four entries allow indices 0 to 3, so 3 is the last accepted value and 4 the first refused.
    const ScratchFile file(N2BitmapBytes::indexed(2, 1, 2, {3, 4}).bytes());
    EXPECT_EQ(errorText<XAssumption>([&] { N2BitmapSection section(file.open(), Handle<Palette>(new Palette(4))); }),
        kAssumption + "N2 bitmap pixel index beyond palette");
}

TEST(N2BitmapSectionTest, writeNormalisesHeadersAndPaddingAndKeepsThePixels)
{
    N2BitmapBytes messy;
    messy.format = 1;
    messy.width = 3;
    messy.height = 2;
    messy.rows = {0x12, 0x3E, 0xEE, 0xEE, 0xF0, 0xA7, 0xEE, 0xEE};
    messy.bmapSubtype = 7;
    // A declared size of 1 is far too small, but reading lets it pass; write() replaces it, like
    // the subtypes, with its own value.
    messy.bmapSize = 1;
    messy.bmhdSubtype = 8;
    messy.dataSubtype = 9;

    N2BitmapBytes clean = messy;
    // Beyond the third pixel everything becomes zero: clearing the spare nibble turns 0x3E into
    // 0x30 and 0xA7 into 0xA0, and the two padding bytes of each row are cleared as well.
    clean.rows = {0x12, 0x30, 0, 0, 0xF0, 0xA0, 0, 0};
    clean.bmapSubtype = 0;
    clean.bmapSize.reset();
    clean.bmhdSubtype = 0;
    clean.dataSubtype = 0;

    const ScratchFile file(messy.bytes());
    {
        const Handle<SubFile> stream = file.open();
        N2BitmapSection section(stream, distinctPalette());
        stream->seek(0);
        section.write();
        EXPECT_EQ(stream->tell(), stream->size());
    }
    // The third pixel of a 3-wide format 1 row is the high nibble of byte 1.
    EXPECT_EQ(file.bytes(), clean.bytes());
}

TEST(N2BitmapSectionTest, writeEncodesTransparentAsZeroOnlyInFormatThree)
{
    const struct {
        std::uint8_t format;
        std::vector<unsigned char> expected;
    } cases[] = {{3, {0, 6, 0, 0}}, {2, {0, 6, 0, 0}}};
    for (const auto& c : cases) {
        Handle<Palette> palette = distinctPalette();
        const ScratchFile file(N2BitmapBytes::indexed(c.format, 1, 2, {9, 6}).bytes());
        bool raised = false;
        {
            const Handle<SubFile> stream = file.open();
            N2BitmapSection section(stream, palette);
            // Replaces index 9 with the clear colour. Format 3 stores that as 0 without needing it
            // in the palette; format 2 has to look it up, and every entry there has alpha 255.
            section.bitmap()->setPixel(0, 0, Colour(0, 0, 0, 0));
            stream->seek(0);
            try {
                section.write();
            } catch (const XGeneral& e) {
                EXPECT_STREQ(e.what(), "Colour not found in palette");
                raised = true;
            }
        }
        if (c.format == 3) {
            EXPECT_FALSE(raised);
            EXPECT_EQ(file.bytes(), N2BitmapBytes::indexed(3, 1, 2, {0, 6}).bytes());
        } else {
            // (0, 0, 0, 0) is not in the palette, and nothing of the level is written.
            EXPECT_TRUE(raised);
            EXPECT_EQ(file.bytes(), N2BitmapBytes::indexed(2, 1, 2, {9, 6}).bytes());
        }
    }
}

// 16 is the first index that does not fit in four bits, 256 the first that does not fit in a byte;
// the second palette has 300 entries so that index 256 exists.
TEST(N2BitmapSectionTest, writeRefusesColoursTheFormatCannotStore)
{
    const struct {
        std::uint8_t format;
        std::size_t paletteSize, index;
        const char* message;
    } cases[] = {
        {1, 256, 16, "N2 bitmap format 1 colour beyond the first 16 palette entries"},
        {2, 300, 256, "N2 bitmap colour beyond the first 256 palette entries"},
    };
    for (const auto& c : cases) {
        // Green carries the high byte of the index, which keeps entries apart once red repeats:
        // entry 0 is (0, 0, 0) and entry 256 is (0, 1, 0). With equal colours the search could
        // settle on entry 0 and never reach the refusal.
        Handle<Palette> palette(new Palette(c.paletteSize));
        for (std::size_t i = 0; i < c.paletteSize; ++i)
            palette->setColourAt(i, Colour(std::uint8_t(i), std::uint8_t(i >> 8), 0, 255));
        const std::vector<unsigned char> original = N2BitmapBytes::indexed(c.format, 1, 2, {1, 2}).bytes();
        const ScratchFile file(original);
        {
            const Handle<SubFile> stream = file.open();
            N2BitmapSection section(stream, palette);
            section.bitmap()->setPixel(0, 1, palette->colourAt(c.index));
            stream->seek(0);
            EXPECT_EQ(errorText<XAssumption>([&] { section.write(); }), kAssumption + c.message);
        }
        EXPECT_EQ(file.bytes(), original);
    }
}

TEST(N2BitmapSectionTest, writeRefusesALevelThatNoLongerFits)
{
    const std::vector<unsigned char> original = N2BitmapBytes::indexed(2, 2, 4, std::vector<unsigned char>(8, 1)).bytes();
    const ScratchFile file(original);
    {
        const Handle<SubFile> stream = file.open();
        N2BitmapSection section(stream, distinctPalette());
        // The file ends with this level's 8 row bytes, so the enlarged bitmap has no room to grow
        // into.
        section.bitmap()->resize(3, 4);
        stream->seek(0);
        EXPECT_EQ(errorText<XAssumption>([&] { section.write(); }),
            kAssumption + "N2 bitmap write does not fit in the file");
    }
    EXPECT_EQ(file.bytes(), original);
}

} // namespace
