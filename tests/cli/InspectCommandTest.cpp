/*
 * Runs the inspect command on tracks built in a throw-away game and checks its JSON, its readable
 * text and its errors. Small builder functions make members with known values, ovalArchive packs
 * them in a fixed order, and Track writes the archive into a game. inspectJson runs the command,
 * checks that it succeeded and returns the summary to compare. Tests of damaged input swap one
 * member through withMember, which finds it by its position in that order.
 */
#include "app/remap/ReferencePalette.h"
#include "foundation/Units.h"
#include "images/GPLMipFile.h"
#include "images/N2SrbFile.h"
#include "platform/PathSeparator.h"
#include "tests/cli/CommandRun.h"
#include "tests/fixtures/CamFileBuilder.h"
#include "tests/fixtures/DatBuilder.h"
#include "tests/fixtures/GPLMipFileBuilder.h"
#include "tests/fixtures/N2MipBytes.h"
#include "tests/fixtures/PcxBytes.h"
#include "tests/fixtures/ReferenceColours.h"
#include "tests/fixtures/SunnyPaletteFactory.h"
#include "tests/fixtures/TdoBuilder.h"
#include "tests/fixtures/TempGame.h"
#include "tests/fixtures/TemporaryDirectory.h"
#include "tests/fixtures/TrkFileBuilder.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <numbers>
#include <string>

namespace {

using nlohmann::json;

// Leads the message expected when a reader's check fails. Failures to open or seek in a file don't
// carry it.
const std::string kAssumption = "A programming assumption was invalid: ";

/// A texture of format 2 with an average colour index of 7: 8 x 4, 4 x 2, 2 x 1.
N2MipBytes wallTexture()
{
    // The exponents 3 and 2 give 8 x 4, and the fourth argument asks for 3 levels, each half as
    // wide and high as the one before.
    N2MipBytes mip = N2MipBytes::chain(2, 3, 2, 3, 2);
    mip.averageColourIndex = 7;
    return mip;
}

// An 8 x 4 sprite of format 3 with two levels. The header values all differ, so a report that
// mixed up two fields would show, and the negative height checks that the sign is kept.
N2SrbBytes signSprite()
{
    N2SrbBytes srb;
    srb.worldWidth = 31680;
    srb.worldHeight = -6336;
    srb.anchorColumn = 4;
    srb.anchorRow = 2;
    srb.lastUsedColumn = 7;
    srb.lastUsedRow = 3;
    srb.mip = N2MipBytes::chain(3, 3, 2, 2, 3);
    return srb;
}

/// A 4 x 2 texture of format 0 with a colour map, the second level carrying its own.
GPLMipFileBuilder skyTexture()
{
    GPLMipFileBuilder b = GPLMipFileBuilder::texture(0, 2, 1, 2);
    b.colourMap = std::vector<Colour>{Colour(1, 2, 3, 4), Colour(5, 6, 7, 8)};
    // Four different values, so a swapped channel in the report would show.
    b.average = Colour(9, 10, 11, 12);
    // Expected in the report as repeatsU true and repeatsV false.
    b.repeat = 2;
    return b;
}

// A track of two lines and two sections, a straight of type 1 and a curve of type 2, whose numbers
// trackSections expects back.
TrkFileBuilder ovalTrack()
{
    TrkFileBuilder b(2);
    // A straight reports all five values as its attributes. The third argument is one more than
    // the surfaces reported, so 3 gives a surfaceCount of 2.
    b.addSection(1, 31680, 3, {{1, 2, 3, 4, 5}}).values = {10, -20, 30, 40, 50};
    // A quarter of 2^32, expected back as a heading of 90 degrees.
    b.sections[0].heading = 0x40000000;
    // A curve reports just the last two values, 7 and -8, as its attributes.
    b.addSection(2, 15840, 2).values = {0, 0, 0, 7, -8};
    b.finish();
    return b;
}

// base tells the records apart: camera(2) stands at 2.5, -2, 6 with its flag set, while camera(1)
// has the flag clear. The measures and angles are the same in each record.
CamRecord camera(float base)
{
    CamRecord r;
    r.x = base + 0.5f;
    r.y = -base;
    r.z = base * 3;
    r.scale = 0.125f;
    r.flag = base > 1 ? 1 : 0;
    r.measure0 = 1.25f;
    r.measure1 = 2.5f;
    r.measure2 = -3.75f;
    // This has no exact binary form, so a report that cut digits would fail the comparison.
    r.measure3 = 1e-3f;
    r.angle1 = 0.1f;
    // The float nearest to pi, expected back as 180 degrees.
    r.angle2 = 3.14159274f;
    r.angle3 = -1.5f;
    return r;
}

// One camera, then two, then one, reported as kinds 0, 1, 1 and 2. The bases 1 to 4 follow the
// file order, which the camera test repeats.
CamFileBuilder ovalCameras()
{
    return CamFileBuilder::groups({camera(1)}, {camera(2), camera(3)}, camera(4));
}

/// Two polygons and a line in one list, over three vertices.
TdoBuilder wallObject()
{
    TdoBuilder b;
    b.vertex(0, 0, 0).vertex(100, 0, 0).vertex(0, 100, 0);
    // The builder returns a number for each node, and a list refers to its children by these
    // numbers, so children are made before their list and the list before the root.
    const std::int32_t first = b.polygon(0, 5, {0, 1, 2});
    const std::int32_t second = b.polygon(0, 6, {2, 1, 0});
    const std::int32_t line = b.line(0, 7, {0, 1});
    b.root(b.list({first, second, line}));
    return b;
}

/// A section of the main object: seven U1 records and a link.
std::int32_t trackSection(TdoBuilder& b, const std::vector<std::uint32_t>& link)
{
    std::vector<std::int32_t> children;
    // Two such sections account for the 14 N2U1 nodes that objectNodesByClass expects.
    for (int i = 0; i < 7; ++i)
        children.push_back(b.add(15, {0, 0, 0, 0}));
    children.push_back(b.numbers(link));
    return b.list(children);
}

/// The track's main object: a list of the index and two sections.
TdoBuilder mainObject()
{
    TdoBuilder b;
    b.vertex(1, 2, 3);
    // The index and the links are both made with numbers(), yet the report must count them as
    // N2TrackIndex and N2TrackLink.
    const std::int32_t index = b.numbers({10, 20, 30});
    const std::int32_t first = trackSection(b, {1, 2, 3, 4});
    const std::int32_t second = trackSection(b, {5, 6, 7, 8});
    b.root(b.list({index, first, second}));
    return b;
}

DatBuilder ovalArchive(const Palette& sunny)
{
    DatBuilder archive;
    // The order matters: withMember's callers address members by position, from 0 for SUNNY.PCX to
    // 6 for WALL.3DO, so a new member belongs at the end. oval.3do bears the track's own name and
    // is the one expected to be reported as the main file.
    archive.add("SUNNY.PCX", pcxBytes(sunny))
        .add("WALL.MIP", wallTexture().bytes())
        .add("SIGN.SRB", signSprite().bytes())
        .add("SKY.M16", skyTexture().bytes())
        .add("OVAL.TRK", ovalTrack().bytes())
        .add("OVAL.CAM", ovalCameras().bytes())
        .add("WALL.3DO", wallObject().bytes())
        .add("oval.3do", mainObject().bytes());
    return archive;
}

/// The archive with member index holding bytes instead, its directory entry to match.
DatBuilder withMember(DatBuilder archive, std::size_t index, const Bytes& bytes)
{
    // archive is a copy, so the caller's builder keeps its old member. index must be a position
    // that ovalArchive filled.
    DatBuilder::Entry& entry = archive.entry(index);
    entry.data = bytes;
    // The entry keeps its sizes apart from the data, so both are set here. Otherwise the directory
    // would still give the old member's length.
    entry.size = entry.secondSize = std::uint32_t(bytes.size());
    return archive;
}

/// A track "oval" of the archive in a throw-away game.
struct Track {
    explicit Track(const DatBuilder& contents) : archive(contents), archivePath(game.addTrack("oval", archive)) {}
    std::string directory() const { return game.trackDirectory("oval"); }

    // Members are initialised in the order they are declared, and archivePath comes from calling
    // game.addTrack with archive, so it has to stay last.
    TempGame game;
    DatBuilder archive;
    std::string archivePath;
};

// Runs inspect with --json and returns the summary. An empty member asks for the listing of the
// whole archive.
json inspectJson(const std::string& path, const std::string& member)
{
    const CommandRun run = runCommand({"inspect", path, member, "--json"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    // Every document begins with its format; the summary follows.
    EXPECT_EQ(run.out.substr(0, 17), "{\n  \"format\": 1,\n");
    // parse throws on malformed text, which fails the test at this point.
    json summary = json::parse(run.out);
    // The format has been checked by now. Dropping it lets a test compare the whole summary with
    // one expected document.
    summary.erase("format");
    return summary;
}

TEST(InspectCommandTest, archiveListsMembersAndThePalettesVerdicts)
{
    // These colours conform to one game and not to the other, so both verdicts are covered by one
    // palette.
    const Track track(ovalArchive(referenceColours(ReferencePalette::nascarRacing3())));
    // The track's directory and the archive's own path must give the same listing.
    for (const std::string& path : {track.directory(), track.archivePath}) {
        SCOPED_TRACE(path);
        const json summary = inspectJson(path, "");
        EXPECT_EQ(summary["kind"], "dat");
        ASSERT_EQ(summary["members"].size(), track.archive.memberCount());
        for (std::size_t i = 0; i < track.archive.memberCount(); ++i) {
            EXPECT_EQ(summary["members"][i]["name"], track.archive.entry(i).name);
            EXPECT_EQ(summary["members"][i]["size"], track.archive.entry(i).data.size());
            EXPECT_EQ(summary["members"][i]["offset"], track.archive.dataOffset(i));
        }
        EXPECT_EQ(summary["palette"], json::parse(R"([{"game": "nr3", "name": "NASCAR Racing 3", "conforms": true},
            {"game": "legends", "name": "NASCAR Legends", "conforms": false}])"));
    }
}

TEST(InspectCommandTest, archiveAsText)
{
    DatBuilder archive;
    // The three zero bytes are no complete track, yet the listing must succeed, as it shows only
    // name, size and offset. The name has the full 8.3 length of 12 characters, which tests the
    // column width.
    archive.add("SUNNY.PCX", pcxBytes(referenceColours(ReferencePalette::nascarLegends()), 4)).add("LONGNAME.TRK", Bytes(3, 0));
    const Track track(archive);
    const CommandRun run = runCommand({"inspect", track.directory()});
    EXPECT_EQ(run.status, 0);
    // Each member starts where the one before ends: 56 + 901 = 957.
    EXPECT_EQ(run.out, track.archivePath + ": 2 members\n"
                       "name                size      offset\n"
                       "SUNNY.PCX            901          56\n"
                       "LONGNAME.TRK           3         957\n"
                       "sunny palette does not conform to NASCAR Racing 3\n"
                       "sunny palette conforms to NASCAR Legends\n");
}

// A missing palette doesn't make the command fail: the members are still listed with status 0, and
// the reason takes the place of the verdicts.
TEST(InspectCommandTest, archiveWithoutItsPaletteSaysWhy)
{
    DatBuilder archive;
    archive.add("OVAL.TRK", ovalTrack().bytes());
    const Track track(archive);
    const json summary = inspectJson(track.directory(), "");
    EXPECT_EQ(summary["paletteError"], kAssumption + "N2 subfile not found");
    EXPECT_FALSE(summary.contains("palette"));

    const CommandRun text = runCommand({"inspect", track.directory()});
    EXPECT_EQ(text.status, 0);
    EXPECT_NE(text.out.find("\nsunny palette: " + kAssumption + "N2 subfile not found\n"), std::string::npos) << text.out;
}

TEST(InspectCommandTest, pcxPaletteEntries)
{
    const Palette sunny = samplePalette(9);
    const Track track(ovalArchive(sunny));
    const json summary = inspectJson(track.directory(), "sunny.pcx");
    EXPECT_EQ(summary["kind"], "pcx");
    ASSERT_EQ(summary["palette"].size(), 256u);
    for (std::size_t i = 0; i < 256; ++i) {
        const Colour c = sunny.colourAt(i);
        // An entry is three numbers, without the alpha that Colour also has.
        EXPECT_EQ(summary["palette"][i], json::array({c.red, c.green, c.blue})) << i;
    }
}

TEST(InspectCommandTest, aLooseFileComesBeforeTheMemberWhateverTheLetterCase)
{
    Track track(ovalArchive(samplePalette(1)));
    // Built from another argument than the archive's palette, so that a single entry tells which
    // of the two was read.
    const Palette loose = samplePalette(2);
    track.game.addLooseFile("oval", "sunny.pcx", pcxBytes(loose));
    // The name asked for matches neither the loose file's spelling nor the member's.
    const json summary = inspectJson(track.directory(), "SUNNY.Pcx");
    EXPECT_EQ(summary["palette"][5], json::array({loose.colourAt(5).red, loose.colourAt(5).green, loose.colourAt(5).blue}));
}

TEST(InspectCommandTest, n2Texture)
{
    const Track track(ovalArchive(samplePalette(1)));
    // The whole document is compared, so an extra or missing field fails too. The order of the
    // keys doesn't count.
    EXPECT_EQ(inspectJson(track.directory(), "wall.mip"), json::parse(R"({"kind": "mip", "mipFormat": 2,
        "averageColourIndex": 7, "transparency": 0, "levels": [{"width": 8, "height": 4, "format": 2},
        {"width": 4, "height": 2, "format": 2}, {"width": 2, "height": 1, "format": 2}]})"));
}

TEST(InspectCommandTest, gplTexture)
{
    const Track track(ovalArchive(samplePalette(1)));
    EXPECT_EQ(inspectJson(track.archivePath, "Sky.m16"), json::parse(R"({"kind": "gpl-mip", "mipFormat": 0,
        "repeatsU": true, "repeatsV": false, "averageColour": [9, 10, 11, 12], "hasColourMap": true,
        "levelsHavePalettes": false, "levels": [{"width": 4, "height": 2, "format": 0}, {"width": 2, "height": 1, "format": 0}]})"));
}

TEST(InspectCommandTest, n2Sprite)
{
    const Track track(ovalArchive(samplePalette(1)));
    const json summary = inspectJson(track.directory(), "sign.srb");
    EXPECT_EQ(summary["kind"], "srb");
    EXPECT_EQ(summary["worldWidth"], 31680);
    EXPECT_EQ(summary["worldHeight"], -6336);
    EXPECT_EQ(summary["anchorColumn"], 4);
    EXPECT_EQ(summary["anchorRow"], 2);
    EXPECT_EQ(summary["lastUsedColumn"], 7);
    EXPECT_EQ(summary["lastUsedRow"], 3);
    EXPECT_EQ(summary["mipFormat"], 3);
    EXPECT_EQ(summary["levels"], json::parse(R"([{"width": 8, "height": 4, "format": 3}, {"width": 4, "height": 2, "format": 3}])"));

    // The corners as the sprite itself gives them, every digit kept.
    TemporaryDirectory dir;
    // dir and factory are declared before sprite and so are destroyed after it. The sprite is
    // given a pointer to the factory, which must not go first.
    SunnyPaletteFactory factory(samplePalette(1));
    N2SrbFile sprite(Handle<SubFile>(new SubFile(dir.writeFile("sign.srb", signSprite().bytes()), false)), &factory);
    ASSERT_EQ(summary["corners"].size(), 4u);
    for (std::int32_t corner = 0; corner < 4; ++corner) {
        SCOPED_TRACE(corner);
        const json& c = summary["corners"][corner];
        // The expected corners come from the same reader class, so this loop tests how they are
        // reported, not how they are worked out. Equality is exact, so the printed digits must
        // parse back to the same double.
        EXPECT_EQ(c["x"].get<double>(), sprite.cornerVertex(corner).x);
        EXPECT_EQ(c["y"].get<double>(), sprite.cornerVertex(corner).y);
        EXPECT_EQ(c["z"].get<double>(), sprite.cornerVertex(corner).z);
        EXPECT_EQ(c["u"].get<double>(), sprite.cornerTextureVertex(corner).u);
        EXPECT_EQ(c["v"].get<double>(), sprite.cornerTextureVertex(corner).v);
    }
    // A value worked out by hand: width 31680 is 1.609344, and anchor column 4 lies halfway along
    // the 8 columns, so this corner is half the width away.
    EXPECT_EQ(summary["corners"][1]["x"].get<double>(), 0.5 * 1.609344);
}

TEST(InspectCommandTest, spriteWithoutCornersStillShowsItsHeader)
{
    N2SrbBytes srb = signSprite();
    // No column has the number -1, so the corners can't be worked out, but the header fields can
    // still be shown.
    srb.lastUsedColumn = -1;
    // Position 2 is SIGN.SRB in ovalArchive.
    const Track track(withMember(ovalArchive(samplePalette(1)), 2, srb.bytes()));
    const json summary = inspectJson(track.directory(), "sign.srb");
    EXPECT_EQ(summary["lastUsedColumn"], -1);
    EXPECT_TRUE(summary["corners"].is_null());
    EXPECT_EQ(summary["cornersError"], kAssumption + "N2 SRB file last used column is -1");
}

TEST(InspectCommandTest, trackSections)
{
    const Track track(ovalArchive(samplePalette(1)));
    const json summary = inspectJson(track.directory(), "oval.trk");
    EXPECT_EQ(summary["kind"], "trk");
    EXPECT_EQ(summary["totalLength"], 31680 + 15840);
    EXPECT_EQ(summary["lineCount"], 2);
    EXPECT_EQ(summary["sectionCount"], 2);
    ASSERT_EQ(summary["sections"].size(), 2u);
    const json& straight = summary["sections"][0];
    EXPECT_EQ(straight["curve"], false);
    EXPECT_EQ(straight["start"].get<double>(), 0.0);
    // The section was built with length 31680, which is 1.609344 km.
    EXPECT_EQ(straight["length"].get<double>(), 1.609344);
    EXPECT_EQ(straight["heading"].get<double>(), 90.0);
    EXPECT_EQ(straight["attributes"], json::array({10, -20, 30, 40, 50}));
    EXPECT_EQ(straight["objectCount"], 1);
    EXPECT_EQ(straight["surfaceCount"], 2);
    const json& curve = summary["sections"][1];
    EXPECT_EQ(curve["curve"], true);
    // A section starts where the one before it ends, here 0 + 1.609344.
    EXPECT_EQ(curve["start"].get<double>(), 1.609344);
    // Half the length of the first section, about 0.804672 km.
    EXPECT_EQ(curve["length"].get<double>(), lengthToKilometres(15840));
    EXPECT_EQ(curve["attributes"], json::array({7, -8}));
    EXPECT_EQ(curve["objectCount"], 0);
    EXPECT_EQ(curve["surfaceCount"], 1);
}

TEST(InspectCommandTest, camerasInFileOrderWithFullPrecision)
{
    const Track track(ovalArchive(samplePalette(1)));
    const json summary = inspectJson(track.directory(), "OVAL.CAM");
    EXPECT_EQ(summary["kind"], "cam");
    // kinds and bases run in step with the groups of ovalCameras and must change with them.
    const int kinds[] = {0, 1, 1, 2};
    const float bases[] = {1, 2, 3, 4};
    ASSERT_EQ(summary["cameras"].size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const json& c = summary["cameras"][i];
        const CamRecord r = camera(bases[i]);
        EXPECT_EQ(c["kind"], kinds[i]);
        // Widening a float to double is exact, so the report has to print enough digits to give
        // back the very same value.
        EXPECT_EQ(c["x"].get<double>(), double(r.x));
        EXPECT_EQ(c["y"].get<double>(), double(r.y));
        EXPECT_EQ(c["z"].get<double>(), double(r.z));
        EXPECT_EQ(c["scale"].get<double>(), 0.125);
        EXPECT_EQ(c["flagSet"], r.flag != 0);
        // double(1e-3f) is not 0.001 but the float's own value, slightly above it.
        EXPECT_EQ(c["measures"], json::array({1.25, 2.5, -3.75, double(1e-3f)}));
        // Angles are stored in radians and reported in degrees: 0.1 becomes about 5.73 and -1.5
        // about -85.94. The tolerance allows for rounding in the float and the conversion.
        EXPECT_NEAR(c["angle1"].get<double>(), 0.1 * 180 / std::numbers::pi, 1e-5);
        EXPECT_NEAR(c["angle2"].get<double>(), 180.0, 1e-5);
        EXPECT_NEAR(c["angle3"].get<double>(), -1.5 * 180 / std::numbers::pi, 1e-5);
    }
}

TEST(InspectCommandTest, objectNodesByClass)
{
    // The counts follow from the builders: wallObject adds two polygons, a line, a list and a
    // root, and mainObject adds one vertex and two sections.
    const Track track(ovalArchive(samplePalette(1)));
    EXPECT_EQ(inspectJson(track.directory(), "wall.3do"), json::parse(R"({"kind": "3do", "mainFile": false,
        "vertexCount": 3, "nodes": {"N2Line": 1, "N2Null": 1, "N2ObjectList": 1, "N2Polygon": 2, "N2Root": 1}})"));
    // The main file's top list becomes the track's sections in the fix-up pass.
    EXPECT_EQ(inspectJson(track.directory(), "oval.3do"), json::parse(R"({"kind": "3do", "mainFile": true,
        "vertexCount": 1, "nodes": {"N2Null": 1, "N2Root": 1, "N2TrackDetailSplit": 2, "N2TrackIndex": 1,
        "N2TrackLink": 2, "N2TrackSections": 1, "N2U1": 14}})"));
}

TEST(InspectCommandTest, readableFieldsOneLineEach)
{
    const Track track(ovalArchive(samplePalette(1)));
    const CommandRun run = runCommand({"inspect", track.directory(), "wall.mip"});
    EXPECT_EQ(run.status, 0);
    // The text shows the same fields as the JSON summary but no format line. Levels are numbered
    // from 0, as export's --level counts them.
    EXPECT_EQ(run.out, "kind: mip\n"
                       "mipFormat: 2\n"
                       "averageColourIndex: 7\n"
                       "transparency: 0\n"
                       "levels:\n"
                       "  0: width 8, height 4, format 2\n"
                       "  1: width 4, height 2, format 2\n"
                       "  2: width 2, height 1, format 2\n");
}

// Damages one member at a time and expects the reader's own message on the error stream with
// status 1.
TEST(InspectCommandTest, damagedFilesGiveTheReadersMessage)
{
    struct Case {
        const char* member;
        std::size_t index;
        Bytes bytes;
        std::string message;
    };
    // Each builder below starts from a good member and has one field changed, so a single check
    // fails and its message is certain.
    N2MipBytes mip = wallTexture();
    mip.mipId = "PIM ";
    N2SrbBytes srb = signSprite();
    srb.srhdSize = 20;
    GPLMipFileBuilder gpl = skyTexture();
    gpl.fill1 = 0;
    TrkFileBuilder trk = ovalTrack();
    trk.type = 2;
    CamFileBuilder cam = ovalCameras();
    cam.subtype = 1;
    Bytes tdo = wallObject().bytes();
    // The tdo builder's output is changed as raw bytes. A 1 here is expected to be refused as a
    // subtype other than 0.
    tdo[4] = 1;
    // index is the member's position in ovalArchive, and must be changed along with that order.
    // The 767 bytes for the palette are one fewer than 256 colours of three bytes take, and the
    // failure expected is a seek.
    const Case cases[] = {
        {"sunny.pcx", 0, Bytes(767, 0), "Couldn't seek in file SUNNY.PCX"},
        {"wall.mip", 1, mip.bytes(), kAssumption + "N2 MIP file id not MIP"},
        {"sign.srb", 2, srb.bytes(), kAssumption + "N2 srb header incorrect size"},
        {"sky.m16", 3, gpl.bytes(), kAssumption + "GPL MIP file mip header fill byte 1 not blank"},
        {"oval.trk", 4, trk.bytes(), kAssumption + "ICR2 TRK file type not 1"},
        {"oval.cam", 5, cam.bytes(), kAssumption + "GPL CAM file subtype not zero"},
        {"wall.3do", 6, tdo, kAssumption + "N2 3DO file subtype not 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.member);
        // A new game for each case, so no damage carries over to the next.
        const Track track(withMember(ovalArchive(samplePalette(1)), c.index, c.bytes));
        const CommandRun run = runCommand({"inspect", track.directory(), c.member, "--json"});
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.err, "corvane: " + c.message + "\n");
        // Nothing may reach the output when reading fails, so whoever parses the JSON doesn't get
        // half a document.
        EXPECT_EQ(run.out, "");
    }
}

TEST(InspectCommandTest, wrongNamesAndPaths)
{
    Track track(ovalArchive(samplePalette(1)));
    // A path in the oval track's directory whose name isn't the oval.dat that inspect accepts.
    const std::string otherArchive = track.game.trackFile("oval", "other.dat");
    struct Case {
        std::vector<std::string> arguments;
        int status;
        std::string err;
    };
    // Status 2 goes with names and paths that inspect turns down, status 1 with failures while
    // reading. A name without a dot, such as README, has an empty type. The directory "none" isn't
    // added to the game, so its path is judged as a file in the folder above, hence tracks.dat.
    // "empty" is added without an archive, so opening empty.dat fails.
    const Case cases[] = {
        {{"inspect", track.directory(), "notes.txt"}, 2,
         "unknown member type 'txt' of notes.txt (choose pcx, mip, m16, srb, 3do, trk or cam)"},
        {{"inspect", track.directory(), "README"}, 2, "unknown member type '' of README (choose pcx, mip, m16, srb, 3do, trk or cam)"},
        // The type is checked before the path is looked at.
        {{"inspect", otherArchive, "x.doc"}, 2, "unknown member type 'doc' of x.doc (choose pcx, mip, m16, srb, 3do, trk or cam)"},
        {{"inspect", otherArchive}, 2, otherArchive + " is neither a track directory nor its archive (oval.dat)"},
        {{"inspect", track.directory(), "missing.trk"}, 1, kAssumption + "N2 subfile not found"},
        {{"inspect", track.game.trackDirectory("none")}, 2,
         track.game.trackDirectory("none") + " is neither a track directory nor its archive (tracks.dat)"},
        {{"inspect", track.game.addTrackDirectory("empty")}, 1,
         "Couldn't open file " + track.game.trackFile("empty", "empty.dat")},
    };
    for (const Case& c : cases) {
        // The last argument is the member or, where none is given, the path.
        SCOPED_TRACE(c.arguments.back());
        const CommandRun run = runCommand(c.arguments);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.err, "corvane: " + c.err + "\n");
    }
}

} // namespace
