/*
 * Checks N2SrbFile, a sprite file made of a 48-byte header followed by a MIP texture. The
 * constructor takes the stream and a palette factory, which it asks for the palette named sunny,
 * reads the header from the start of the stream and leaves the rest to the texture reader. Two
 * sets of corners are derived from those values: positions in kilometres, measured from the
 * anchor, and texture coordinates, measured against level 0. The write tests let go of the sprite
 * before they compare the file's bytes with the expected ones.
 */
#include "images/N2SrbFile.h"

#include "foundation/Units.h"
#include "foundation/XAssumption.h"
#include "foundation/XFileRead.h"
#include "foundation/XGeneral.h"
#include "tests/fixtures/ErrorText.h"
#include "tests/fixtures/N2MipBytes.h"
#include "tests/fixtures/PcxBytes.h"
#include "tests/fixtures/ScratchFile.h"
#include "tests/fixtures/SunnyPaletteFactory.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

const std::string kAssumption = "A programming assumption was invalid: ";

/// The corner example: a 64 x 64 texture, the sprite 31680 x 15840 units
/// (a mile by half a mile), anchored at column 32 of row 64.
N2SrbBytes cornerExample()
{
    N2SrbBytes srb;
    srb.worldWidth = 31680;
    srb.worldHeight = 15840;
    srb.anchorColumn = 32;
    srb.anchorRow = 64;
    // The last used values are positions counted from 0, so 63 stands for 64 used columns or rows.
    // The anchor is a distance from the top left, and row 64 is the lower edge.
    srb.lastUsedColumn = 63;
    srb.lastUsedRow = 63;
    srb.mip = N2MipBytes::chain(3, 6, 6, 2, 3);
    return srb;
}

std::string readError(const Bytes& bytes)
{
    // The sprite gets the factory by address, so the factory is declared first and outlives it.
    // The file name given below appears in the text of read errors.
    SunnyPaletteFactory factory(samplePalette(2));
    const ScratchFile file(bytes, "tree.srb");
    return errorText([&] { N2SrbFile sprite(file.open(), &factory); });
}

TEST(N2SrbFileTest, readsTheHeaderValuesAndTheTextureAtOffset48)
{
    SunnyPaletteFactory factory(samplePalette(2));
    const ScratchFile file(cornerExample().bytes());
    const Handle<SubFile> stream = file.open();
    // The stream is moved away from the start first: the sprite must go to offset 0 itself.
    stream->seek(100);
    N2SrbFile sprite(stream, &factory);

    EXPECT_EQ(factory.requests(), std::vector<std::string>{"sunny"});
    EXPECT_TRUE(sprite.stream() == stream);
    EXPECT_EQ(sprite.worldWidth(), 31680);
    EXPECT_EQ(sprite.worldHeight(), 15840);
    EXPECT_EQ(sprite.anchorColumn(), 32);
    EXPECT_EQ(sprite.anchorRow(), 64);
    EXPECT_EQ(sprite.lastUsedColumn(), 63);
    EXPECT_EQ(sprite.lastUsedRow(), 63);

    const Handle<Palette> palette = factory.palette();
    ASSERT_EQ(sprite.levelCount(), 2u);
    EXPECT_TRUE(sprite.level(1) == sprite.levelBitmap(1));
    EXPECT_EQ(sprite.level(1)->width(), 32u);
    EXPECT_EQ(sprite.level(0)->pixel(0, 5), palette->colourAt(5));
    EXPECT_TRUE(sprite.palette() == palette);
    EXPECT_TRUE(sprite.paletteHandle() == palette);
    EXPECT_EQ(sprite.averageColour(), palette->colourAt(0));
    EXPECT_EQ(sprite.transparency(), 1);
    EXPECT_TRUE(sprite.isIndexed());
    EXPECT_FALSE(sprite.levelsHavePalettes());
    EXPECT_FALSE(sprite.extraFlag());
    EXPECT_EQ(sprite.redBits() + sprite.greenBits() + sprite.blueBits() + sprite.alphaBits(), 32);
    EXPECT_EQ(sprite.attributeCount(), 0);
    EXPECT_EQ(sprite.attribute(3), 0);
    EXPECT_EQ(sprite.measureCount(), 0);
    EXPECT_EQ(sprite.measure(3), 0.0);
}

TEST(N2SrbFileTest, everyHeaderRuleHasItsMessage)
{
    // The right size is the file length minus the 12 bytes of the SRB header, so minus 13 and
    // minus 11 miss it by one on either side. In 32 bits, 0xFFFFFFFF + 12 would wrap to 11.
    const struct {
        std::string message;
        std::function<void(N2SrbBytes&)> breakIt;
    } cases[] = {
        {kAssumption + "N2 SRB file id not SRB", [](N2SrbBytes& s) { s.srbId = " BRS"; }},
        {kAssumption + "N2 SRB file subtype not zero", [](N2SrbBytes& s) { s.srbSubtype = 1; }},
        {kAssumption + "N2 SRB file size mismatch", [](N2SrbBytes& s) { s.srbSize = std::uint32_t(s.bytes().size() - 13); }},
        {kAssumption + "N2 SRB file size mismatch", [](N2SrbBytes& s) { s.srbSize = std::uint32_t(s.bytes().size() - 11); }},
        // A size that would wrap when 12 is added must not match.
        {kAssumption + "N2 SRB file size mismatch", [](N2SrbBytes& s) { s.srbSize = 0xFFFFFFFFu; }},
        {kAssumption + "N2 srb header not found", [](N2SrbBytes& s) { s.srhdId = "SRHX"; }},
        // The same text as for the file's own header.
        {kAssumption + "N2 SRB file subtype not zero", [](N2SrbBytes& s) { s.srhdSubtype = 2; }},
        {kAssumption + "N2 srb header incorrect size", [](N2SrbBytes& s) { s.srhdSize = 28; }},
        {kAssumption + "N2 MIP file id not MIP", [](N2SrbBytes& s) { s.mip->mipId = "SRB "; }},
        {kAssumption + "N2 bitmap transparency mismatch", [](N2SrbBytes& s) { s.mip->format = 2; }},
        // In order: the subtype before the size, the header before the texture.
        {kAssumption + "N2 SRB file subtype not zero", [](N2SrbBytes& s) { s.srbSubtype = 1; s.srbSize = 3; }},
        {kAssumption + "N2 srb header not found", [](N2SrbBytes& s) { s.srhdId = "XXXX"; s.srhdSubtype = 1; s.mip->mipId = "XXXX"; }},
    };
    for (const auto& c : cases) {
        N2SrbBytes srb = cornerExample();
        c.breakIt(srb);
        EXPECT_EQ(readError(srb.bytes()), c.message);
    }
}

TEST(N2SrbFileTest, aHeaderWithoutTextureFailsInTheMipReader)
{
    N2SrbBytes srb = cornerExample();
    // The remaining 48 bytes form a complete header whose size fits the file, so the sprite's own
    // checks pass and the first read of the texture finds nothing.
    srb.mip.reset();
    const Bytes bytes = srb.bytes();
    ASSERT_EQ(bytes.size(), 48u);
    EXPECT_EQ(readError(bytes), std::string(XFileRead::kPrefix) + "tree.srb");
}

TEST(N2SrbFileTest, cornersOfTheExampleSprite)
{
    SunnyPaletteFactory factory(samplePalette(2));
    const ScratchFile file(cornerExample().bytes());
    N2SrbFile sprite(file.open(), &factory);

    const double w = lengthToKilometres(31680);
    const double h = lengthToKilometres(15840);
    EXPECT_DOUBLE_EQ(w, 1.609344);
    EXPECT_DOUBLE_EQ(h, 0.804672);
    // Corners 0 to 3 run clockwise from the top left, and the numbers outside that range, 7 and
    // -1, count as 0. Height goes into z, with y at 0. For corner 0, x is (0 - 32) / 64 = -0.5 of
    // the width and z is 64 / 64 of the height, while v grows downwards from 0 at the top.
    const struct {
        std::int32_t corner;
        Vertex vertex;
        TextureVertex texture;
    } cases[] = {
        {0, Vertex(-0.5 * w, 0, h), TextureVertex(0, 0)},
        {1, Vertex(0.5 * w, 0, h), TextureVertex(1, 0)},
        {2, Vertex(0.5 * w, 0, 0), TextureVertex(1, 1)},
        {3, Vertex(-0.5 * w, 0, 0), TextureVertex(0, 1)},
        {7, Vertex(-0.5 * w, 0, h), TextureVertex(0, 0)},
        {-1, Vertex(-0.5 * w, 0, h), TextureVertex(0, 0)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(sprite.cornerVertex(c.corner), c.vertex) << c.corner;
        EXPECT_EQ(sprite.cornerTextureVertex(c.corner), c.texture) << c.corner;
    }
    EXPECT_DOUBLE_EQ(sprite.cornerVertex(0).x, -0.804672);
    EXPECT_DOUBLE_EQ(sprite.cornerVertex(0).z, 0.804672);
    EXPECT_DOUBLE_EQ(sprite.cornerVertex(2).x, 0.804672);
}

TEST(N2SrbFileTest, cornersFollowTheAnchorAndTheUsedPart)
{
    // Last used column 31 of 64, row 15 of 64; anchor 8 of 32 columns, 12 of 16 rows;
    // a negative world width mirrors the sprite.
    N2SrbBytes srb = cornerExample();
    srb.worldWidth = -31680;
    srb.anchorColumn = 8;
    srb.anchorRow = 12;
    srb.lastUsedColumn = 31;
    srb.lastUsedRow = 15;
    SunnyPaletteFactory factory(samplePalette(2));
    const ScratchFile file(srb.bytes());
    N2SrbFile sprite(file.open(), &factory);

    const double w = lengthToKilometres(-31680);
    const double h = lengthToKilometres(15840);
    // Positions are fractions of the used part: left (0 - 8) / 32 = -0.25, right (32 - 8) / 32 =
    // 0.75, top 12 / 16 = 0.75, bottom (12 - 16) / 16 = -0.25. As w is negative, the left corner
    // ends up at a positive x of about 0.402.
    EXPECT_EQ(sprite.cornerVertex(0), Vertex(-0.25 * w, 0, 0.75 * h));
    EXPECT_EQ(sprite.cornerVertex(1), Vertex(0.75 * w, 0, 0.75 * h));
    EXPECT_EQ(sprite.cornerVertex(2), Vertex(0.75 * w, 0, -0.25 * h));
    EXPECT_EQ(sprite.cornerVertex(3), Vertex(-0.25 * w, 0, -0.25 * h));
    // Texture coordinates divide by the full size of level 0 instead: 32 / 64 = 0.5 and 16 / 64 =
    // 0.25.
    EXPECT_EQ(sprite.cornerTextureVertex(1), TextureVertex(0.5, 0));
    EXPECT_EQ(sprite.cornerTextureVertex(2), TextureVertex(0.5, 0.25));
    EXPECT_EQ(sprite.cornerTextureVertex(3), TextureVertex(0, 0.25));
}

TEST(N2SrbFileTest, extremeUsedValuesNeitherOverflowNorDivideByZero)
{
    SunnyPaletteFactory factory(samplePalette(2));

    // The largest value: + 1 is taken in 64 bits, 2^31, not a wrapped negative.
    N2SrbBytes largest = cornerExample();
    largest.lastUsedColumn = 0x7FFFFFFF;
    // This anchor is 2^30, half of the 2^31 used columns, which puts the right edge at half the
    // width.
    largest.anchorColumn = 0x40000000;
    const ScratchFile large(largest.bytes());
    N2SrbFile wide(large.open(), &factory);
    // The result is 33554432: texture coordinates beyond 1 are returned as they are, not clamped.
    EXPECT_EQ(wide.cornerTextureVertex(1).u, 2147483648.0 / 64);
    EXPECT_EQ(wide.cornerVertex(1).x, 0.5 * lengthToKilometres(31680));

    // A last used value of -1 leaves nothing to divide by.
    const struct {
        std::int32_t column, row;
        const char* message;
    } cases[] = {
        {-1, 63, "N2 SRB file last used column is -1"},
        {63, -1, "N2 SRB file last used row is -1"},
    };
    for (const auto& c : cases) {
        N2SrbBytes srb = cornerExample();
        srb.lastUsedColumn = c.column;
        srb.lastUsedRow = c.row;
        const ScratchFile file(srb.bytes());
        // Reading accepts the -1, which amounts to zero used columns or rows; the error comes when
        // a position is asked for, and then for all four corners, whichever edge they lie on.
        N2SrbFile sprite(file.open(), &factory);
        for (const std::int32_t corner : {0, 1, 2, 3}) {
            EXPECT_EQ(errorText<XAssumption>([&] { sprite.cornerVertex(corner); }), kAssumption + c.message) << corner;
        }
    }
}

TEST(N2SrbFileTest, aSpriteWithoutTextureLevelsReadsButHasNoTextureCorners)
{
    N2SrbBytes srb = cornerExample();
    srb.mip->levels.clear();
    SunnyPaletteFactory factory(samplePalette(2));
    const ScratchFile file(srb.bytes());
    N2SrbFile sprite(file.open(), &factory);
    EXPECT_EQ(sprite.levelCount(), 0u);
    // Corner 0 is the texture's origin and needs no division, so it works without a level 0.
    EXPECT_EQ(sprite.cornerTextureVertex(0), TextureVertex(0, 0));
    for (const std::int32_t corner : {1, 2, 3}) {
        EXPECT_EQ(errorText<XAssumption>([&] { sprite.cornerTextureVertex(corner); }),
            kAssumption + "N2 SRB file texture has no levels")
            << corner;
    }

    // Level 0 of an exponent of 32 has no columns to divide by.
    N2SrbBytes empty = cornerExample();
    // Exponent 32 makes level 0 zero columns wide and exponent 0 makes it one row high. The bitmap
    // has to be given that height and format 3, or the reader would refuse it before the corners
    // are reached.
    empty.mip->widthExponent = 32;
    empty.mip->heightExponent = 0;
    empty.mip->levels = {N2BitmapBytes()};
    empty.mip->levels[0].height = 1;
    empty.mip->levels[0].format = 3;
    const ScratchFile emptyFile(empty.bytes());
    N2SrbFile flat(emptyFile.open(), &factory);
    EXPECT_EQ(errorText<XAssumption>([&] { flat.cornerTextureVertex(2); }),
        kAssumption + "N2 SRB file texture level 0 has no pixels");
}

TEST(N2SrbFileTest, writingBackKeepsTheHeaderAndTheLevels)
{
    const Bytes original = cornerExample().bytes();
    SunnyPaletteFactory factory(samplePalette(2));
    const ScratchFile file(original);
    {
        N2SrbFile sprite(file.open(), &factory);
        // Write must find the start itself, and it leaves the stream behind the 12-byte SRB header
        // wherever it stood before.
        sprite.stream()->seek(70);
        sprite.write();
        EXPECT_EQ(sprite.stream()->tell(), 12u);
    }
    const Bytes written = file.bytes();
    ASSERT_EQ(written.size(), original.size());
    // Only the texture's average colour index (offset 48 + 33) may change.
    for (std::size_t i = 0; i < original.size(); ++i) {
        if (i < 81 || i > 84) {
            EXPECT_EQ(written[i], original[i]) << "offset " << i;
        }
    }
}

TEST(N2SrbFileTest, writeKeepsEveryHeaderValueInItsOwnPlace)
{
    // Six different values, so that any two swapped on the way out show.
    N2SrbBytes srb = cornerExample();
    // The two world sizes have four different bytes each, which also fixes the byte order:
    // 0x01020304 is stored as 04 03 02 01.
    srb.worldWidth = 0x01020304;
    srb.worldHeight = 0x05060708;
    srb.anchorColumn = 17;
    srb.anchorRow = 29;
    srb.lastUsedColumn = 47;
    srb.lastUsedRow = 21;
    SunnyPaletteFactory factory(samplePalette(2));
    const ScratchFile file(srb.bytes());
    {
        N2SrbFile sprite(file.open(), &factory);
        EXPECT_EQ(sprite.lastUsedColumn(), 47);
        EXPECT_EQ(sprite.lastUsedRow(), 21);
        sprite.write();
    }
    const Bytes written = file.bytes();
    // The SRHD header at 12, its six words from 24 to 47.
    const Bytes header(written.begin() + 24, written.begin() + 48);
    EXPECT_EQ(header, (Bytes{0x04, 0x03, 0x02, 0x01, 0x08, 0x07, 0x06, 0x05, 17, 0, 0, 0, 29, 0, 0, 0, 47, 0, 0, 0, 21, 0, 0, 0}));
    N2SrbFile reread(file.open(), &factory);
    EXPECT_EQ(reread.anchorColumn(), 17);
    EXPECT_EQ(reread.anchorRow(), 29);
    EXPECT_EQ(reread.lastUsedColumn(), 47);
    EXPECT_EQ(reread.lastUsedRow(), 21);
}

TEST(N2SrbFileTest, writeSetsSubtypesAndSizesFromTheStream)
{
    N2SrbBytes messy = cornerExample();
    messy.mip->mipSize = 5;
    messy.mip->mipSubtype = 9;
    messy.after = {1, 2, 3, 4};
    // The copy is taken after the trailing bytes are added, so both have them. The MIP size then
    // counts the texture behind its 12-byte header plus those 4 bytes.
    N2SrbBytes clean = messy;
    clean.mip->mipSize = std::uint32_t(messy.mip->bytes().size() - 12 + 4);
    clean.mip->mipSubtype = 0;
    SunnyPaletteFactory factory(samplePalette(2));
    const ScratchFile file(messy.bytes());
    {
        N2SrbFile sprite(file.open(), &factory);
        sprite.write();
        // After write the section holds the recomputed index, and it is taken from there because
        // this test is about sizes and subtypes, not about the average.
        clean.mip->averageColourIndex = sprite.section()->averageColourIndex();
    }
    EXPECT_EQ(file.bytes(), clean.bytes());
}

TEST(N2SrbFileTest, aRefusedTextureLeavesTheWholeFileAsItWas)
{
    N2SrbBytes srb = cornerExample();
    // Reading accepts a texture without levels; the refusal comes from the texture's own write
    // rules and passes out through the sprite's write.
    srb.mip->levels.clear();
    const Bytes original = srb.bytes();
    SunnyPaletteFactory factory(samplePalette(2));
    const ScratchFile file(original);
    {
        N2SrbFile sprite(file.open(), &factory);
        EXPECT_EQ(errorText<XAssumption>([&] { sprite.write(); }),
            kAssumption + "N2 MIP file write needs at least one level");
    }
    EXPECT_EQ(file.bytes(), original);
}

TEST(N2SrbFileTest, aColourMissingFromThePaletteLeavesTheWholeFileAsItWas)
{
    const Bytes original = cornerExample().bytes();
    SunnyPaletteFactory factory(samplePalette(2));
    const ScratchFile file(original);
    {
        N2SrbFile sprite(file.open(), &factory);
        // The level handed out is the one that gets written, so the new colour reaches write,
        // where no palette entry matches it. The error text comes without the assumption prefix.
        sprite.level(0)->setPixel(0, 0, Colour(1, 2, 3, 4));
        EXPECT_EQ(errorText<XGeneral>([&] { sprite.write(); }), "Colour not found in palette");
    }
    EXPECT_EQ(file.bytes(), original);
}

} // namespace
