/*
 * Covers N2MipFile from the outside: it asks a factory for the sunny palette, reads the mip chain
 * from a stream and offers the levels as bitmaps that can be changed and written back. The last
 * test runs against a track archive with an N2FileFactory; the others use a SunnyPaletteFactory
 * and a scratch file. In both write tests the texture goes out of scope before the file's bytes
 * are compared.
 */
#include "images/N2MipFile.h"

#include "archive/DatFile.h"
#include "archive/N2FileFactory.h"
#include "images/PcxFile.h"
#include "tests/fixtures/ErrorText.h"
#include "tests/fixtures/N2Track.h"
#include "tests/fixtures/TempGame.h"

#include "foundation/XAssumption.h"
#include "foundation/XNullHandle.h"
#include "tests/fixtures/N2MipBytes.h"
#include "tests/fixtures/PcxBytes.h"
#include "tests/fixtures/ScratchFile.h"
#include "tests/fixtures/SunnyPaletteFactory.h"

#include <gtest/gtest.h>

namespace {

const std::string kAssumption = "A programming assumption was invalid: ";

TEST(N2MipFileTest, readsWithTheSunnyPaletteAndReportsTheN2Texture)
{
    SunnyPaletteFactory factory(samplePalette(3));
    // The exponents 2 and 1 give a first level of 4 x 2. Level format 3 makes a stored index 0
    // decode as the clear colour, which pixel (0, 0) shows below.
    N2MipBytes mip = N2MipBytes::chain(3, 2, 1, 2, 3);
    mip.averageColourIndex = 12;
    const ScratchFile file(mip.bytes());
    const Handle<SubFile> stream = file.open();
    stream->seek(30); // reading starts at 0 wherever the stream was
    N2MipFile texture(stream, &factory);

    EXPECT_EQ(factory.requests(), std::vector<std::string>{"sunny"});
    EXPECT_TRUE(texture.stream() == stream);
    const Handle<Palette> palette = factory.palette();
    EXPECT_TRUE(texture.palette() == palette);
    EXPECT_TRUE(texture.paletteHandle() == palette);
    ASSERT_EQ(texture.levelCount(), 2u);
    EXPECT_TRUE(texture.level(1) == texture.levelBitmap(1));
    EXPECT_EQ(texture.level(0)->width(), 4u);
    EXPECT_EQ(texture.level(0)->height(), 2u);
    EXPECT_EQ(texture.level(0)->pixel(1, 2), palette->colourAt(3));
    EXPECT_EQ(texture.level(0)->pixel(0, 0), Colour(0, 0, 0, 0));
    EXPECT_EQ(texture.averageColour(), palette->colourAt(12));
    EXPECT_TRUE(texture.isIndexed());
    EXPECT_FALSE(texture.levelsHavePalettes());
    EXPECT_EQ(texture.redBits(), 8);
    EXPECT_EQ(texture.greenBits(), 8);
    EXPECT_EQ(texture.blueBits(), 8);
    EXPECT_EQ(texture.alphaBits(), 8);
    EXPECT_TRUE(texture.repeatsU());
    EXPECT_TRUE(texture.repeatsV());
    EXPECT_EQ(texture.attributeCount(), 0);
    EXPECT_EQ(texture.attribute(5), 0);
}

TEST(N2MipFileTest, transparencyFollowsTheHeaderFormat)
{
    // Header formats 1 and 3 count as transparent, the other four do not. Formats 1 to 3 are
    // paired with a level format of the same number, and 0, 4 and 5 with level format 2.
    const struct {
        std::uint8_t mipFormat, levelFormat;
        std::int32_t transparency;
    } cases[] = {{0, 2, 0}, {1, 1, 1}, {2, 2, 0}, {3, 3, 1}, {4, 2, 0}, {5, 2, 0}};
    for (const auto& c : cases) {
        SunnyPaletteFactory factory(samplePalette(1));
        const ScratchFile file(N2MipBytes::chain(c.mipFormat, 1, 1, 1, c.levelFormat).bytes());
        N2MipFile texture(file.open(), &factory);
        EXPECT_EQ(texture.transparency(), c.transparency) << int(c.mipFormat);
    }
}

TEST(N2MipFileTest, aMissingPaletteOrAnEmptyStreamFailsTheRead)
{
    // No sunny palette: the factory's error, and the texture is not read.
    class NoPcx : public SunnyPaletteFactory {
    public:
        NoPcx() : SunnyPaletteFactory(Palette(256)) {}
        // Throws in place of serving a palette. The message has to come out of the N2MipFile
        // constructor unaltered.
        Handle<PcxFile> openPcx(const std::string&) override { throw XAssumption("N2 subfile not found"); }
    } noPcx;
    const ScratchFile file(N2MipBytes::chain(2, 1, 1, 1, 2).bytes());
    EXPECT_EQ(errorText<XAssumption>([&] { N2MipFile texture(file.open(), &noPcx); }),
        kAssumption + "N2 subfile not found");

    SunnyPaletteFactory factory(samplePalette(1));
    // Each call leaves out one of the two arguments and supplies the other, so each null is tested
    // on its own.
    EXPECT_THROW(N2MipFile(Handle<SubFile>(), &factory), XNullHandle);
    EXPECT_THROW(N2MipFile(file.open(), nullptr), XNullHandle);
}

TEST(N2MipFileTest, theMipReadersMessagesReachTheCaller)
{
    SunnyPaletteFactory factory(samplePalette(1));
    N2MipBytes mip = N2MipBytes::chain(2, 1, 1, 1, 2);
    mip.mipId = "MIPS";
    const ScratchFile file(mip.bytes());
    EXPECT_EQ(errorText<XAssumption>([&] { N2MipFile texture(file.open(), &factory); }),
        kAssumption + "N2 MIP file id not MIP");
}

TEST(N2MipFileTest, writeGoesBackToTheStartAndKeepsChangedPixels)
{
    SunnyPaletteFactory factory(samplePalette(4));
    const N2MipBytes mip = N2MipBytes::chain(2, 2, 2, 3, 2);
    const ScratchFile file(mip.bytes());
    const Handle<Palette> palette = factory.palette();
    {
        N2MipFile texture(file.open(), &factory);
        texture.level(2)->setPixel(0, 0, palette->colourAt(250));
        // Moves the stream away from the start, so the test fails unless write() goes back to 0 by
        // itself.
        texture.stream()->seek(10);
        texture.write();
    }
    N2MipBytes expected = mip;
    expected.levels[2].rows[0] = 250;
    // The average index is read back from the written file, because write() may store another one
    // than the builder set. The comparison therefore pins every other byte.
    expected.averageColourIndex = N2MipFile(file.open(), &factory).section()->averageColourIndex();
    EXPECT_EQ(file.bytes(), expected.bytes());
}

TEST(N2MipFileTest, averageColourBeyondThePaletteIsRefused)
{
    SunnyPaletteFactory factory(samplePalette(1));
    N2MipBytes mip = N2MipBytes::chain(2, 1, 1, 1, 2);
    mip.averageColourIndex = 0xFFFFFFFFu;
    const ScratchFile file(mip.bytes());
    // Reading accepts the index; it is held against the palette only when averageColour() is
    // called.
    N2MipFile texture(file.open(), &factory);
    EXPECT_EQ(errorText<XAssumption>([&] { texture.averageColour(); }),
        kAssumption + "N2 MIP file average colour index beyond palette");
}

TEST(N2MipFileTest, anArchiveMemberIsReadWithTheTracksPaletteAndRewrittenWithinItsWindow)
{
    N2MipBytes mip = N2MipBytes::chain(2, 2, 2, 2, 2);
    DatBuilder archive = n2TrackArchive(samplePalette(5));
    archive.add("WALL.MIP", mip.bytes());
    // Follows the texture in the archive, so a write running past the end of WALL.MIP would change
    // these bytes.
    archive.add("AFTER.BIN", Bytes(9, 0xEE));
    TempGame game;
    const std::string path = game.addTrack("oval", archive);
    const Bytes before = readFileBytes(path);
    // WALL.MIP was added second to last, hence the member count minus 2.
    const std::size_t start = archive.dataOffset(archive.memberCount() - 2);
    std::uint32_t averageIndex = 0;
    {
        N2FileFactory factory(DirectoryPath(game.trackDirectory("oval")));
        // The factory serves the palette; the member is written through an archive opened for writing.
        const DatFile writable(path, FileStream::Access::ReadWrite);
        N2MipFile texture(writable.findMember("WALL.MIP"), &factory);
        // The texture shares the track's palette object.
        EXPECT_TRUE(texture.palette() == factory.openPcx("sunny")->paletteHandle());
        EXPECT_EQ(texture.level(1)->pixel(1, 1), samplePalette(5).colourAt(3));
        texture.level(1)->setPixel(1, 1, texture.palette()->colourAt(77));
        texture.write();
        averageIndex = texture.section()->averageColourIndex();
    }
    // Level 1 is 2 x 2 with rows padded to a stride of 4, so row 1, column 1 is byte 5.
    mip.levels[1].rows[1 * 4 + 1] = 77;
    mip.averageColourIndex = averageIndex;
    const Bytes member = mip.bytes();
    // The whole archive as it was, with only the member's window replaced; the patched member is
    // as long as the original, so nothing behind it moves.
    Bytes expected = before;
    std::copy(member.begin(), member.end(), expected.begin() + std::ptrdiff_t(start));
    EXPECT_EQ(readFileBytes(path), expected);
}

} // namespace
