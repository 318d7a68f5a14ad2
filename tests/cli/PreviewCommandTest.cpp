/*
 * Runs the preview command on sample tracks and checks the picture it writes, pixel by pixel. The
 * picture has a row with the palette before and after conversion, then one row per texture, with
 * the present state in the left column and the converted one in the right. Expected colours come
 * from a RemapPlan for the palettes, and for the textures from exporting them, before and after a
 * real conversion. Other tests check that the track is left alone, that the built program runs the
 * commands, and that refused calls write no picture.
 */
#include "app/remap/ReferencePalette.h"
#include "app/remap/RemapPlan.h"
#include "app/transaction/TrackConversion.h"
#include "cli/ConversionPreview.h"
#include "cli/SwatchGrid.h"
#include "tests/cli/CommandRun.h"
#include "tests/cli/PngPicture.h"
#include "tests/cli/ProgramRun.h"
#include "tests/fixtures/DatBuilder.h"
#include "tests/fixtures/N2MipBytes.h"
#include "tests/fixtures/PcxBytes.h"
#include "tests/fixtures/ReferenceColours.h"
#include "tests/fixtures/SampleGame.h"
#include "tests/fixtures/TdoBuilder.h"
#include "tests/fixtures/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

namespace {

namespace fs = std::filesystem;

/// Every file under the directory with its bytes.
std::map<std::string, Bytes> contentsOf(const std::string& directory)
{
    // Keyed by path, so comparing two snapshots of one directory shows added and removed files as
    // well as changed ones.
    std::map<std::string, Bytes> files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(directory))
        if (entry.is_regular_file())
            files[entry.path().string()] = readFileBytes(entry.path().string());
    return files;
}

/// The top-left pixel of a swatch, which a mark covers, and its centre, which it never does.
Colour swatchEdge(const Bitmap& picture, std::uint32_t left, std::size_t entry)
{
    // Swatches are 16 pixels square, 16 to a row. Entry 37 is in row 2, column 5, so its corner
    // lies 32 pixels below the margin and 80 right of left.
    return picture.pixel(ConversionPreview::kMargin + std::uint32_t(entry / 16) * 16, left + std::uint32_t(entry % 16) * 16);
}

Colour swatchCentre(const Bitmap& picture, std::uint32_t left, std::size_t entry)
{
    // Eight pixels further in each way: for entry 37, 40 below the margin and 88 right of left.
    return picture.pixel(ConversionPreview::kMargin + std::uint32_t(entry / 16) * 16 + 8, left + std::uint32_t(entry % 16) * 16 + 8);
}

// A sample game in a temporary directory of its own, so tests can't affect each other and one test
// can hold two games.
struct Game {
    Game() : reference(referenceColours(ReferencePalette::nascarRacing3())), directory(root.pathOf("nr3"))
    {
        SampleGame(reference).write(directory);
    }
    std::string track(const std::string& name) const { return directory + "/tracks/" + name; }
    // Lies beside the game's directory, not in it, so the picture never shows up in a snapshot of
    // a track.
    std::string output() const { return root.pathOf("preview.png"); }

    // Must stay declared before directory: members are initialised in this order, whatever the
    // constructor's list says, and directory is made from root.
    TemporaryDirectory root;
    Palette reference;
    std::string directory;
};

CommandRun preview(const Game& game, const std::string& track)
{
    return runCommand({"preview", "--game", "nr3", "--dir", game.directory, track, game.output()});
}

TEST(PreviewCommandTest, picturesTheConversionAndLeavesTheTrackAsItWas)
{
    const Game game;
    // Taken before the run; the same call afterwards must give equal names and bytes.
    const std::map<std::string, Bytes> before = contentsOf(game.track(SampleGame::kUnconverted));
    const CommandRun run = preview(game, SampleGame::kUnconverted);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(contentsOf(game.track(SampleGame::kUnconverted)), before);

    const Bitmap picture = readPng(game.output());
    // The palettes' row, then ROAD.MIP and CAR.SRB.
    EXPECT_EQ(picture.width(), ConversionPreview::kWidth);
    EXPECT_EQ(picture.height(), ConversionPreview::height(2));
    // Spelled out in numbers, 544 wide and 816 high, so a change to the layout's constants is
    // noticed even though the lines above would follow it.
    EXPECT_EQ(picture.width(), 8u + 256 + 16 + 256 + 8);
    EXPECT_EQ(picture.height(), 8u + 256 + 2 * (16 + 256) + 8);

    const Palette trackPalette = SampleGame(game.reference).rotatedReference(3);
    // Works out the expected right-hand palette from the track's own palette, apart from the
    // picture.
    const RemapPlan plan(trackPalette, ReferencePalette::nascarRacing3());
    std::size_t changed = 0;
    for (std::size_t i = 0; i < 256; ++i) {
        SCOPED_TRACE(i);
        const Colour now = trackPalette.colourAt(i);
        const Colour then = plan.convertedPalette().colourAt(i);
        EXPECT_EQ(swatchCentre(picture, ConversionPreview::kLeftColumn, i), now);
        EXPECT_EQ(swatchCentre(picture, ConversionPreview::kRightColumn, i), then);
        const bool changes = now != then;
        changed += changes ? 1 : 0;
        // A changed entry is marked on both sides, each mark in the colour chosen for that side's
        // own swatch. An unchanged one shows its plain colour right up to the edge.
        EXPECT_EQ(swatchEdge(picture, ConversionPreview::kLeftColumn, i), changes ? SwatchGrid::markColour(now) : now);
        EXPECT_EQ(swatchEdge(picture, ConversionPreview::kRightColumn, i), changes ? SwatchGrid::markColour(then) : then);
    }
    // If nothing changed, the loop would never have looked at a mark.
    EXPECT_GT(changed, 0u);
    EXPECT_EQ(run.out, std::string(SampleGame::kUnconverted) + ": " + std::to_string(changed)
                           + " of 256 palette entries change\nbefore and after: ROAD.MIP\nbefore and after: CAR.SRB\n");
}

TEST(PreviewCommandTest, afterPicturesAreWhatTheConversionMakes)
{
    const Game game;
    ASSERT_EQ(preview(game, SampleGame::kUnconverted).status, 0);
    const Bitmap picture = readPng(game.output());

    // The same track converted for real, its textures exported afterwards.
    const Game converted;
    convertTrack(converted.directory, SampleGame::kUnconverted, ReferencePalette::nascarRacing3());
    struct Shown {
        std::string member;
        std::uint32_t size;
    };
    // Lower case here, although the preview lists ROAD.MIP and CAR.SRB: export has to find members
    // whatever their case.
    const Shown shown[] = {{"road.mip", 16}, {"car.srb", 8}};
    for (std::size_t row = 0; row < 2; ++row) {
        SCOPED_TRACE(shown[row].member);
        const CommandRun exported = runCommand({"export", converted.track(SampleGame::kUnconverted), shown[row].member, converted.output()});
        ASSERT_EQ(exported.status, 0) << exported.err;
        const Bitmap texture = readPng(converted.output());
        ASSERT_EQ(texture.width(), shown[row].size);
        // Enlarged to fill the cell exactly.
        const std::uint32_t scale = 256 / shown[row].size;
        // With a 16-pixel texture the scale is 16, so row 37 of the cell shows texture row 2; an
        // 8-pixel one has a scale of 32.
        for (std::uint32_t y = 0; y < 256; ++y)
            for (std::uint32_t x = 0; x < 256; ++x)
                ASSERT_EQ(picture.pixel(ConversionPreview::textureTop(row) + y, ConversionPreview::kRightColumn + x),
                          texture.pixel(y / scale, x / scale))
                    << y << ", " << x;
    }
}

TEST(PreviewCommandTest, everyLevelFormatAndATextureLargerThanItsCell)
{
    // Each cell shows what an export of the texture shows, before and after a
    // real conversion: 4-bit and transparent levels alike, a large texture reduced.
    TdoBuilder object;
    object.root(object.list({object.polygon(0, 3, {})}));
    DatBuilder archive;
    archive.add("SUNNY.PCX", pcxBytes(SampleGame(referenceColours(ReferencePalette::nascarRacing3())).rotatedReference(7)))
        .add("OVAL.3DO", object.bytes())
        .add("BIG.MIP", N2MipBytes::chain(2, 9, 7, 1, 2).bytes())
        .add("NIBBLES.MIP", N2MipBytes::chain(1, 4, 4, 1, 1).bytes())
        .add("SEE.MIP", N2MipBytes::chain(3, 3, 3, 1, 3).bytes());
    struct Shown {
        const char* member;
        std::uint32_t width;
        std::uint32_t height;
        /// Cell pixels per texture pixel, or texture pixels per cell pixel.
        std::uint32_t grow;
        // One of grow and step is 1 in each case. For big.mip 512 / 2 * 1 gives 256 by 64, for
        // nibbles.mip 16 / 1 * 16 gives 256 by 256.
        std::uint32_t step;
    };
    const Shown shown[] = {{"big.mip", 512, 128, 1, 2}, {"nibbles.mip", 16, 16, 16, 1}, {"see.mip", 8, 8, 32, 1}};

    TemporaryDirectory root;
    const std::string now = root.pathOf("now");
    const std::string then = root.pathOf("then");
    // Both games get the same archive, and only then is converted; the preview of now has to
    // foretell what then holds.
    for (const std::string& game : {now, then}) {
        fs::create_directories(game + "/tracks/oval");
        archive.writeTo(game + "/tracks/oval/oval.dat");
    }
    convertTrack(then, "oval", ReferencePalette::nascarRacing3());
    const std::string picturePath = root.pathOf("preview.png");
    const CommandRun run = runCommand({"preview", "--game", "nr3", "--dir", now, "oval", picturePath});
    ASSERT_EQ(run.status, 0) << run.err;
    const Bitmap picture = readPng(picturePath);
    ASSERT_EQ(picture.height(), ConversionPreview::height(3));

    for (std::size_t row = 0; row < 3; ++row) {
        const Shown& s = shown[row];
        // The left column is compared with the unconverted game, the right one with the converted
        // game.
        for (const auto& [game, left] : {std::pair{now, ConversionPreview::kLeftColumn}, std::pair{then, ConversionPreview::kRightColumn}}) {
            SCOPED_TRACE(s.member + (" in " + game));
            const std::string texturePath = root.pathOf("texture.png");
            ASSERT_EQ(runCommand({"export", game + "/tracks/oval", s.member, texturePath}).status, 0);
            const Bitmap texture = readPng(texturePath);
            ASSERT_EQ(texture.width(), s.width);
            const std::uint32_t shownWidth = s.width / s.step * s.grow;
            const std::uint32_t shownHeight = s.height / s.step * s.grow;
            // A picture that doesn't fill its cell is centred: big.mip is 64 high, so it starts
            // (256 - 64) / 2 = 96 below the cell's top.
            const std::uint32_t top = ConversionPreview::textureTop(row) + (256 - shownHeight) / 2;
            const std::uint32_t x0 = left + (256 - shownWidth) / 2;
            for (std::uint32_t y = 0; y < shownHeight; ++y) {
                for (std::uint32_t x = 0; x < shownWidth; ++x) {
                    // The division comes first and drops the remainder. Enlarged 16 times, row 37
                    // reads texture row 2; reduced by 2, row 10 reads row 20, so a reduction picks
                    // single pixels and does not blend them.
                    const Colour expected = texture.pixel(y / s.grow * s.step, x / s.grow * s.step);
                    // Transparent pixels show the cell's checkerboard.
                    const Colour actual = picture.pixel(top + y, x0 + x);
                    if (expected.alpha == 0)
                        ASSERT_TRUE(actual == Colour(160, 160, 160) || actual == Colour(96, 96, 96)) << y << ", " << x;
                    else
                        ASSERT_EQ(actual, expected) << y << ", " << x;
                }
            }
        }
    }
}

TEST(PreviewCommandTest, conformingTrackMarksNothing)
{
    const Game game;
    const CommandRun run = preview(game, SampleGame::kConforming);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, std::string(SampleGame::kConforming) + ": 0 of 256 palette entries change\nbefore and after: WALL.MIP\n");
    const Bitmap picture = readPng(game.output());
    EXPECT_EQ(picture.height(), ConversionPreview::height(1));
    // A mark would cover the edge, so finding the reference colour there shows that the entry has
    // none.
    for (std::size_t i = 0; i < 256; ++i)
        EXPECT_EQ(swatchEdge(picture, ConversionPreview::kRightColumn, i), game.reference.colourAt(i)) << i;
}

TEST(PreviewCommandTest, theBuiltProgramRunsTheThreeCommands)
{
    const Game game;
    // Goes through runCorvane, the built program, where the other tests here use runCommand.
    const ProgramRun previewed = runCorvane({"preview", "--game", "nr3", "--dir", game.directory, "dover", game.output()});
    EXPECT_EQ(previewed.status, 0) << previewed.err;
    EXPECT_EQ(readPng(game.output()).height(), ConversionPreview::height(2));

    const ProgramRun inspected = runCorvane({"inspect", game.track("dover"), "road.mip", "--json"});
    EXPECT_EQ(inspected.status, 0) << inspected.err;
    EXPECT_NE(inspected.out.find("\"kind\": \"mip\""), std::string::npos) << inspected.out;

    const ProgramRun exported = runCorvane({"export", game.track("dover"), "dover.3do", game.output()});
    // A member that isn't a picture counts as a usage error, status 2, not as a track's failure.
    EXPECT_EQ(exported.status, 2);
    EXPECT_EQ(exported.err, "corvane: dover.3do is no picture: export takes a pcx, mip, m16 or srb file\n");
}

TEST(PreviewCommandTest, refusals)
{
    const Game game;
    struct Case {
        std::vector<std::string> arguments;
        int status;
        std::string err;
    };
    // Status 2 is for arguments that are wrong in themselves, 1 for a track that is absent or
    // damaged. "../tracks" would lead back to the tracks folder, which exists, so it is refused
    // for being no track's name.
    const Case cases[] = {
        {{"--game", "gpl", "--dir", game.directory, "dover", game.output()}, 2, "unknown game 'gpl' (choose nr3 or legends)"},
        {{"--game", "legends", "dover", game.output()}, 2, "no directory known for NASCAR Legends; pass --dir GAMEDIR"},
        {{"--game", "nr3", "--dir", game.directory, "daytona", game.output()}, 1, "daytona: no such track"},
        {{"--game", "nr3", "--dir", game.directory, "../tracks", game.output()}, 1, "../tracks: no such track"},
        {{"--game", "nr3", "--dir", game.directory, SampleGame::kDamaged, game.output()}, 1, SampleGame::kDamagedError},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.err);
        std::vector<std::string> arguments{"preview"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const CommandRun run = runCommand(arguments);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.err, "corvane: " + c.err + "\n");
        // The cases share one game, so a picture left behind by any of them would still be found
        // here.
        EXPECT_FALSE(fs::exists(game.output()));
    }
}

} // namespace
