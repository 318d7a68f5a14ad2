/*
 * Checks whole textures, from the file header through the optional colour map to the chain of
 * levels, by building them, reading them and often writing them back. Sides are given as exponents
 * of two, and each level halves the one before. Writing is more than copying: it encodes the
 * levels from their bitmaps and works out the size exponents and the average colour again from
 * level 0, while keeping the repeat flags. A file therefore survives a round trip only if its
 * stored average already matches its pixels. A write that fails must leave the file untouched, so
 * the failure cases compare all its bytes.
 */
#include "images/GPLMipFile.h"

#include "foundation/XAssumption.h"
#include "foundation/XGeneral.h"

#include "tests/fixtures/ErrorText.h"
#include "tests/fixtures/GPLMipFileBuilder.h"
#include "tests/fixtures/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string kAssumption = "A programming assumption was invalid: ";
const std::string kName = "texture.m16";
const std::vector<Colour> kFourColours = {Colour(1, 1, 1), Colour(2, 2, 2), Colour(3, 3, 3), Colour(4, 4, 4)};

// Uses the same name as the later read, so rewritten and the failure test look at the file the
// texture wrote to.
Handle<SubFile> openBytes(const TemporaryDirectory& dir, const std::vector<unsigned char>& bytes)
{
    return Handle<SubFile>(new SubFile(dir.writeFile(kName, bytes), false));
}

/// Reads the texture, lets change alter it, writes it back and returns the
/// file's bytes afterwards.
std::vector<unsigned char> rewritten(const std::vector<unsigned char>& bytes, void (*change)(GPLMipFile&) = nullptr)
{
    // The inner block closes the texture before the file is read back. No seek is needed here,
    // since the texture finds its own place to write.
    const TemporaryDirectory dir;
    {
        GPLMipFile texture(openBytes(dir, bytes));
        if (change)
            change(texture);
        texture.write();
    }
    return dir.readFile(kName);
}

/// A 4 × 4 format 3 texture of three levels, every pixel pure red, which is
/// also its average colour.
GPLMipFileBuilder redTexture()
{
    // Exponents 2 and 2 with three levels give 4 x 4, 2 x 2 and 1 x 1.
    GPLMipFileBuilder b = GPLMipFileBuilder::texture(3, 2, 2, 3);
    // Matches the pixels, so a write computes this same value and the header bytes do not change.
    b.average = Colour(255, 0, 0, 255);
    for (GPLMipFileBuilder::Level& l : b.levels)
        for (std::uint32_t r = 0; r < l.height; ++r)
            for (std::uint32_t c = 0; c < l.width; ++c)
                l.setWord(r, c, 0xF800);
    return b;
}

TEST(GPLMipFileTest, indexedTextureNeedsAColourMap)
{
    // Neither the texture nor its levels get a map. Unlike a single level, a whole indexed texture
    // does not fall back to greys.
    GPLMipFileBuilder b = GPLMipFileBuilder::texture(1, 2, 2, 2);
    const TemporaryDirectory dir;
    EXPECT_EQ(errorText<XAssumption>([&] { GPLMipFile texture(openBytes(dir, b.bytes())); }),
        kAssumption + "GPL MIP file no palette");
    // No levels: the bytes after the header are not a colour map either.
    b.levels.clear();
    std::vector<unsigned char> bytes = b.bytes();
    // The extra zero bytes give the reader something to look at after the header, so this is not
    // just a file that ends early.
    bytes.resize(bytes.size() + 4, 0);
    EXPECT_EQ(errorText<XAssumption>([&] { GPLMipFile texture(openBytes(dir, bytes)); }),
        kAssumption + "GPL MIP file no palette");
}

TEST(GPLMipFileTest, textureWideColourMap)
{
    GPLMipFileBuilder b = GPLMipFileBuilder::texture(0, 2, 1, 2);
    b.colourMap = kFourColours;
    // Level 1 is 2 x 1, and index 3 is the last of the four colours, so the check below shows that
    // it uses the shared map.
    b.levels[1].setIndex(0, 1, 3);
    const TemporaryDirectory dir;
    GPLMipFile texture(openBytes(dir, b.bytes()));
    EXPECT_TRUE(texture.isIndexed());
    EXPECT_FALSE(texture.levelsHavePalettes());
    ASSERT_FALSE(texture.palette().isEmpty());
    EXPECT_TRUE(texture.paletteHandle() == texture.palette());
    EXPECT_EQ(texture.palette()->size(), 4u);
    EXPECT_EQ(texture.levelCount(), 2u);
    EXPECT_EQ(texture.level(1)->pixel(0, 1), Colour(4, 4, 4));
    EXPECT_TRUE(texture.levelBitmap(1) == texture.level(1));
}

TEST(GPLMipFileTest, perLevelColourMapsLeaveNoTexturePalette)
{
    // The levels are 2 x 2 and 1 x 1, each with its own map. The texture then has no palette to
    // offer, and both ways of asking for it give a null handle.
    GPLMipFileBuilder b = GPLMipFileBuilder::texture(2, 1, 1, 2);
    b.levels[0].colourMap = kFourColours;
    b.levels[1].colourMap = std::vector<Colour>{Colour(7, 7, 7)};
    const TemporaryDirectory dir;
    GPLMipFile texture(openBytes(dir, b.bytes()));
    EXPECT_TRUE(texture.levelsHavePalettes());
    EXPECT_TRUE(texture.palette().isEmpty());
    EXPECT_TRUE(texture.paletteHandle().isEmpty());
    EXPECT_EQ(texture.level(1)->pixel(0, 0), Colour(7, 7, 7));
}

TEST(GPLMipFileTest, formatsGiveDepthsAndTransparency)
{
    // Indexed formats report 8 bits a channel, the precision of the palette entries and not of the
    // 4-bit index. Format 4 reports no alpha, because its top bit is ignored.
    const struct {
        std::uint8_t format;
        bool indexed;
        std::uint8_t red, green, blue, alpha;
        std::int32_t transparency;
    } cases[] = {
        {0, true, 8, 8, 8, 8, 0},  {1, true, 8, 8, 8, 8, 1},  {2, true, 8, 8, 8, 8, 2},
        {3, false, 5, 6, 5, 0, 0}, {4, false, 5, 5, 5, 0, 0}, {5, false, 4, 4, 4, 4, 2},
    };
    for (const auto& c : cases) {
        GPLMipFileBuilder b = GPLMipFileBuilder::texture(c.format, 1, 1, 1);
        // Without a map the indexed formats would be refused on reading.
        if (c.indexed)
            b.colourMap = kFourColours;
        const TemporaryDirectory dir;
        GPLMipFile texture(openBytes(dir, b.bytes()));
        EXPECT_EQ(texture.isIndexed(), c.indexed) << int(c.format);
        EXPECT_EQ(texture.redBits(), c.red) << int(c.format);
        EXPECT_EQ(texture.greenBits(), c.green) << int(c.format);
        EXPECT_EQ(texture.blueBits(), c.blue) << int(c.format);
        EXPECT_EQ(texture.alphaBits(), c.alpha) << int(c.format);
        EXPECT_EQ(texture.transparency(), c.transparency) << int(c.format);
        EXPECT_EQ(texture.palette().isEmpty(), !c.indexed) << int(c.format);
        EXPECT_EQ(texture.attributeCount(), 0);
    }
}

TEST(GPLMipFileTest, averageColourFromHeaderBytes)
{
    GPLMipFileBuilder b = redTexture();
    // Differs from the red pixels on purpose: reading must return the stored value and not compute
    // one.
    b.average = Colour(10, 20, 30, 40);
    const std::vector<unsigned char> bytes = b.bytes();
    // Bytes 33 … 36: blue, green, red, alpha.
    EXPECT_EQ(std::vector<unsigned char>(bytes.begin() + 33, bytes.begin() + 37),
        (std::vector<unsigned char>{30, 20, 10, 40}));
    const TemporaryDirectory dir;
    GPLMipFile texture(openBytes(dir, bytes));
    EXPECT_EQ(texture.averageColour(), Colour(10, 20, 30, 40));
}

TEST(GPLMipFileTest, writesBackUnchanged)
{
    // Format 1, with levels of 4 x 2 and 2 x 1. Every pixel of level 0 takes index 0, so the
    // average is the first entry, as stored below.
    GPLMipFileBuilder shared = GPLMipFileBuilder::texture(1, 2, 1, 2);
    shared.colourMap = {Colour(200, 0, 0), Colour(0, 0, 0, 0)};
    shared.average = Colour(200, 0, 0);
    for (std::uint32_t c = 0; c < 4; ++c) {
        shared.levels[0].setIndex(0, c, 0);
        shared.levels[0].setIndex(1, c, 0);
    }
    // Uses the second colour in level 1 only, where it cannot affect the average.
    shared.levels[1].setIndex(0, 1, 1);
    GPLMipFileBuilder perLevel = GPLMipFileBuilder::texture(0, 1, 1, 2);
    perLevel.levels[0].colourMap = std::vector<Colour>{Colour(5, 6, 7, 8)};
    perLevel.levels[1].colourMap = std::vector<Colour>{Colour(1, 1, 1), Colour(2, 2, 2)};
    perLevel.levels[1].setIndex(0, 0, 1);
    // Level 0 keeps index 0 throughout, so its single colour, alpha included, is the average.
    perLevel.average = Colour(5, 6, 7, 8);
    for (const GPLMipFileBuilder& b : {redTexture(), shared, perLevel}) {
        const std::vector<unsigned char> bytes = b.bytes();
        EXPECT_EQ(rewritten(bytes), bytes) << int(b.format);
    }
}

TEST(GPLMipFileTest, writeStoresRepeatFlags)
{
    for (std::uint8_t repeat : {0, 1, 2, 3}) {
        GPLMipFileBuilder b = redTexture();
        b.repeat = repeat;
        const std::vector<unsigned char> bytes = b.bytes();
        const std::vector<unsigned char> written = rewritten(bytes);
        // The flags are one byte, straight after the average colour, and all four values must come
        // back.
        EXPECT_EQ(written[37], repeat);
        EXPECT_EQ(written, bytes) << int(repeat);
    }
}

TEST(GPLMipFileTest, writeRecomputesHeaderFromLevelZero)
{
    // Each red or blue pixel is opaque, so the alphas sum to 1020 and red is (2 x 255 x 255 + 510)
    // / 1020 = 128. The green pixel at (3, 3) must leave no trace in the result.
    GPLMipFileBuilder b = GPLMipFileBuilder::texture(3, 2, 2, 1);
    // The top-left 2 × 2 block averages red and blue; the rest is ignored.
    b.levels[0].setWord(0, 0, 0xF800);
    b.levels[0].setWord(1, 1, 0x001F);
    b.levels[0].setWord(0, 1, 0xF800);
    b.levels[0].setWord(1, 0, 0x001F);
    b.levels[0].setWord(3, 3, 0x07E0);
    // A wrong stored average, so the value found after writing can only have been computed.
    b.average = Colour(1, 2, 3, 4);
    const std::vector<unsigned char> written = rewritten(b.bytes());
    // Two little-endian 4-byte exponents, both 2, then blue, green, red and alpha.
    EXPECT_EQ(std::vector<unsigned char>(written.begin() + 25, written.begin() + 37),
        (std::vector<unsigned char>{2, 0, 0, 0, 2, 0, 0, 0, 128, 0, 128, 255}));
    const TemporaryDirectory dir;
    GPLMipFile texture(openBytes(dir, written));
    EXPECT_EQ(texture.averageColour(), Colour(128, 0, 128, 255));
}

TEST(GPLMipFileTest, averageColourOfANonSquareTextureTakesItsRowsFromTheHeightAndItsColumnsFromTheWidth)
{
    // Red fills exactly the block of height-exponent rows and width-exponent
    // columns, black the rest: a block taken the other way round takes black in.
    struct Case {
        std::uint32_t widthExponent;
        std::uint32_t heightExponent;
    };
    // The first case is 8 wide and 4 high, so the block has 2 rows of 3. Taken as 3 rows of 2 it
    // would hold four red and two black pixels, and red would come out as 170 instead of 255.
    for (const Case c : {Case{3, 2}, Case{2, 3}}) {
        SCOPED_TRACE(std::to_string(1u << c.widthExponent) + " wide, " + std::to_string(1u << c.heightExponent) + " high");
        GPLMipFileBuilder b = GPLMipFileBuilder::texture(3, c.widthExponent, c.heightExponent, 1);
        for (std::uint32_t r = 0; r < c.heightExponent; ++r)
            for (std::uint32_t col = 0; col < c.widthExponent; ++col)
                b.levels[0].setWord(r, col, 0xF800);
        b.average = Colour(1, 2, 3, 4);
        const std::vector<unsigned char> written = rewritten(b.bytes());
        // Blue, green, red, alpha at offset 33.
        EXPECT_EQ(std::vector<unsigned char>(written.begin() + 33, written.begin() + 37),
            (std::vector<unsigned char>{0, 0, 255, 255}));
    }
}

TEST(GPLMipFileTest, writeEncodesChangedPixelsAndDropsBit15)
{
    // A 2 x 2 level is the smallest that write accepts as level 0.
    GPLMipFileBuilder b = GPLMipFileBuilder::texture(4, 1, 1, 1);
    b.levels[0].setWord(0, 0, 0xFC00);
    b.levels[0].setWord(0, 1, 0xFC00);
    b.levels[0].setWord(1, 0, 0xFC00);
    b.levels[0].setWord(1, 1, 0xFC00);
    const std::vector<unsigned char> written = rewritten(b.bytes(), [](GPLMipFile& t) {
        // Bit 15 is already gone once the level is decoded, so it cannot reappear on writing.
        EXPECT_EQ(t.level(0)->pixel(0, 0), Colour(255, 0, 0, 255));
        t.level(0)->setPixel(1, 1, Colour(0, 0, 255, 255));
    });
    const TemporaryDirectory dir;
    GPLMipFile texture(openBytes(dir, written));
    EXPECT_EQ(texture.level(0)->pixel(1, 1), Colour(0, 0, 255, 255));
    // Pixel (0, 0) of level 0 lies at 44 + 52; its high byte lost bit 15.
    EXPECT_EQ(written[96], 0x00);
    // The word is little-endian, so 0x7C00 is stored as 00 and then 7C.
    EXPECT_EQ(written[97], 0x7C);
}

TEST(GPLMipFileTest, writeFailuresLeaveTheFileAsItWas)
{
    GPLMipFileBuilder empty = redTexture();
    empty.levels.clear();
    // An exponent of 0 is a side of one pixel, which would leave the averaged block without
    // columns here, and without rows in the next texture.
    GPLMipFileBuilder thin = GPLMipFileBuilder::texture(3, 0, 2, 1);
    GPLMipFileBuilder flat = GPLMipFileBuilder::texture(3, 2, 0, 1);
    GPLMipFileBuilder indexed = GPLMipFileBuilder::texture(0, 2, 2, 2);
    indexed.colourMap = kFourColours;
    // The bad colour sits in the last level, after level 0 has encoded well, so every level must
    // be encoded before the first byte goes out. Growing the 1 x 1 level to two rows adds 4 bytes,
    // and a fifth palette entry adds 4 as well, while the file has no room for either.
    const struct {
        const char* name;
        GPLMipFileBuilder file;
        void (*change)(GPLMipFile&);
        std::string error;
    } cases[] = {
        {"no levels", empty, nullptr, kAssumption + "GPL MIP file write needs at least one level"},
        {"one pixel wide", thin, nullptr, kAssumption + "GPL MIP file write needs a level 0 of at least 2 x 2 pixels"},
        {"one pixel high", flat, nullptr, kAssumption + "GPL MIP file write needs a level 0 of at least 2 x 2 pixels"},
        {"colour not in palette in the last level",
            indexed, [](GPLMipFile& t) { t.level(1)->setPixel(1, 1, Colour(9, 9, 9)); }, "Colour not found in palette"},
        {"level grown", redTexture(), [](GPLMipFile& t) { t.level(2)->resize(2, 1); },
            kAssumption + "GPL MIP file write does not fit in the file"},
        {"colour map grown", indexed, [](GPLMipFile& t) { t.palette()->addIfAbsent(Colour(9, 9, 9)); },
            kAssumption + "GPL MIP file write does not fit in the file"},
        {"colour map too large", indexed,
            [](GPLMipFile& t) {
                // The second channel takes over above 255, so k = 256 gives (0, 1, 7) and not a
                // repeat of k = 0. All 300 colours are new, which makes 304 entries with the first
                // four.
                for (int k = 0; k < 300; ++k)
                    t.palette()->addIfAbsent(Colour(std::uint8_t(k), std::uint8_t(k >> 8), 7));
            },
            kAssumption + "GPL CMAP palette to write has more than 256 entries"},
    };
    for (const auto& c : cases) {
        const std::vector<unsigned char> bytes = c.file.bytes();
        const TemporaryDirectory dir;
        {
            GPLMipFile texture(openBytes(dir, bytes));
            if (c.change)
                c.change(texture);
            // No exception type is named, because the missing colour is not reported with the
            // XAssumption prefix.
            EXPECT_EQ(errorText([&] { texture.write(); }), c.error) << c.name;
        }
        EXPECT_EQ(dir.readFile(kName), bytes) << c.name;
    }
}

} // namespace
