/*
 * Runs the export command on a small track built in a throw-away game and reads the written
 * picture back pixel by pixel. The textures hold indices worked out from row and column, so a test
 * can recompute the expected colour instead of storing a picture. The success tests go through
 * exported(), which also demands status 0 and no output on either stream. The last test passes
 * unusable arguments and a damaged archive and demands the exact message and no picture.
 */
#include "cli/SwatchGrid.h"
#include "tests/cli/CommandRun.h"
#include "tests/cli/PngPicture.h"
#include "tests/fixtures/DatBuilder.h"
#include "tests/fixtures/GPLMipFileBuilder.h"
#include "tests/fixtures/N2MipBytes.h"
#include "tests/fixtures/PcxBytes.h"
#include "tests/fixtures/TempGame.h"
#include "tests/fixtures/TrkFileBuilder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// Leads the message expected when a reader's check on the file's bytes fails. The refusals with
// status 2 don't carry it.
const std::string kAssumption = "A programming assumption was invalid: ";

/// Format 3 levels of 8 x 4 and 4 x 2 whose pixel (r, c) of level i holds
/// the index (i + r + c) mod 256, so index 0, transparent, is pixel (0, 0) of level 0.
N2MipBytes wallTexture()
{
    // The second and third arguments are exponents, 2^3 = 8 columns and 2^2 = 4 rows. The fourth
    // is the level count, which the refusal of --level 2 relies on.
    return N2MipBytes::chain(3, 3, 2, 2, 3);
}

/// The sprite's texture: format 2, 4 x 4.
N2SrbBytes signSprite()
{
    N2SrbBytes srb;
    // Columns and rows count from 0, so 3 is the last of the texture's 4.
    srb.lastUsedColumn = 3;
    srb.lastUsedRow = 3;
    srb.mip = N2MipBytes::chain(2, 2, 2, 1, 2);
    return srb;
}

// The three alphas differ (opaque, partial, zero), so an export that dropped or forced alpha would
// not match.
const std::vector<Colour> kColourMap = {Colour(10, 20, 30, 255), Colour(200, 100, 50, 128), Colour(0, 0, 0, 0)};

/// A 4 x 2 format 0 texture with a colour map; level 0 pixel (r, c) holds index (r + c) mod 3.
GPLMipFileBuilder skyTexture()
{
    GPLMipFileBuilder b = GPLMipFileBuilder::texture(0, 2, 1, 2);
    b.colourMap = kColourMap;
    // The sum runs from 0 to 4, so the modulo keeps the index inside the three-entry map. Row 1
    // holds 1, 2, 0, 1.
    for (std::uint32_t r = 0; r < 2; ++r)
        for (std::uint32_t c = 0; c < 4; ++c)
            b.levels[0].setIndex(r, c, std::uint8_t((r + c) % 3));
    return b;
}

struct Track {
    Track() : sunny(samplePalette(4))
    {
        DatBuilder archive;
        // Names are stored in capitals while the tests mostly ask in lower case, so a lookup that
        // minded the case would fail them.
        archive.add("SUNNY.PCX", pcxBytes(sunny))
            .add("WALL.MIP", wallTexture().bytes())
            .add("SIGN.SRB", signSprite().bytes())
            .add("SKY.M16", skyTexture().bytes())
            .add("OVAL.TRK", TrkFileBuilder(1).finish().bytes());
        game.addTrack("oval", archive);
    }
    std::string directory() const { return game.trackDirectory("oval"); }
    // Nothing here creates folders, so a name like missing/out.png gives a path that can't be
    // opened for writing.
    std::string output(const std::string& name = "out.png") const { return game.root() + "/" + name; }

    Palette sunny;
    TempGame game;
};

// member holds the member's name, the output path and any options. It has to name track.output()
// itself, because the picture is read from there whatever path the command was given.
Bitmap exported(const Track& track, const std::vector<std::string>& member)
{
    std::vector<std::string> arguments{"export", track.directory()};
    arguments.insert(arguments.end(), member.begin(), member.end());
    const CommandRun run = runCommand(arguments);
    // ASSERT_ macros need a function returning void, so a failed run is only recorded here and the
    // read is still tried.
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");
    return readPng(track.output());
}

TEST(ExportCommandTest, n2TextureLevelsAsDecodedColours)
{
    const Track track;
    for (std::uint32_t level = 0; level < 2; ++level) {
        SCOPED_TRACE(level);
        // Level 0 is asked for without --level to cover the default. Both runs write the same
        // path, so the second must replace the first picture or the size check fails.
        const std::vector<std::string> options
            = level == 0 ? std::vector<std::string>{"wall.mip", track.output()}
                         : std::vector<std::string>{"WALL.MIP", track.output(), "--level", "1"};
        const Bitmap picture = exported(track, options);
        ASSERT_EQ(picture.width(), 8u >> level);
        ASSERT_EQ(picture.height(), 4u >> level);
        for (std::uint32_t r = 0; r < picture.height(); ++r) {
            for (std::uint32_t c = 0; c < picture.width(); ++c) {
                // Level 1 pixel (1, 2) holds 1 + 1 + 2 = 4. Index 0 occurs at pixel (0, 0) of
                // level 0 alone.
                const std::uint32_t index = (level + r + c) % 256;
                const Colour expected = index == 0 ? Colour(0, 0, 0, 0) : track.sunny.colourAt(index);
                EXPECT_EQ(picture.pixel(r, c), expected) << r << ", " << c;
            }
        }
    }
}

// Unlike the format 3 wall, this format 2 texture takes index 0 from the palette, so pixel (0, 0)
// must equal sunny.colourAt(0).
TEST(ExportCommandTest, spriteTexture)
{
    const Track track;
    const Bitmap picture = exported(track, {"sign.srb", track.output()});
    ASSERT_EQ(picture.width(), 4u);
    ASSERT_EQ(picture.height(), 4u);
    for (std::uint32_t r = 0; r < 4; ++r)
        for (std::uint32_t c = 0; c < 4; ++c)
            EXPECT_EQ(picture.pixel(r, c), track.sunny.colourAt(r + c));
}

TEST(ExportCommandTest, gplTextureThroughItsColourMapAlphaKept)
{
    const Track track;
    const Bitmap picture = exported(track, {"sky.m16", track.output()});
    ASSERT_EQ(picture.width(), 4u);
    ASSERT_EQ(picture.height(), 2u);
    for (std::uint32_t r = 0; r < 2; ++r)
        for (std::uint32_t c = 0; c < 4; ++c)
            EXPECT_EQ(picture.pixel(r, c), kColourMap[(r + c) % 3]) << r << ", " << c;
}

TEST(ExportCommandTest, paletteAsSwatches)
{
    const Track track;
    const Bitmap picture = exported(track, {"sunny.pcx", track.output()});
    ASSERT_EQ(picture.width(), 256u);
    ASSERT_EQ(picture.height(), 256u);
    // Integer division picks the swatch: y = 35, x = 50 gives 2 * 16 + 3 = entry 35. ASSERT_EQ
    // stops at the first wrong pixel instead of reporting up to 65536.
    for (std::uint32_t y = 0; y < 256; ++y)
        for (std::uint32_t x = 0; x < 256; ++x)
            ASSERT_EQ(picture.pixel(y, x), track.sunny.colourAt(y / 16 * 16 + x / 16)) << y << ", " << x;
}

TEST(ExportCommandTest, refusals)
{
    Track track;
    DatBuilder broken;
    N2MipBytes mip = wallTexture();
    mip.fill1 = 0;
    broken.add("SUNNY.PCX", pcxBytes(samplePalette(1))).add("WALL.MIP", mip.bytes()).add("EMPTY.MIP", N2MipBytes().bytes());
    track.game.addTrack("broken", broken);
    const std::string brokenTrack = track.game.trackDirectory("broken");
    struct Case {
        std::vector<std::string> arguments;
        int status;
        std::string err;
    };
    // Status 2 goes with requests the command turns down, status 1 with failures while reading or
    // writing. No oval.cam is in the archive, yet its type is what the message names, so the type
    // is judged before the member is looked up.
    const Case cases[] = {
        {{track.directory(), "wall.mip", track.output(), "--level", "2"}, 2, "wall.mip has no level 2 (it has 2 levels)"},
        {{track.directory(), "sign.srb", track.output(), "--level", "1"}, 2, "sign.srb has no level 1 (it has 1 level)"},
        {{track.directory(), "sunny.pcx", track.output(), "--level", "1"}, 2, "sunny.pcx is a palette: it has no level 1"},
        {{track.directory(), "oval.trk", track.output()}, 2, "oval.trk is no picture: export takes a pcx, mip, m16 or srb file"},
        {{track.directory(), "oval.cam", track.output()}, 2, "oval.cam is no picture: export takes a pcx, mip, m16 or srb file"},
        {{track.directory(), "wall.bmp", track.output()}, 2,
         "unknown member type 'bmp' of wall.bmp (choose pcx, mip, m16, srb, 3do, trk or cam)"},
        {{brokenTrack, "wall.mip", track.output()}, 1, kAssumption + "N2 MIP file mip header fill byte 1 not blank"},
        {{brokenTrack, "empty.mip", track.output()}, 2, "empty.mip has no level 0 (it has 0 levels)"},
        {{track.directory(), "wall.mip", track.output("missing/out.png")}, 1, "Couldn't open file " + track.output("missing/out.png")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments[1]);
        std::vector<std::string> arguments{"export"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const CommandRun run = runCommand(arguments);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.err, "corvane: " + c.err + "\n");
        // The cases share one track, so a picture left by one would fail the later ones too.
        EXPECT_FALSE(std::filesystem::exists(track.output())) << "a picture was written";
    }
}

} // namespace
