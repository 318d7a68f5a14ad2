/*
 * Reads single texture levels from files made in a temporary directory, then checks the decoded
 * pixels, the refusals and the bytes written back. A builder gives a well-formed level, a test
 * alters a few fields, and its bytes go through a file into the section under test. Indexed levels
 * (formats 0 to 2) take colours from their own map, else from the palette passed in, else from
 * sixteen greys; formats 3 to 5 hold colours directly in 16-bit words. The write tests rewind the
 * file first, because a section writes at the current position. They also rely on the bitmap
 * holding colours, so that writing has to look the indexes up again.
 */
#include "images/GPLBitmapSection.h"

#include "foundation/XAssumption.h"
#include "foundation/XGeneral.h"

#include "tests/fixtures/ErrorText.h"
#include "tests/fixtures/GPLMipFileBuilder.h"
#include "tests/fixtures/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Leads every message raised through XAssumption. A palette lookup that fails gives its message
// without it.
const std::string kAssumption = "A programming assumption was invalid: ";
using Level = GPLMipFileBuilder::Level;

// Puts the bytes in level.m16 inside dir and opens that file. Callers declare dir before the
// handle or section, so it is destroyed after them.
Handle<SubFile> openBytes(const TemporaryDirectory& dir, const std::vector<unsigned char>& bytes)
{
    return Handle<SubFile>(new SubFile(dir.writeFile("level.m16", bytes), false));
}

Handle<Palette> paletteOf(const std::vector<Colour>& colours)
{
    Handle<Palette> palette(new Palette(colours.size()));
    for (std::size_t k = 0; k < colours.size(); ++k)
        palette->setColourAt(k, colours[k]);
    return palette;
}

// Only the construction runs inside the lambda, so the text comes from reading the level. A level
// that reads well gives kNothingRaised. The default palette is a null handle, which is not the
// same as an empty palette.
std::string readError(const Level& level, const Handle<Palette>& palette = Handle<Palette>())
{
    const TemporaryDirectory dir;
    return errorText<XAssumption>(
        [&] { GPLBitmapSection section(openBytes(dir, GPLMipFileBuilder::levelBytes(level)), palette); });
}

TEST(GPLBitmapSectionTest, headerChecksInOrder)
{
    struct Case {
        const char* name;
        void (*breakIt)(Level&);
        const char* message;
    };
    // Cases that break two fields fix the order of the checks: the one tested first must name the
    // error. In the last case the stride of 8 is right for three 16-bit pixels (6 bytes, padded),
    // so reading gets as far as the colour map, which a 16-bit level may not have, and finds it
    // where DATA should be.
    const Case cases[] = {
        {"BMAP", [](Level& l) { l.bmapId = 0x20504D42; }, "GPL id not BMAP"},
        {"BMAP first", [](Level& l) { l.bmapId = 0; l.bmhdId = 0; }, "GPL id not BMAP"},
        {"BMHD", [](Level& l) { l.bmhdId = 0x4D504844; }, "GPL bitmap header not found"},
        {"BMHD size", [](Level& l) { l.bmhdSize = 16; }, "GPL bitmap header incorrect size"},
        {"format", [](Level& l) { l.format = 6; }, "GPL bitmap header unknown format"},
        {"format before stride", [](Level& l) { l.format = 6; l.stride = 1; }, "GPL bitmap header unknown format"},
        {"stride", [](Level& l) { l.stride = 8; }, "GPL bitmap header width in bytes incorrect"},
        {"stride before byte 13", [](Level& l) { l.stride = 0; l.byte13 = 1; },
            "GPL bitmap header width in bytes incorrect"},
        {"byte 13", [](Level& l) { l.byte13 = 1; }, "GPL bitmap header byte 13 not zero"},
        {"byte 13 before fill", [](Level& l) { l.byte13 = 1; l.fill0 = 0; }, "GPL bitmap header byte 13 not zero"},
        {"fill 0", [](Level& l) { l.fill0 = 0; }, "GPL bitmap header fill byte 0 not blank"},
        {"fill 1", [](Level& l) { l.fill1 = 0x21; }, "GPL bitmap header fill byte 1 not blank"},
        {"DATA", [](Level& l) { l.dataId = 0x41544144; }, "GPL bitmap data header id not DATA"},
        {"DATA size", [](Level& l) { l.dataSize = 7; }, "GPL bitmap data incorrect size"},
        {"colour map of a 16-bit level", [](Level& l) { l.format = 3; l.stride = 8; l.colourMap = {Colour()}; },
            "GPL bitmap data header id not DATA"},
    };
    for (const Case& c : cases) {
        // 3 pixels of 4 bits need 4 bytes a row.
        Level level = GPLMipFileBuilder::level(0, 3, 2);
        // Confirms that 4 is the right stride for this level, so that the strides 8, 0 and 1 in
        // the cases are wrong ones.
        ASSERT_EQ(level.rowBytes(), 4u);
        c.breakIt(level);
        EXPECT_EQ(readError(level), kAssumption + c.message) << c.name;
    }
}

TEST(GPLBitmapSectionTest, rowStrideByDepth)
{
    // A row is padded to a multiple of 4 bytes. Nine 4-bit pixels take 36 bits, so 5 bytes, padded
    // to 8; eight take exactly 4. Three 16-bit pixels take 6 bytes, padded to 8, and a width of 0
    // needs none.
    const struct {
        std::uint8_t format;
        std::uint32_t width;
        std::uint32_t stride;
    } cases[] = {{0, 1, 4}, {1, 8, 4}, {2, 9, 8}, {3, 1, 4}, {4, 2, 4}, {5, 3, 8}, {3, 0, 0}};
    for (const auto& c : cases) {
        Level level = GPLMipFileBuilder::level(c.format, c.width, 1);
        // The literal replaces the builder's own stride, so the expected value does not depend on
        // the builder's arithmetic.
        level.stride = c.stride;
        level.data.assign(c.stride, 0);
        // The data is all zero, so one palette entry is enough for the indexed formats.
        EXPECT_EQ(readError(level, paletteOf({Colour()})), kNothingRaised) << int(c.format) << " " << c.width;
        level.stride = c.stride + 4;
        // The data grows along with the stride, so these two agree with each other and only the
        // width contradicts them.
        level.data.assign(c.stride + 4, 0);
        EXPECT_EQ(readError(level, paletteOf({Colour()})), kAssumption + "GPL bitmap header width in bytes incorrect")
            << int(c.format) << " " << c.width;
    }
}

TEST(GPLBitmapSectionTest, sixteenBitDecoding)
{
    // Format 3 is 5-6-5 and format 4 is 5-5-5, both opaque, with the top bit of format 4 ignored.
    // Format 5 holds alpha, red, green and blue in 4 bits each. In 0x0821 every field is 1, giving
    // 255 / 31 = 8 for red and blue but 255 / 63 = 4 for green. In 0x1234 each digit is multiplied
    // by 17: alpha 17, red 34, green 51, blue 68.
    const struct {
        std::uint8_t format;
        std::uint16_t word;
        Colour colour;
    } cases[] = {
        {3, 0xF800, Colour(255, 0, 0, 255)},
        {3, 0x07E0, Colour(0, 255, 0, 255)},
        {3, 0x001F, Colour(0, 0, 255, 255)},
        {3, 0x0821, Colour(8, 4, 8, 255)},
        {4, 0x7C00, Colour(255, 0, 0, 255)},
        {4, 0xFC00, Colour(255, 0, 0, 255)},
        {4, 0x03E0, Colour(0, 255, 0, 255)},
        {4, 0x8421, Colour(8, 8, 8, 255)},
        {5, 0x8F00, Colour(255, 0, 0, 136)},
        {5, 0x0F0F, Colour(255, 0, 255, 0)},
        {5, 0x1234, Colour(34, 51, 68, 17)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GPLBitmapSection::decode16(c.format, c.word), c.colour) << int(c.format) << " " << c.word;
        Level level = GPLMipFileBuilder::level(c.format, 3, 2);
        // Row 0 has 6 bytes of pixels and 2 of padding, so the last pixel of row 1 is found only
        // if the padding is skipped.
        level.setWord(1, 2, c.word);
        const TemporaryDirectory dir;
        const GPLBitmapSection section(openBytes(dir, GPLMipFileBuilder::levelBytes(level)), Handle<Palette>());
        EXPECT_EQ(section.bitmap()->pixel(1, 2), c.colour) << int(c.format) << " " << c.word;
        // Word 0 is opaque black in formats 3 and 4 but has alpha 0 in format 5, so the expected
        // colour comes from decode16.
        EXPECT_EQ(section.bitmap()->pixel(0, 0), GPLBitmapSection::decode16(c.format, 0));
    }
}

TEST(GPLBitmapSectionTest, sixteenBitEncodingRoundsToNearest)
{
    EXPECT_EQ(GPLBitmapSection::encode16(3, Colour(255, 0, 0, 255)), 0xF800);
    EXPECT_EQ(GPLBitmapSection::encode16(3, Colour(0, 255, 0, 255)), 0x07E0);
    EXPECT_EQ(GPLBitmapSection::encode16(5, Colour(255, 0, 0, 136)), 0x8F00);
    // (4 × 31 + 127) div 255 is 0, (5 × 31 + 127) div 255 is 1.
    EXPECT_EQ(GPLBitmapSection::encode16(3, Colour(4, 0, 0)), 0x0000);
    EXPECT_EQ(GPLBitmapSection::encode16(3, Colour(5, 0, 0)), 0x0800);
    // The same rounding with 15 steps: (8 x 15 + 127) div 255 is 0, and (9 x 15 + 127) div 255 is
    // 1, which lands in the top four bits.
    EXPECT_EQ(GPLBitmapSection::encode16(5, Colour(0, 0, 0, 8)), 0x0000);
    EXPECT_EQ(GPLBitmapSection::encode16(5, Colour(0, 0, 0, 9)), 0x1000);
    // Every word survives a decode and encode; format 4 loses its bit 15.
    for (std::uint32_t word = 0; word <= 0xFFFF; ++word) {
        for (std::uint8_t format : {3, 4, 5}) {
            const std::uint16_t kept = format == 4 ? std::uint16_t(word & 0x7FFF) : std::uint16_t(word);
            // An assertion rather than an expectation, so the first mismatch ends the test instead
            // of reporting up to 196608 of them.
            ASSERT_EQ(GPLBitmapSection::encode16(format, GPLBitmapSection::decode16(format, std::uint16_t(word))), kept)
                << int(format) << " " << word;
        }
    }
}

TEST(GPLBitmapSectionTest, fourBitPixelsIndexTheLevelPalette)
{
    // Four distinct colours show which index was used for each pixel. The last has alpha 0, so the
    // entry's alpha must reach the bitmap too.
    const std::vector<Colour> colours = {Colour(1, 1, 1), Colour(2, 2, 2), Colour(3, 3, 3), Colour(4, 4, 4, 0)};
    Level level = GPLMipFileBuilder::level(1, 3, 2);
    level.colourMap = colours;
    level.setIndex(0, 0, 1);
    level.setIndex(0, 1, 2);
    level.setIndex(0, 2, 3);
    level.setIndex(1, 1, 3);
    const TemporaryDirectory dir;
    // This palette has a single entry, so taking it instead of the level's own map would put
    // indexes 1 to 3 out of range.
    const Handle<Palette> texture = paletteOf({Colour(9, 9, 9)});
    const GPLBitmapSection section(openBytes(dir, GPLMipFileBuilder::levelBytes(level)), texture);
    EXPECT_TRUE(section.hasOwnColourMap());
    EXPECT_FALSE(section.palette() == texture);
    EXPECT_EQ(section.palette()->size(), 4u);
    const Handle<Bitmap> b = section.bitmap();
    EXPECT_EQ(b->pixel(0, 0), colours[1]);
    EXPECT_EQ(b->pixel(0, 1), colours[2]);
    EXPECT_EQ(b->pixel(0, 2), colours[3]);
    // This pixel was never set, so it keeps the builder's index 0.
    EXPECT_EQ(b->pixel(1, 0), colours[0]);
    EXPECT_EQ(b->pixel(1, 1), colours[3]);
    EXPECT_EQ(section.transparency(), 1);
    EXPECT_TRUE(section.isIndexed());
}

TEST(GPLBitmapSectionTest, levelWithoutColourMapUsesTexturePalette)
{
    Level level = GPLMipFileBuilder::level(0, 2, 1);
    level.setIndex(0, 1, 1);
    const TemporaryDirectory dir;
    const Handle<Palette> texture = paletteOf({Colour(9, 9, 9), Colour(8, 8, 8)});
    const GPLBitmapSection section(openBytes(dir, GPLMipFileBuilder::levelBytes(level)), texture);
    EXPECT_FALSE(section.hasOwnColourMap());
    EXPECT_TRUE(section.palette() == texture);
    EXPECT_EQ(section.bitmap()->pixel(0, 1), Colour(8, 8, 8));
}

TEST(GPLBitmapSectionTest, levelWithNoPaletteAtAllGetsGreys)
{
    // With sixteen pixels each index occurs once. Index k becomes the grey 17 x k, so 0 is black
    // and 15 is 255.
    Level level = GPLMipFileBuilder::level(2, 16, 1);
    for (std::uint8_t k = 0; k < 16; ++k)
        level.setIndex(0, k, k);
    const TemporaryDirectory dir;
    const GPLBitmapSection section(openBytes(dir, GPLMipFileBuilder::levelBytes(level)), Handle<Palette>());
    ASSERT_EQ(section.palette()->size(), 16u);
    for (std::uint8_t k = 0; k < 16; ++k)
        EXPECT_EQ(section.bitmap()->pixel(0, k), Colour(17 * k, 17 * k, 17 * k, 255)) << int(k);
}

TEST(GPLBitmapSectionTest, indexBeyondPaletteIsRejected)
{
    // With four entries, index 3 is the last valid one and 4 the first refused, although 4 bits
    // could hold up to 15.
    Level own = GPLMipFileBuilder::level(0, 2, 1);
    own.colourMap = std::vector<Colour>(4);
    own.setIndex(0, 1, 3);
    EXPECT_EQ(readError(own), kNothingRaised);
    own.setIndex(0, 1, 4);
    EXPECT_EQ(readError(own), kAssumption + "GPL bitmap pixel index beyond its palette");

    Level shared = GPLMipFileBuilder::level(0, 2, 1);
    shared.setIndex(0, 0, 2);
    EXPECT_EQ(readError(shared, paletteOf({Colour(), Colour()})),
        kAssumption + "GPL bitmap pixel index beyond its palette");
    // An empty palette does not count as a missing one. A null handle would have given the sixteen
    // greys, in which index 2 exists.
    EXPECT_EQ(readError(shared, Handle<Palette>(new Palette(0))),
        kAssumption + "GPL bitmap pixel index beyond its palette");
}

/// Writes the section over a copy of the bytes it was read from.
std::vector<unsigned char> readAndWrite(const std::vector<unsigned char>& bytes, const Handle<Palette>& palette,
    void (*change)(GPLBitmapSection&) = nullptr)
{
    // The inner block releases the section and the file before the bytes are read back from disk.
    // The directory has to outlive both steps.
    const TemporaryDirectory dir;
    {
        const Handle<SubFile> file = openBytes(dir, bytes);
        GPLBitmapSection section(file, palette);
        if (change)
            change(section);
        // Reading moved the position past the level, and write starts wherever the file stands, so
        // without this the level would not go over its own bytes.
        file->seek(0);
        section.write();
        // Ending at the old size shows that writing covers as many bytes as reading did.
        EXPECT_EQ(file->tell(), bytes.size());
    }
    return dir.readFile("level.m16");
}

TEST(GPLBitmapSectionTest, aLevelWithoutColumnsHasNoPixelsHoweverManyRowsItClaims)
{
    // No data bytes, whatever the height: the level must not walk its rows.
    for (const std::uint8_t format : {std::uint8_t(0), std::uint8_t(3)}) {
        const TemporaryDirectory dir;
        // A width of 0 makes the stride 0, so the data is empty for any height. Formats 0 and 3
        // cover indexed and direct pixels, which are handled differently.
        const Level tall = GPLMipFileBuilder::level(format, 0, 0xFFFFFFFFu);
        GPLBitmapSection section(openBytes(dir, GPLMipFileBuilder::levelBytes(tall)), paletteOf({Colour()}));
        EXPECT_EQ(section.bitmap()->height(), 0xFFFFFFFFu) << int(format);
        EXPECT_EQ(section.bitmap()->width(), 0u) << int(format);
        EXPECT_TRUE(section.encodeRows().empty()) << int(format);
    }
}

TEST(GPLBitmapSectionTest, writesBackWhatItRead)
{
    // The three levels cover an own colour map, direct 16-bit words, and a palette passed in from
    // outside. The entries within each palette differ, because equal ones would make the index
    // found for a colour ambiguous and the bytes could change.
    Level indexed = GPLMipFileBuilder::level(0, 3, 2);
    indexed.colourMap = {Colour(1, 2, 3), Colour(4, 5, 6), Colour(7, 8, 9, 10)};
    indexed.setIndex(0, 0, 2);
    indexed.setIndex(0, 2, 1);
    indexed.setIndex(1, 1, 2);
    Level direct = GPLMipFileBuilder::level(5, 3, 2);
    direct.setWord(0, 0, 0x1234);
    direct.setWord(1, 2, 0xFEDC);
    Level shared = GPLMipFileBuilder::level(2, 5, 1);
    shared.setIndex(0, 4, 1);
    for (const Level& level : {indexed, direct, shared}) {
        const std::vector<unsigned char> bytes = GPLMipFileBuilder::levelBytes(level);
        EXPECT_EQ(readAndWrite(bytes, paletteOf({Colour(), Colour(1, 1, 1)})), bytes) << int(level.format);
    }
}

TEST(GPLBitmapSectionTest, writeClearsPaddingAndFormat4HighBit)
{
    // One 16-bit pixel a row leaves 2 bytes of padding, at offsets 2 and 3 of the first row.
    Level level = GPLMipFileBuilder::level(4, 1, 2);
    level.setWord(0, 0, 0xFC00);
    level.data[3] = 0xAA;
    const std::vector<unsigned char> written = readAndWrite(GPLMipFileBuilder::levelBytes(level), Handle<Palette>());
    // The same level now describes the expected bytes: decoding drops bit 15, so 0xFC00 comes back
    // as 0x7C00, and padding is written as zero whatever it held.
    level.setWord(0, 0, 0x7C00);
    level.data[3] = 0;
    EXPECT_EQ(written, GPLMipFileBuilder::levelBytes(level));
}

TEST(GPLBitmapSectionTest, writeEncodesChangedPixels)
{
    Level level = GPLMipFileBuilder::level(1, 3, 1);
    level.colourMap = {Colour(0, 0, 0), Colour(10, 10, 10), Colour(20, 20, 20)};
    const std::vector<unsigned char> written = readAndWrite(GPLMipFileBuilder::levelBytes(level), Handle<Palette>(),
        [](GPLBitmapSection& s) {
            // The handle gives access to the section's own bitmap, so the change is what write
            // encodes. The colours stand at indexes 2 and 1, and the middle pixel keeps index 0.
            s.bitmap()->setPixel(0, 0, Colour(20, 20, 20));
            s.bitmap()->setPixel(0, 2, Colour(10, 10, 10));
        });
    level.setIndex(0, 0, 2);
    level.setIndex(0, 2, 1);
    EXPECT_EQ(written, GPLMipFileBuilder::levelBytes(level));
}

TEST(GPLBitmapSectionTest, unwritableLevelWritesNothing)
{
    // Seventeen entries are one more than a 4-bit index can reach, so Colour(16, 0, 0) is found in
    // the palette, but at index 16.
    std::vector<Colour> many;
    for (std::uint8_t k = 0; k < 17; ++k)
        many.push_back(Colour(k, 0, 0));
    Level level = GPLMipFileBuilder::level(0, 2, 1);
    level.colourMap = many;
    const std::vector<unsigned char> bytes = GPLMipFileBuilder::levelBytes(level);
    // The first two cases fail while a colour is turned into an index. The third widens the row
    // from 2 to 9 pixels, so from 4 to 8 bytes, which would run past the end of the file.
    const struct {
        Colour colour;
        bool grow;
        std::string error;
    } cases[] = {
        {Colour(200, 0, 0), false, "Colour not found in palette"},
        {Colour(16, 0, 0), false, kAssumption + "GPL bitmap colour index does not fit in 4 bits"},
        {Colour(), true, kAssumption + "GPL bitmap write does not fit in the file"},
    };
    for (const auto& c : cases) {
        const TemporaryDirectory dir;
        {
            const Handle<SubFile> file = openBytes(dir, bytes);
            GPLBitmapSection section(file, Handle<Palette>());
            if (c.grow)
                section.bitmap()->resize(1, 9);
            else
                section.bitmap()->setPixel(0, 1, c.colour);
            file->seek(0);
            EXPECT_EQ(errorText([&] { section.write(); }), c.error);
        }
        // Every failure has to come before the first byte is written, or the file would be left
        // half changed.
        EXPECT_EQ(dir.readFile("level.m16"), bytes);
    }
}

} // namespace
