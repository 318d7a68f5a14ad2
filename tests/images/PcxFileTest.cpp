/*
 * Checks PcxFile, which takes the last 768 bytes of a stream as 256 colours of red, green and blue
 * and leaves the bytes before them alone. The palette is handed out as a shared object: a test
 * changes its entries, calls savePalette and then compares the whole file. The static writePalette
 * does the same to a picture held in memory.
 */
#include "images/PcxFile.h"

#include "archive/DatFile.h"
#include "foundation/XFileSeek.h"
#include "foundation/XNullHandle.h"
#include "tests/fixtures/DatBuilder.h"
#include "tests/fixtures/ErrorText.h"
#include "tests/fixtures/PcxBytes.h"
#include "tests/fixtures/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <string>

namespace {

Handle<SubFile> openWhole(const std::string& path)
{
    return Handle<SubFile>(new SubFile(path, false));
}

void expectPalette(const Palette& actual, const Palette& expected)
{
    // The file stores no alpha, so the expected colours are compared with alpha 255. ASSERT_EQ
    // leaves only this helper, not the test that called it, but it keeps the loop from running
    // past the end of a shorter palette.
    ASSERT_EQ(actual.size(), 256u);
    for (std::size_t i = 0; i < 256; ++i) {
        const Colour e = expected.colourAt(i);
        EXPECT_EQ(actual.colourAt(i), Colour(e.red, e.green, e.blue, 255)) << "entry " << i;
    }
}

class PcxFileTest : public testing::Test {
protected:
    // GoogleTest builds a fresh fixture object for each test, so no test sees the files of
    // another.
    TemporaryDirectory mDirectory;
};

TEST_F(PcxFileTest, paletteIsTheLast768BytesAllOpaque)
{
    const Palette colours = samplePalette(3);
    const std::string path = mDirectory.writeFile("sunny.pcx", pcxBytes(colours, 40));
    PcxFile pcx(openWhole(path));
    expectPalette(*pcx.palette(), colours);
}

TEST_F(PcxFileTest, fileOfExactly768BytesIsAllPalette)
{
    // Here the palette starts at offset 0; this is the smallest file that can hold one.
    const Palette colours = samplePalette(9);
    const std::string path = mDirectory.writeFile("bare.pcx", paletteBytes(colours));
    PcxFile pcx(openWhole(path));
    expectPalette(*pcx.palette(), colours);
}

TEST_F(PcxFileTest, fileShorterThan768BytesRaisesSeekError)
{
    // 767 is one byte too short. Going 768 bytes back from the end would land before the start, so
    // the seek is what fails.
    for (const std::size_t size : {0, 1, 767}) {
        const std::string path = mDirectory.writeFile("short.pcx", Bytes(size, 7));
        EXPECT_EQ(errorText<XFileSeek>([&] { PcxFile pcx(openWhole(path)); }),
            "Couldn't seek in file short.pcx") << size;
    }
}

TEST_F(PcxFileTest, emptyHandleRaisesNullHandle)
{
    EXPECT_THROW(PcxFile(Handle<SubFile>()), XNullHandle);
}

TEST_F(PcxFileTest, missingMarkerIsAcceptedAndSaveWritesTheSameLastBytes)
{
    const Palette colours = samplePalette(5);
    Bytes bytes = pcxBytes(colours);
    // The marker's place is right before the palette, at size - 769. Saving must leave the 0 there
    // and not put a 12 back.
    bytes[bytes.size() - 769] = 0; // not the marker 12
    const std::string path = mDirectory.writeFile("nomark.pcx", bytes);
    {
        PcxFile pcx(openWhole(path));
        expectPalette(*pcx.palette(), colours);
        pcx.palette()->setColourAt(0, Colour(1, 2, 3));
        pcx.savePalette();
    }

    Bytes expected = bytes;
    expected[expected.size() - 768] = 1;
    expected[expected.size() - 767] = 2;
    expected[expected.size() - 766] = 3;
    EXPECT_EQ(mDirectory.readFile("nomark.pcx"), expected);
}

TEST_F(PcxFileTest, savingUnchangedRewritesTheFileIdentically)
{
    const Bytes bytes = pcxBytes(samplePalette(11), 300);
    const std::string path = mDirectory.writeFile("same.pcx", bytes);
    {
        PcxFile pcx(openWhole(path));
        pcx.savePalette();
    }
    EXPECT_EQ(mDirectory.readFile("same.pcx"), bytes);
}

TEST_F(PcxFileTest, bothAccessorsShareOnePaletteWhoseColoursAreSavedWithoutAlpha)
{
    const Bytes bytes = pcxBytes(samplePalette(1));
    const std::string path = mDirectory.writeFile("shared.pcx", bytes);
    Palette changed = samplePalette(77);
    {
        PcxFile pcx(openWhole(path));
        EXPECT_TRUE(pcx.palette() == pcx.paletteHandle());
        for (std::size_t i = 0; i < 256; ++i) {
            const Colour c = changed.colourAt(i);
            // Each entry gets its own alpha to show that memory keeps it while the file drops it;
            // the reloaded palette has 255 throughout.
            pcx.paletteHandle()->setColourAt(i, Colour(c.red, c.green, c.blue, std::uint8_t(i)));
        }
        EXPECT_EQ(pcx.palette()->colourAt(10), Colour(changed.colourAt(10).red, changed.colourAt(10).green,
                                                      changed.colourAt(10).blue, 10));
        pcx.savePalette();
    }
    Bytes expected(bytes.begin(), bytes.end() - 768);
    const Bytes palette = paletteBytes(changed);
    expected.insert(expected.end(), palette.begin(), palette.end());
    EXPECT_EQ(mDirectory.readFile("shared.pcx"), expected);

    PcxFile reloaded(openWhole(path));
    expectPalette(*reloaded.palette(), changed);
}

TEST_F(PcxFileTest, paletteWrittenInMemoryReplacesTheLast768BytesAsSavePaletteDoes)
{
    Palette changed(256);
    changed.setColourAt(0, Colour(1, 2, 3, 0));
    changed.setColourAt(1, Colour(4, 5, 6));
    changed.setColourAt(255, Colour(250, 251, 252));
    // A picture with image bytes, and one of its palette alone.
    for (const Bytes& original : {pcxBytes(samplePalette(4), 40), paletteBytes(samplePalette(6))}) {
        Bytes file = original;
        // The size passed is that of the whole picture, as the palette is found from its end.
        PcxFile::writePalette(changed, file.data(), std::uint32_t(file.size()));

        ASSERT_EQ(file.size(), original.size());
        EXPECT_EQ(Bytes(file.begin(), file.end() - 768), Bytes(original.begin(), original.end() - 768));
        EXPECT_EQ(Bytes(file.end() - 768, file.end() - 762), (Bytes{1, 2, 3, 4, 5, 6}));
        // Entries 2 to 254 were not set and are written as zeros: 253 * 3 = 759 bytes.
        EXPECT_EQ(Bytes(file.end() - 762, file.end() - 3), Bytes(759, 0));
        EXPECT_EQ(Bytes(file.end() - 3, file.end()), (Bytes{250, 251, 252}));

        // The same bytes as the palette saved into the file.
        const std::string path = mDirectory.writeFile("saved.pcx", original);
        {
            PcxFile pcx(openWhole(path));
            for (std::size_t i = 0; i < 256; ++i)
                pcx.palette()->setColourAt(i, changed.colourAt(i));
            pcx.savePalette();
        }
        EXPECT_EQ(mDirectory.readFile("saved.pcx"), file) << original.size();
    }
}

TEST_F(PcxFileTest, paletteOfAnArchiveMemberIsSavedIntoTheArchiveInPlace)
{
    DatBuilder builder;
    builder.add("A.MIP", Bytes(50, 0x11)).add("SUNNY.PCX", pcxBytes(samplePalette(2))).add("B.3DO", Bytes(30, 0x22));
    const std::string path = mDirectory.writeFile("oval.dat", builder.bytes());
    const Palette changed = samplePalette(200);
    {
        const DatFile dat(path, true);
        // The name is found although its case differs. The member is a window on the archive, so
        // its last 768 bytes lie in the middle of the file, and B.3DO behind it must not be
        // touched.
        PcxFile pcx(dat.findMember("sunny.pcx"));
        expectPalette(*pcx.palette(), samplePalette(2));
        for (std::size_t i = 0; i < 256; ++i)
            pcx.palette()->setColourAt(i, changed.colourAt(i));
        pcx.savePalette();
    }
    // Entry 1 is the picture, the second member added; the other two keep their bytes in the
    // expected archive.
    builder.entry(1).data = pcxBytes(changed);
    EXPECT_EQ(mDirectory.readFile("oval.dat"), builder.bytes());
}

} // namespace
