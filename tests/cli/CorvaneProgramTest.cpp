/*
 * Runs the corvane program on sample games in temporary directories and checks its exit status,
 * its two outputs and the files it leaves. The sample has four tracks: atlanta conforms, Bristol
 * and dover are unconverted and charlotte is damaged, so a run over the whole game exits with 1;
 * usage errors exit with 2. Snapshots taken before and after a run show which files it changed.
 * Some tests are built for one kind of platform, as they need code pages, symbolic links, limits
 * or permissions. CorvaneRegistryTest adds a Wine registry, from which the program learns the
 * directories when --dir is missing.
 */
#include "app/remap/ReferencePalette.h"
#include "app/transaction/TrackConversion.h"
#include "platform/AppPaths.h"
#include "platform/PathSeparator.h"
#include "platform/SystemPath.h"
#include "platform/TrackLock.h"
#include "platform/Utf8FromCodePage.h"
#include "tests/cli/ProgramRun.h"
#include "tests/fixtures/Bytes.h"
#include "tests/fixtures/DatBuilder.h"
#include "tests/fixtures/MipBytes.h"
#include "tests/fixtures/PcxBytes.h"
#include "tests/fixtures/PermissionCase.h"
#include "tests/fixtures/ReferenceColours.h"
#include "tests/fixtures/SampleGame.h"
#include "tests/fixtures/Snapshot.h"
#include "tests/fixtures/TemporaryDirectory.h"
#include "tests/fixtures/Unprivileged.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <csignal>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/wait.h>
#include <sys/resource.h>
#endif

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;
using Lines = std::vector<std::string>;

namespace {

// Name and error as the text output joins them. The tests put the padded status "Error" before it
// for list and "failed " for convert.
constexpr const char* kDamagedLine = "charlotte: A programming assumption was invalid: N2 subfile not found";

/// The files of one track in a snapshot.
std::map<std::string, Bytes> trackFiles(const std::map<std::string, Bytes>& files, const std::string& track)
{
    std::map<std::string, Bytes> result;
    // The closing slash keeps a track whose name merely starts with this one out of the result.
    // The keys keep their full path from the game directory, so the files of one track can be
    // compared between two games.
    const std::string prefix = "tracks/" + track + "/";
    for (const auto& [path, bytes] : files) {
        if (path.starts_with(prefix))
            result[path] = bytes;
    }
    return result;
}

/// The sample game of NASCAR Racing 3 in a directory of the test's own.
class CorvaneProgramTest : public ::testing::Test {
protected:
    // Each test gets a freshly written game, so a conversion in one test cannot change what
    // another one finds.
    CorvaneProgramTest() : mGame(mRoot.pathOf("nr3"))
    {
        SampleGame(referenceColours(ReferencePalette::nascarRacing3())).write(mGame);
    }

    // Not virtual: a derived fixture with its own run hides this one, and the tests of each
    // fixture call the run of that fixture.
    ProgramRun run(std::vector<std::string> arguments) { return runCorvane(arguments); }

    // Must stay before mGame, whose initialiser asks it for a path.
    TemporaryDirectory mRoot;
    std::string mGame;
};

TEST_F(CorvaneProgramTest, listShowsEveryTrackInListOrderWithItsOwnStatus)
{
    // The order ignores case: by bytes "Bristol" would come before "atlanta". The status column is
    // as wide as "Unconverted" plus two spaces, 13 characters.
    const ProgramRun result = run({"list", "--game", "nr3", "--dir", mGame});
    EXPECT_EQ(linesOf(result.out), (Lines{
                                       "OK           atlanta",
                                       "Unconverted  Bristol",
                                       std::string("Error        ") + kDamagedLine,
                                       "Unconverted  dover",
                                   }));
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.status, 1) << "a track had an error";
}

TEST_F(CorvaneProgramTest, listJsonIsOneObjectInTheDocumentedShape)
{
    const ProgramRun result = run({"list", "--json", "--game", "nr3", "--dir", mGame});
    // Json is the ordered kind, so this comparison also fixes the order of the keys. In the nested
    // braces a list of pairs that each start with a string becomes an object, and a list of such
    // objects becomes an array.
    const Json expected = {{"format", 1},
                           {"games",
                            {{{"game", "nr3"},
                              {"directory", mGame},
                              {"tracks",
                               {{{"name", "atlanta"}, {"status", "ok"}},
                                {{"name", "Bristol"}, {"status", "unconverted"}},
                                {{"name", "charlotte"}, {"status", "error"}, {"error", SampleGame::kDamagedError}},
                                {{"name", "dover"}, {"status", "unconverted"}}}}}}}};
    EXPECT_EQ(Json::parse(result.out), expected);
    EXPECT_EQ(result.status, 1);
}

TEST_F(CorvaneProgramTest, listWithoutBrokenTracksSucceeds)
{
    // With the damaged track gone the status is 0, although two tracks are still unconverted: that
    // is a state to report, not an error.
    fs::remove_all(joinPath(joinPath(mGame, "tracks"), SampleGame::kDamaged));
    const ProgramRun result = run({"list", "--game", "nr3", "--dir", mGame});
    EXPECT_EQ(linesOf(result.out), (Lines{"OK           atlanta", "Unconverted  Bristol", "Unconverted  dover"}));
    EXPECT_EQ(result.status, 0);
}

TEST_F(CorvaneProgramTest, listOfTheOtherGameJudgesByItsOwnPalette)
{
    // The Racing 3 tracks measured against the Legends palette: atlanta,
    // built on the Racing 3 palette, no longer conforms.
    const ProgramRun result = run({"list", "--game", "legends", "--dir", mGame});
    // Stops the test here if there is no output, since the next line takes the first element.
    ASSERT_FALSE(linesOf(result.out).empty());
    EXPECT_EQ(linesOf(result.out)[0], "Unconverted  atlanta");
}

TEST_F(CorvaneProgramTest, gameDirectoryWithoutTracksFolderIsNamed)
{
    const std::string empty = mRoot.makeDirectory("empty");
    for (const Lines& arguments : {Lines{"list", "--game", "nr3", "--dir", empty},
                                   Lines{"convert", "--game", "nr3", "--dir", empty, "--all"},
                                   Lines{"list", "--json", "--game", "nr3", "--dir", empty}}) {
        // The --json run writes the message to standard error as well, so one expectation holds
        // for all three commands. The document on standard output is checked after the loop.
        const ProgramRun result = run(arguments);
        EXPECT_EQ(result.err, "corvane: no tracks folder in " + empty + "\n") << arguments[0];
        EXPECT_EQ(result.status, 1) << arguments[0];
    }
    // A script sees the game and why it has no tracks.
    const Json expected = {{"format", 1},
                           {"games", {{{"game", "nr3"}, {"directory", empty}, {"error", "no tracks folder"}, {"tracks", Json::array()}}}}};
    EXPECT_EQ(Json::parse(run({"list", "--json", "--game", "nr3", "--dir", empty}).out), expected);
}

TEST_F(CorvaneProgramTest, everyJsonDocumentBeginsWithItsFormat)
{
    // The commands that could change files run with --dry-run, so the cases do not depend on each
    // other's order.
    const std::string tracks = joinPath(mGame, "tracks");
    const std::string bristol = joinPath(tracks, SampleGame::kUnconverted);
    for (const Lines& arguments : {Lines{"games", "--json"},
                                   Lines{"list", "--json", "--game", "nr3", "--dir", mGame},
                                   Lines{"convert", "--json", "--dry-run", "--game", "nr3", "--dir", mGame, "--all"},
                                   Lines{"restore", "--json", "--dry-run", "--game", "nr3", "--dir", mGame, "--all"},
                                   Lines{"inspect", "--json", bristol},
                                   Lines{"inspect", "--json", bristol, "road.mip"},
                                   Lines{"inspect", "--json", bristol, "sunny.pcx"}}) {
        const ProgramRun result = run(arguments);
        // Seventeen is the length of the expected text: the brace and line break make 2, the
        // indented key with its colon and space 12, and "1," with its line break 3. The statuses
        // are not compared, because the damaged track makes some of these runs exit with 1.
        EXPECT_EQ(result.out.substr(0, 17), "{\n  \"format\": 1,\n") << arguments[0] << " " << arguments.back();
        // The ordered Json keeps the keys as the document had them. A kind that sorts its keys
        // would say nothing about which one was written first.
        EXPECT_EQ(Json::parse(result.out).begin().key(), "format") << arguments[0] << " " << arguments.back();
    }
}

TEST_F(CorvaneProgramTest, gameDirectoryOfFourHundredCharactersListsAndConverts)
{
    // Past the 260 characters of the old narrow Windows calls, in components
    // every file system takes.
    std::string deep = mRoot.path();
    while (deep.size() < 400)
        deep = joinPath(deep, std::string(100, 'g'));
    // Each round above adds a separator and 100 letters, so a root of 30 characters grows to 131,
    // 232, 333 and then 434, where the loop ends.
    fs::create_directories(deep);
    const std::string game = joinPath(deep, "nr3");
    // The whole game is moved, so the archives inside have paths that are longer still than that
    // of the directory.
    fs::rename(mGame, game);

    const ProgramRun before = run({"list", "--game", "nr3", "--dir", game});
    EXPECT_EQ(linesOf(before.out), (Lines{"OK           atlanta", "Unconverted  Bristol",
                                          std::string("Error        ") + kDamagedLine, "Unconverted  dover"}));
    EXPECT_EQ(before.err, "");
    const ProgramRun converted = run({"convert", "--all", "--game", "nr3", "--dir", game});
    EXPECT_EQ(linesOf(converted.out),
              (Lines{"converted Bristol", std::string("failed ") + kDamagedLine, "converted dover"}));
    EXPECT_EQ(converted.err, "");
    // Lists the game again to show that the conversions reached the files behind the long path,
    // and that the program can read back what it wrote there.
    const ProgramRun after = run({"list", "--game", "nr3", "--dir", game});
    EXPECT_EQ(linesOf(after.out), (Lines{"OK           atlanta", "OK           Bristol",
                                         std::string("Error        ") + kDamagedLine, "OK           dover"}));
    fs::rename(game, mGame);
}

TEST_F(CorvaneProgramTest, pathThatBeginsWithSlashIsAPathNotAnOption)
{
    // Where paths start with a slash already, the directory of the fixture serves as it is. The
    // Windows branch has to build such a path.
    std::string game = mGame;
#ifdef _WIN32
    // "/x/y" names x\y from the root of the current drive, which the runs
    // share with the test: the game moves there for the test.
    const fs::path here = fs::current_path() / fs::path(mRoot.path()).filename();
    struct Remove {
        fs::path path;
        // Runs at the end of the test and also when an assertion leaves it early. The error code
        // overload is used because an exception thrown out of a destructor would end the program.
        ~Remove()
        {
            std::error_code error;
            fs::remove_all(path, error);
        }
    } remove{here};
    fs::create_directories(here);
    fs::copy(mGame, here / "nr3", fs::copy_options::recursive);
    game = (here / "nr3").string();
    // Drops the drive and its colon: "C:\x\nr3" becomes "\x\nr3", and the loop below turns that
    // into "/x/nr3".
    game = game.substr(game.find(':') + 1);
    for (char& c : game)
        c = c == '\\' ? '/' : c;
#endif
    // The runs below would show nothing about a leading slash if the path did not have one.
    ASSERT_EQ(game[0], '/');
    const ProgramRun listed = run({"list", "--game", "nr3", "--dir", game});
    EXPECT_EQ(linesOf(listed.out).size(), 4u) << listed.err;
    EXPECT_EQ(listed.err, "");
    // Here the path is a positional argument, while list and convert take it as the value of
    // --dir. Both places could mistake it for an option.
    const ProgramRun inspected = run({"inspect", game + "/tracks/Bristol", "sunny.pcx"});
    EXPECT_EQ(inspected.status, 0) << inspected.err;
    EXPECT_EQ(inspected.err, "");
    const ProgramRun converted = run({"convert", "--game", "nr3", "--dir", game, "Bristol"});
    EXPECT_EQ(linesOf(converted.out), Lines{"converted Bristol"}) << converted.err;
    EXPECT_EQ(converted.status, 0);
}

TEST_F(CorvaneProgramTest, everyArgumentAfterDoubleDashIsATrackName)
{
    // Without the double dash --all would select the tracks and exclude naming any. After it the
    // word is a name that no folder has, so it fails like any unknown track, and dover is still
    // converted.
    const ProgramRun result = run({"convert", "--game", "nr3", "--dir", mGame, "--", "--all", "-x", "dover"});
    EXPECT_EQ(linesOf(result.out), (Lines{"failed --all: no such track", "failed -x: no such track", "converted dover"}));
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.status, 1);
}

TEST_F(CorvaneProgramTest, convertNamedTracksInTheOrderGiven)
{
    const auto before = snapshot(mGame);
    // The results follow the arguments, not the list order, and a failure does not stop the names
    // after it. A closing slash is dropped from "dover/". The path "../nr3/tracks/Bristol" leads
    // to a real track but is refused, because a track is given by its name; the plain name at the
    // end then works.
    const ProgramRun result = run({"convert", "--game", "nr3", "--dir", mGame, "dover/", "atlanta", "charlotte", "nowhere", "../nr3/tracks/Bristol", "Bristol"});
    EXPECT_EQ(linesOf(result.out), (Lines{
                                       "converted dover",
                                       "skipped atlanta: already conforms",
                                       std::string("failed ") + kDamagedLine,
                                       "failed nowhere: no such track",
                                       "failed ../nr3/tracks/Bristol: no such track",
                                       "converted Bristol",
                                   }));
    EXPECT_EQ(result.err, "");
    EXPECT_EQ(result.status, 1);

    const auto after = snapshot(mGame);
    EXPECT_EQ(trackFiles(after, "atlanta"), trackFiles(before, "atlanta")) << "a conforming track is not touched";
    // The damaged track fails before any of its files is written.
    EXPECT_EQ(trackFiles(after, "charlotte"), trackFiles(before, "charlotte"));
    EXPECT_NE(trackFiles(after, "Bristol"), trackFiles(before, "Bristol"));
    EXPECT_NE(trackFiles(after, "dover"), trackFiles(before, "dover"));

    // A second look through list, which judges the files afresh: both converted tracks now
    // conform, and charlotte reports the same error as before.
    const ProgramRun listed = run({"list", "--game", "nr3", "--dir", mGame});
    EXPECT_EQ(linesOf(listed.out), (Lines{"OK           atlanta", "OK           Bristol", std::string("Error        ") + kDamagedLine,
                                          "OK           dover"}));
}

TEST_F(CorvaneProgramTest, convertAllTakesTheUnconvertedTracksInListOrderAndReportsBrokenOnes)
{
    // Atlanta has no line here: --all leaves conforming tracks out, while naming one gives a
    // "skipped" line.
    const ProgramRun result = run({"convert", "--game", "nr3", "--dir", mGame, "--all"});
    EXPECT_EQ(linesOf(result.out), (Lines{"converted Bristol", std::string("failed ") + kDamagedLine, "converted dover"}));
    EXPECT_EQ(result.status, 1);

    // The damaged track is tried and reported on each run, so the status stays 1 until the track
    // is gone. Bristol and dover conform by now and are left out.
    const ProgramRun again = run({"convert", "--game", "nr3", "--dir", mGame, "--all"});
    EXPECT_EQ(linesOf(again.out), (Lines{std::string("failed ") + kDamagedLine}));

    fs::remove_all(joinPath(joinPath(mGame, "tracks"), SampleGame::kDamaged));
    const ProgramRun clean = run({"convert", "--game", "nr3", "--dir", mGame, "--all"});
    EXPECT_EQ(clean.out, "");
    EXPECT_EQ(clean.status, 0) << "nothing left to convert is success";
}

TEST_F(CorvaneProgramTest, convertedTracksAreByteForByteTheLibrarysConversion)
{
    const std::string byLibrary = mRoot.pathOf("by-library");
    SampleGame(referenceColours(ReferencePalette::nascarRacing3())).write(byLibrary);
    // Two games written separately must be equal to begin with, otherwise the comparison after the
    // conversions would prove nothing.
    ASSERT_EQ(snapshot(byLibrary), snapshot(mGame));
    // These are the tracks that --all converts in the program's run. The damaged one is left out
    // here, as convert reports it without changing it.
    for (const char* track : {SampleGame::kUnconverted, SampleGame::kSecondUnconverted})
        convertTrack(byLibrary, track, ReferencePalette::nascarRacing3());

    const auto before = snapshot(mGame);
    // The 1 comes from the damaged track; the two conversions themselves succeed.
    EXPECT_EQ(run({"convert", "--game", "nr3", "--dir", mGame, "--all"}).status, 1);
    const auto converted = snapshot(mGame);
    EXPECT_EQ(converted, snapshot(byLibrary));
    // Rules out that the two games are equal merely because neither was converted.
    EXPECT_NE(converted, before);
}

TEST_F(CorvaneProgramTest, dryRunChecksEverythingAndWritesNothing)
{
    const auto before = snapshot(mGame);
    // The damaged track is found even though nothing is written, so a dry run gives the same
    // status as the real one would.
    const ProgramRun all = run({"convert", "--dry-run", "--game", "nr3", "--dir", mGame, "--all"});
    EXPECT_EQ(linesOf(all.out), (Lines{"would convert Bristol", std::string("failed ") + kDamagedLine, "would convert dover"}));
    EXPECT_EQ(all.status, 1);

    // Options are taken in any place before the names. Dover still reads "would convert", which
    // shows that the dry run before this one left it alone.
    const ProgramRun named = run({"convert", "--game", "nr3", "--dir", mGame, "--dry-run", "--json", "atlanta", "dover"});
    const Json expected = {{"format", 1},
                           {"game", "nr3"},
                           {"directory", mGame},
                           {"results",
                            {{{"name", "atlanta"}, {"result", "skipped"}, {"reason", "already conforms"}},
                             {{"name", "dover"}, {"result", "would convert"}}}}};
    EXPECT_EQ(Json::parse(named.out), expected);
    // A skipped track is no failure, so a run with nothing but skips and successes exits with 0.
    EXPECT_EQ(named.status, 0);
    EXPECT_EQ(snapshot(mGame), before);
}

TEST_F(CorvaneProgramTest, convertJsonIsOneObjectInTheDocumentedShape)
{
    // One track for each outcome, in the order given. A skip explains itself under "reason" and a
    // failure under "error", while a success has neither key.
    const ProgramRun result = run({"convert", "--json", "--game", "nr3", "--dir", mGame, "Bristol", "atlanta", "charlotte"});
    const Json expected = {{"format", 1},
                           {"game", "nr3"},
                           {"directory", mGame},
                           {"results",
                            {{{"name", "Bristol"}, {"result", "converted"}},
                             {{"name", "atlanta"}, {"result", "skipped"}, {"reason", "already conforms"}},
                             {{"name", "charlotte"}, {"result", "failed"}, {"error", SampleGame::kDamagedError}}}}};
    EXPECT_EQ(Json::parse(result.out), expected);
    EXPECT_EQ(result.err, "") << "no progress line with --json, nor when standard error is a file";
    EXPECT_EQ(result.status, 1);
}

TEST_F(CorvaneProgramTest, trackWhoseConversionFailsIsLeftAsItWasWhileOthersAreConverted)
{
    // Everything checks out but the last texture, whose data section is one
    // byte short of its rows.
    SampleGame sample(referenceColours(ReferencePalette::nascarRacing3()));
    DatBuilder archive = sample.unconvertedArchive("eldora", 9);
    // The level of 4 rows of 4 needs 16 bytes and gets 15. The archive can still be opened and its
    // palette judged, and the fault shows when the texture is converted.
    mipbytes::Level level = mipbytes::level(4, 4, 4, std::vector<unsigned char>(15, 7));
    // Added last, so the members before it have been dealt with by the time the conversion fails.
    // An unchanged track then shows that no partial result reached the disk.
    archive.add("BROKEN.MIP", mipbytes::mip(1, {level}));
    const std::string trackDirectory = joinPath(joinPath(mGame, "tracks"), "eldora");
    fs::create_directories(trackDirectory);
    archive.writeTo(joinPath(trackDirectory, "eldora.dat"));
    const auto before = snapshot(mGame);

    // The failing track comes first, so the conversion of dover shows that the run goes on after
    // it.
    const ProgramRun result = run({"convert", "--game", "nr3", "--dir", mGame, "eldora", "dover"});
    EXPECT_EQ(linesOf(result.out), (Lines{"failed eldora: A programming assumption was invalid: Data incorrect size", "converted dover"}));
    EXPECT_EQ(result.status, 1);
    const auto after = snapshot(mGame);
    // The comparison takes in the names of the files too, so a new file left behind in the folder
    // would also be noticed.
    EXPECT_EQ(trackFiles(after, "eldora"), trackFiles(before, "eldora"));
    EXPECT_NE(trackFiles(after, "dover"), trackFiles(before, "dover"));
}

TEST_F(CorvaneProgramTest, usageErrorsExitWithTwoAndOneMessage)
{
    struct Case {
        Lines arguments;
        std::string message;
    };
    // The messages stand without the "corvane: " prefix and the line break, which the loop adds.
    // The two unknown games show that names are matched with case: "NR3" is refused although "nr3"
    // exists. The last case has an option with its value missing.
    const Case cases[] = {
        {{}, "A subcommand is required"},
        {{"frobnicate", "--all"}, "unknown command 'frobnicate' (choose games, list, convert, restore, inspect, export or preview)"},
        {{"list", "--verbose"}, "The following argument was not expected: --verbose"},
        {{"games", "nr3"}, "The following argument was not expected: nr3"},
        {{"list", "--game", "nr4", "--dir", mGame}, "unknown game 'nr4' (choose nr3 or legends)"},
        {{"convert", "--game", "NR3", "--dir", mGame, "--all"}, "unknown game 'NR3' (choose nr3 or legends)"},
        {{"list", "--dir", mGame}, "--dir requires --game"},
        {{"convert", "--dir", mGame, "--all"}, "--game is required"},
        {{"convert", "--game", "nr3", "--dir", mGame}, "convert needs --all or at least one track name"},
        {{"convert", "--game", "nr3", "--dir", mGame, "--all", "dover"}, "--all excludes TRACK"},
        {{"list", "--game"}, "--game: 1 required nr3|legends missing"},
    };
    for (const Case& c : cases) {
        const ProgramRun result = run(c.arguments);
        // The whole of standard error is compared, so a usage text printed after the message would
        // fail the test.
        EXPECT_EQ(result.err, "corvane: " + c.message + "\n") << c.message;
        EXPECT_EQ(result.out, "") << c.message;
        EXPECT_EQ(result.status, 2) << c.message;
    }
}

TEST_F(CorvaneProgramTest, helpAndVersion)
{
    // Help that was asked for goes to standard output with status 0, unlike the error for a
    // missing command. Just some words are looked for, so the wording around them can change
    // freely.
    const ProgramRun help = run({"--help"});
    EXPECT_EQ(help.status, 0);
    for (const char* word : {"games", "list", "convert", "--version"})
        EXPECT_NE(help.out.find(word), std::string::npos) << word;

    for (const char* command : {"games", "list"}) {
        const ProgramRun commandHelp = run({command, "--help"});
        EXPECT_EQ(commandHelp.status, 0);
        EXPECT_NE(commandHelp.out.find("--json"), std::string::npos) << command;
    }

    const ProgramRun convertHelp = run({"convert", "--help"});
    EXPECT_EQ(convertHelp.status, 0);
    for (const char* word : {"--game", "--dir", "--dry-run", "--json", "--all", "TRACK"})
        EXPECT_NE(convertHelp.out.find(word), std::string::npos) << word;

    const ProgramRun version = run({"--version"});
    // The whole output is compared, so this line has to change together with the program's
    // version.
    EXPECT_EQ(linesOf(version.out), Lines{"corvane 1.1.0"});
    EXPECT_EQ(version.status, 0);
}

TEST_F(CorvaneProgramTest, withoutRegistryEntriesNoDirectoryIsKnown)
{
#ifdef _WIN32
    // The runs read this machine's registry (a throw-away one under Wine).
    if (!appPath("NASCAR Racing 3.exe").empty() || !appPath("NASCAR Legends.exe").empty())
        GTEST_SKIP() << "a game is installed here";
#endif
    const ProgramRun games = run({"games"});
    // No directory also means no padding after the names: both lines end with the name of the
    // game.
    EXPECT_EQ(linesOf(games.out), (Lines{"nr3      NASCAR Racing 3", "legends  NASCAR Legends"}));
    EXPECT_EQ(games.status, 0);

    const ProgramRun json = run({"games", "--json"});
    // In the JSON form an unknown directory is an empty string, not a missing key, so a script can
    // read the key for each game.
    const Json expected = {{"format", 1},
                           {"games",
                            {{{"game", "nr3"}, {"name", "NASCAR Racing 3"}, {"directory", ""}},
                             {{"game", "legends"}, {"name", "NASCAR Legends"}, {"directory", ""}}}}};
    EXPECT_EQ(Json::parse(json.out), expected);

    // With a game named the message names it in full. A plain list has no game to name, so it asks
    // for both options.
    const std::pair<Lines, std::string> cases[] = {
        {{"list", "--game", "nr3"}, "no directory known for NASCAR Racing 3; pass --dir GAMEDIR"},
        {{"convert", "--game", "legends", "--all"}, "no directory known for NASCAR Legends; pass --dir GAMEDIR"},
        {{"list"}, "no game directory known; pass --game and --dir GAMEDIR"},
    };
    for (const auto& [arguments, message] : cases) {
        // Status 2 marks these as calls to be corrected by the user, as opposed to the 1 for a
        // game or track in trouble.
        const ProgramRun result = run(arguments);
        EXPECT_EQ(result.err, "corvane: " + message + "\n");
        EXPECT_EQ(result.status, 2);
    }
}

#ifdef _WIN32
TEST_F(CorvaneProgramTest, namesOutsideTheCodePageListConvertAndRestoreAsUtf8)
{
    // The test's locale is pinned to one whose code page is Western European:
    // "Mönch" has bytes there ("M\xf6nch"), "東京" and "Ελλάδα" have none.
    ASSERT_EQ(utf8FromCodePage("M\xf6nch"), "Mönch");
    // The directory of the game has a name outside the code page as well, so the value of --dir is
    // tested along with the track names.
    const std::string game = mRoot.pathOf("Ελλάδα 東京");
    // On Windows a path built from a narrow string is read in the code page, which has no bytes
    // for these names. They go through systemPath wherever the test hands them to std::filesystem.
    fs::rename(systemPath(mGame), systemPath(game));
    const std::string tracks = joinPath(game, "tracks");
    fs::remove_all(systemPath(joinPath(tracks, SampleGame::kDamaged)));
    const SampleGame sample(referenceColours(ReferencePalette::nascarRacing3()));
    // Created in an order that differs from the list's, so the order expected below comes from the
    // program's sorting.
    for (const std::string name : {"東京", "Mönch", "Ελλάδα"}) {
        fs::create_directories(systemPath(joinPath(tracks, name)));
        sample.unconvertedArchive(name, 3).writeTo(joinPath(joinPath(tracks, name), name + ".dat"));
    }

    const ProgramRun listed = run({"list", "--game", "nr3", "--dir", game});
    // Mönch follows dover because case is ignored. The Greek name comes before the Japanese one,
    // as its characters have the lower code points.
    EXPECT_EQ(linesOf(listed.out), (Lines{"OK           atlanta", "Unconverted  Bristol", "Unconverted  dover",
                                          "Unconverted  Mönch", "Unconverted  Ελλάδα", "Unconverted  東京"}));
    EXPECT_EQ(listed.err, "");
    EXPECT_EQ(listed.status, 0);
    const ProgramRun json = run({"list", "--json", "--game", "nr3", "--dir", game});
    const Json listedGame = Json::parse(json.out)["games"][0];
    EXPECT_EQ(listedGame["directory"], game);
    // The raw bytes are added just for names that are not UTF-8, and the program gives these names
    // out as UTF-8.
    EXPECT_FALSE(listedGame.contains("directoryBytes"));
    ASSERT_EQ(listedGame["tracks"].size(), 6u) << json.out;
    // Comparing the whole text of the entry also shows that there is no "nameBytes" key in it.
    EXPECT_EQ(listedGame["tracks"][3].dump(), "{\"name\":\"Mönch\",\"status\":\"unconverted\"}");
    EXPECT_EQ(listedGame["tracks"][4].dump(), "{\"name\":\"Ελλάδα\",\"status\":\"unconverted\"}");
    EXPECT_EQ(listedGame["tracks"][5].dump(), "{\"name\":\"東京\",\"status\":\"unconverted\"}");

    // The names are given in another order than the list's, and the results must follow it. The
    // backups are needed for the restore further down.
    const ProgramRun converted = run({"convert", "--json", "--backup", "--game", "nr3", "--dir", game, "東京", "Mönch", "Ελλάδα"});
    EXPECT_EQ(Json::parse(converted.out)["results"].dump(),
              "[{\"name\":\"東京\",\"result\":\"converted\"},{\"name\":\"Mönch\",\"result\":\"converted\"},"
              "{\"name\":\"Ελλάδα\",\"result\":\"converted\"}]") << converted.err;
    EXPECT_TRUE(fs::exists(systemPath(joinPath(joinPath(tracks, "東京"), "東京.dat.orig"))));
    // The three conforming tracks with backups carry a note after the name, which atlanta,
    // converted by no one here, does not have.
    EXPECT_EQ(linesOf(run({"list", "--game", "nr3", "--dir", game}).out),
              (Lines{"OK           atlanta", "Unconverted  Bristol", "Unconverted  dover", "OK           Mönch  (backup kept)",
                     "OK           Ελλάδα  (backup kept)", "OK           東京  (backup kept)"}));

    // Mönch is left out and stays converted. The two others come back in the order of the
    // arguments.
    const ProgramRun restored = run({"restore", "--game", "nr3", "--dir", game, "Ελλάδα", "東京"});
    EXPECT_EQ(linesOf(restored.out), (Lines{"restored Ελλάδα", "restored 東京"})) << restored.err;
    EXPECT_EQ(restored.status, 0);
    // A name without a folder is still repeated in full in the message, though the code page has
    // no bytes for it.
    EXPECT_EQ(run({"convert", "--game", "nr3", "--dir", game, "Παρίσι"}).out, "failed Παρίσι: no such track\n");
}
#endif

#ifndef _WIN32
TEST_F(CorvaneProgramTest, oneTrackUnderTwoNamesIsConvertedOnce)
{
    // alias is a symlinked folder of Bristol, its archive a link to Bristol's.
    const std::string tracks = joinPath(mGame, "tracks");
    // The target is relative and is resolved from the tracks folder, where the link stands.
    fs::create_directory_symlink(SampleGame::kUnconverted, joinPath(tracks, "alias"));
    // A track's archive carries the name of its folder, so the folder reached as "alias" needs an
    // alias.dat. The link stands in Bristol's own folder, because the two folders are one.
    fs::create_symlink("Bristol.dat", joinPath(joinPath(tracks, SampleGame::kUnconverted), "alias.dat"));
    // The alias comes first in list order and is converted through the link. Bristol was
    // unconverted when --all chose its tracks but conforms when its turn comes, hence a "skipped"
    // line that --all does not give for a track conforming from the start.
    const ProgramRun result = run({"convert", "--game", "nr3", "--dir", mGame, "--all"});
    EXPECT_EQ(linesOf(result.out), (Lines{"converted alias", "skipped Bristol: already conforms",
        std::string("failed ") + kDamagedLine, "converted dover"}));
    // The new archive has to go to the file behind the link. Replacing the link itself would split
    // the track into two different archives.
    EXPECT_TRUE(fs::is_symlink(joinPath(joinPath(tracks, SampleGame::kUnconverted), "alias.dat")));

    // Byte for byte what converting Bristol alone makes.
    const std::string reference = mRoot.pathOf("reference");
    SampleGame(referenceColours(ReferencePalette::nascarRacing3())).write(reference);
    run({"convert", "--game", "nr3", "--dir", reference, "Bristol"});
    std::map<std::string, Bytes> converted = trackFiles(snapshot(mGame), "Bristol");
    // The reference game has no such link, so its entry goes before the comparison. The files that
    // remain must be equal.
    converted.erase("tracks/Bristol/alias.dat");
    EXPECT_EQ(converted, trackFiles(snapshot(reference), "Bristol"));
}

TEST_F(CorvaneProgramTest, aWriteThatCannotHappenFailsWithTheSystemsReasonAndChangesNothing)
{
    const std::map<std::string, Bytes> before = snapshot(mGame);
    // A limit on the size of files this program's children write: the new archive cannot be written whole.
    struct rlimit old;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    struct rlimit limit = old;
    // Just the soft limit is lowered, to 256 bytes. The hard limit stays as it was, so the process
    // may raise the soft one again afterwards.
    limit.rlim_cur = 256;
    // The default action of this signal ends the process. Ignored signals stay ignored in a
    // program started from here, so there the write fails with an error that can be reported.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    const ProgramRun result = run({"convert", "--game", "nr3", "--dir", mGame, "Bristol"});
    // Put back before the expectations, so the limit covers the one run and not what the test does
    // after it.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previous);
    // The reason after the file name is the system's text for a write past the limit.
    EXPECT_EQ(linesOf(result.out), (Lines{"failed Bristol: Couldn't write file Bristol.dat: File too large"}));
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(snapshot(mGame), before) << "no file changed, no new file left";
}

TEST_F(CorvaneProgramTest, listRemovesTheLeftoversOfAConversionThatNeverCommitted)
{
    const std::string bristol = joinPath(joinPath(mGame, "tracks"), SampleGame::kUnconverted);
    const std::map<std::string, Bytes> before = snapshot(mGame);
    // What a killed conversion leaves: its mark and a new file.
    writeFileBytes(joinPath(bristol, "corvane.pending"), Bytes{});
    writeFileBytes(joinPath(bristol, "Bristol.dat.corvane-new"), Bytes{1, 2, 3});
    // Though list is asked just to show the tracks, it clears up here. Without a commit record the
    // new file was never made valid, so removing it and the mark brings back the state before the
    // conversion.
    const ProgramRun result = run({"list", "--game", "nr3", "--dir", mGame});
    EXPECT_EQ(linesOf(result.out)[1], "Unconverted  Bristol");
    EXPECT_EQ(snapshot(mGame), before);
}

TEST_F(CorvaneProgramTest, aTrackBeingConvertedElsewhereIsListedBusyWhileTheRestIsListed)
{
    const std::string bristol = joinPath(joinPath(mGame, "tracks"), SampleGame::kUnconverted);
    // Another program's conversion in progress: its lock, its mark, a new file.
    const TrackLock conversion(bristol, TrackLock::Wait::Never);
    writeFileBytes(joinPath(bristol, "corvane.pending"), Bytes{});
    writeFileBytes(joinPath(bristol, "Bristol.dat.corvane-new"), Bytes{1, 2, 3});
    // The files are the same as in the test before, where list removed them. Here the lock is held
    // until the test ends, so they belong to a conversion still going on and must stay.
    const ProgramRun result = run({"list", "--game", "nr3", "--dir", mGame});
    EXPECT_EQ(linesOf(result.out), (Lines{"OK           atlanta", "Error        Bristol: being converted by another program",
                                       std::string("Error        ") + kDamagedLine, "Unconverted  dover"}));
    // Removing this file would take away the result that the other program is about to put in
    // place.
    EXPECT_EQ(readFileBytes(joinPath(bristol, "Bristol.dat.corvane-new")), (Bytes{1, 2, 3}));
}

TEST_F(CorvaneProgramTest, aRecordOfANewerCorvaneIsLeftAloneAndNamed)
{
    const std::string bristol = joinPath(joinPath(mGame, "tracks"), SampleGame::kUnconverted);
    // The mark alone would let list clear up as after a killed conversion. The record written next
    // to it is what has to hold the program back.
    writeFileBytes(joinPath(bristol, "corvane.pending"), Bytes{});
    // The 3 in the first line is the format this program does not know. The rest of the text is
    // not acted on, and the record stays as it is.
    const std::string record = "corvane commit 3\nconvert\nfiles 0\nend\n";
    writeFileBytes(joinPath(bristol, "corvane.commit"), Bytes(record.begin(), record.end()));
    const std::map<std::string, Bytes> before = snapshot(mGame);
    const ProgramRun listed = run({"list", "--game", "nr3", "--dir", mGame});
    EXPECT_EQ(linesOf(listed.out)[1], "Error        Bristol: commit record written by a newer Corvane");
    // Convert refuses too: work on top of a commit it cannot read might destroy what is needed to
    // finish or undo that commit.
    const ProgramRun converted = run({"convert", "--game", "nr3", "--dir", mGame, "Bristol"});
    EXPECT_EQ(linesOf(converted.out), (Lines{"failed Bristol: commit record written by a newer Corvane"}));
    EXPECT_EQ(converted.status, 1);
    EXPECT_EQ(snapshot(mGame), before);
}

TEST_F(CorvaneProgramTest, nameThatIsNotUtf8IsListedLosslesslyAndConvertsByItsBytes)
{
    // Bytes a file system took as they came: no UTF-8 at all.
    const std::string name = "t\xff\xfe";
    const std::string trackDirectory = joinPath(joinPath(mGame, "tracks"), name);
    fs::create_directories(trackDirectory);
    // The archive's name has the same bytes as the folder, since a track is recognised by an
    // archive named after it.
    SampleGame(referenceColours(ReferencePalette::nascarRacing3())).unconvertedArchive(name, 3).writeTo(joinPath(trackDirectory, name + ".dat"));

    const ProgramRun text = run({"list", "--game", "nr3", "--dir", mGame});
    // Four tracks of the sample and this one. The assertion guards the access to the fifth line.
    ASSERT_EQ(linesOf(text.out).size(), 5u) << text.err;
    // The text output passes the bytes through unchanged, so the line itself is not UTF-8 either.
    EXPECT_EQ(linesOf(text.out)[4], "Unconverted  t\xff\xfe");

    const ProgramRun listed = run({"list", "--json", "--game", "nr3", "--dir", mGame});
    const Json tracks = Json::parse(listed.out)["games"][0]["tracks"];
    ASSERT_EQ(tracks.size(), 5u) << listed.err;
    // JSON text has to be UTF-8, so each of the two bad bytes is shown as U+FFFD, the bytes EF BF
    // BD. The name alone could not be turned back; nameBytes keeps it exactly: 116 is 't', then
    // 255 and 254.
    EXPECT_EQ(tracks[4].dump(), "{\"name\":\"t\xef\xbf\xbd\xef\xbf\xbd\",\"nameBytes\":[116,255,254],\"status\":\"unconverted\"}");
    EXPECT_EQ(listed.err, "");

    // A script hands back the bytes it was given.
    std::string bytes;
    // Each number from 0 to 255 becomes one byte again, so 255 gives back 0xFF.
    for (const Json& byte : tracks[4]["nameBytes"])
        bytes += char(byte.get<int>());
    const ProgramRun converted = run({"convert", "--json", "--game", "nr3", "--dir", mGame, bytes});
    // The result carries the same pair of keys as the list, so a script can match the two by the
    // bytes.
    EXPECT_EQ(Json::parse(converted.out)["results"].dump(),
              "[{\"name\":\"t\xef\xbf\xbd\xef\xbf\xbd\",\"nameBytes\":[116,255,254],\"result\":\"converted\"}]") << converted.err;
    EXPECT_EQ(converted.status, 0);
    const ProgramRun after = run({"list", "--game", "nr3", "--dir", mGame});
    ASSERT_EQ(linesOf(after.out).size(), 5u);
    EXPECT_EQ(linesOf(after.out)[4], "OK           t\xff\xfe");
}

TEST_F(CorvaneProgramTest, directoryThatIsNotUtf8IsKeptLosslesslyAndValidUtf8IsLeftAlone)
{
    // A name from a Windows code page: é as the single byte 0xE9.
    const std::string game = mRoot.pathOf("caf\xe9");
    fs::rename(mGame, game);
    fs::remove_all(joinPath(joinPath(game, "tracks"), SampleGame::kDamaged));
    Json expected = Json::array();
    // The unsigned type matters: where plain char is signed, 0xE9 would come out as -23 and not as
    // 233.
    for (unsigned char c : game)
        expected.push_back(c);
    const ProgramRun listed = run({"list", "--json", "--game", "nr3", "--dir", game});
    const Json listedGame = Json::parse(listed.out)["games"][0];
    // The bytes are those of the whole path, not just of the component that is not UTF-8.
    EXPECT_EQ(listedGame["directoryBytes"], expected);
    EXPECT_EQ(listedGame["directory"], mRoot.pathOf("caf\xef\xbf\xbd"));
    // The document of convert has its directory at the top level, not inside a list of games, and
    // follows the same rule there.
    const ProgramRun converted = run({"convert", "--json", "--game", "nr3", "--dir", game, "--dry-run", "--all"});
    EXPECT_EQ(Json::parse(converted.out)["directoryBytes"], expected);
    EXPECT_EQ(converted.status, 0);

    // Valid UTF-8, "é" as two bytes, needs no bytes beside it.
    const std::string utf8 = mRoot.pathOf("caf\xc3\xa9");
    fs::rename(game, utf8);
    const Json plain = Json::parse(run({"list", "--json", "--game", "nr3", "--dir", utf8}).out)["games"][0];
    EXPECT_EQ(plain["directory"], utf8);
    EXPECT_FALSE(plain.contains("directoryBytes"));
}

TEST_F(CorvaneProgramTest, backslashIsPartOfANameOfTrackAndOfGameDirectory)
{
    // Only '/' separates here: "a\b" is one folder, its archive "a\b.dat".
    const std::string game = mRoot.pathOf("my\\games");
    // With the backslash in the directory as well, each path below it would go wrong if the
    // program split names at that character.
    fs::rename(mGame, game);
    fs::remove_all(joinPath(joinPath(game, "tracks"), SampleGame::kDamaged));
    const std::string name = "a\\b";
    const std::string trackDirectory = joinPath(joinPath(game, "tracks"), name);
    fs::create_directories(trackDirectory);
    SampleGame(referenceColours(ReferencePalette::nascarRacing3())).unconvertedArchive(name, 3).writeTo(joinPath(trackDirectory, name + ".dat"));

    const ProgramRun listed = run({"list", "--game", "nr3", "--dir", game});
    // The new track sorts before atlanta, because the backslash (0x5C) is lower than 't' (0x74).
    EXPECT_EQ(linesOf(listed.out), (Lines{"Unconverted  a\\b", "OK           atlanta", "Unconverted  Bristol", "Unconverted  dover"}));
    EXPECT_EQ(listed.err, "");
    EXPECT_EQ(listed.status, 0);

    const ProgramRun converted = run({"convert", "--backup", "--game", "nr3", "--dir", game, name, "Bristol"});
    EXPECT_EQ(linesOf(converted.out), (Lines{"converted a\\b", "converted Bristol"})) << converted.err;
    // The backup takes the full name of the archive plus ".orig", so the backslash has to survive
    // here too.
    EXPECT_TRUE(fs::exists(joinPath(trackDirectory, name + ".dat.orig")));
    const ProgramRun after = run({"list", "--json", "--game", "nr3", "--dir", game});
    const Json track = Json::parse(after.out)["games"][0]["tracks"][0];
    // JSON doubles the backslash, and the C++ literal doubles each of those again, so four stand
    // here for one in the name. The "backup" key comes from the run with --backup; entries without
    // a backup do not have it.
    EXPECT_EQ(track.dump(), "{\"name\":\"a\\\\b\",\"status\":\"ok\",\"backup\":true}");
    EXPECT_EQ(Json::parse(after.out)["games"][0]["directory"], game);

    const ProgramRun restored = run({"restore", "--game", "nr3", "--dir", game, name});
    EXPECT_EQ(restored.out, "restored a\\b\n") << restored.err;
    EXPECT_EQ(restored.status, 0);
    // A name that is a path under the folder is still no track.
    fs::create_directories(joinPath(trackDirectory, "c"));
    const ProgramRun nested = run({"convert", "--game", "nr3", "--dir", game, "a\\b/c"});
    EXPECT_EQ(nested.out, "failed a\\b/c: no such track\n");
}

TEST_F(CorvaneProgramTest, tracksFolderThatCannotBeListedIsAnErrorNotAnEmptyGame)
{
    // A privileged user can read a folder whatever its permissions say, so the test needs a user
    // for whom they are enforced.
    if (!unprivilegedWritesAreChecked())
        CORVANE_CANNOT_SET_UP("permissions are not enforced here");
    const std::string tracks = joinPath(mGame, "tracks");
    // The whole tree is handed over, so the runs can reach everything in it except what the loop
    // below closes.
    giveToUnprivilegedUser(mRoot.path());
    struct Restore {
        std::string path;
        // Puts the access back at the end of the test, also after a failed assertion. It runs
        // before the fixture removes the temporary directory, which has to read this folder to
        // empty it.
        ~Restore() { fs::permissions(path, fs::perms::owner_all); }
    } restore{tracks};
    const std::string message = "corvane: cannot read tracks folder " + tracks + ": Permission denied\n";
    // Nothing at all, and search without reading.
    for (const fs::perms mode : {fs::perms::none, fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec}) {
        // With search permission alone a file whose name is known could still be opened, but the
        // names cannot be listed. The program must therefore not take a folder it can enter for
        // one it can read.
        fs::permissions(tracks, mode);
        for (const Lines& arguments : {Lines{"list", "--game", "nr3", "--dir", mGame},
                                       Lines{"convert", "--all", "--game", "nr3", "--dir", mGame},
                                       Lines{"list", "--json", "--game", "nr3", "--dir", mGame}}) {
            // The run takes place as the other user and gives back a single string, so status and
            // message are joined in it. The expectation is checked outside.
            const std::string seen = runUnprivileged([&] {
                const ProgramRun result = runCorvane(arguments);
                return std::to_string(result.status) + " " + result.err;
            });
            EXPECT_EQ(seen, "1 " + message) << arguments[1] << " " << int(mode);
        }
        // Standard output is looked at in runs of its own: the text form stays empty, while the
        // JSON form below still gives a whole document that names the error.
        const std::string text = runUnprivileged([&] { return runCorvane({"list", "--game", "nr3", "--dir", mGame}).out; });
        EXPECT_EQ(text, "") << int(mode);
        const std::string json = runUnprivileged([&] { return runCorvane({"list", "--json", "--game", "nr3", "--dir", mGame}).out; });
        const Json expected = {{"format", 1},
                               {"games",
                                {{{"game", "nr3"},
                                  {"directory", mGame},
                                  {"error", "cannot read tracks folder " + tracks + ": Permission denied"},
                                  {"tracks", Json::array()}}}}};
        // An empty list of tracks by itself would look like a game without tracks. The error
        // beside it tells the two apart.
        EXPECT_EQ(Json::parse(json), expected) << int(mode);
    }
}

TEST(CorvaneOutputTest, resultsThatCannotBeWrittenAreNoSuccess)
{
    // Writing to this device fails as if the disk were full. It belongs to Linux and is missing on
    // some other systems.
    if (!fs::exists("/dev/full"))
        CORVANE_CANNOT_SET_UP("no /dev/full here");
    const TemporaryDirectory directory;
    const std::string err = directory.pathOf("err");
    // The prefix does not exist, so the output does not depend on a registry of the user who runs
    // the test. The message goes to a file, because standard output cannot take it.
    const std::string command =
        "WINEPREFIX=/nonexistent '" + std::string(CORVANE_PROGRAM) + "' games >/dev/full 2>'" + err + "'";
    // The value is a wait status, not the exit code: the macros below first check that the program
    // ended by itself and then take the code out.
    const int result = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(result));
    // The command itself succeeded, so a plain 0 would tell a script that it has the whole result.
    // A short text may wait in a buffer, in which case the failure shows no earlier than when it
    // is flushed.
    EXPECT_EQ(WEXITSTATUS(result), 1);
    const Bytes text = readFileBytes(err);
    EXPECT_EQ(std::string(text.begin(), text.end()), "corvane: cannot write standard output\n");
}

/// A Wine prefix whose registry knows both games: NASCAR Racing 3 in the
/// 32-bit view, NASCAR Legends in the native one, both on drive Z:.
class CorvaneRegistryTest : public CorvaneProgramTest {
protected:
    // The base class has already written the game of Racing 3. The Legends sample is built on the
    // Legends palette, so its atlanta conforms when it is judged as that game.
    CorvaneRegistryTest() : mLegends(mRoot.pathOf("legends"))
    {
        SampleGame(referenceColours(ReferencePalette::nascarLegends())).write(mLegends);
        const std::string prefix = mRoot.makeDirectory("wine");
        fs::create_directories(joinPath(prefix, "dosdevices"));
        // Drive Z: is the root of the file system, so "Z:\tmp\legends" is the same place as
        // "/tmp/legends".
        fs::create_directory_symlink("/", joinPath(joinPath(prefix, "dosdevices"), "z:"));
        // Backslashes are doubled inside a registry file, and again in the C++ literal. "/tmp/nr3"
        // is therefore written to the file as "Z:\\tmp\\nr3".
        const auto windowsPath = [](std::string path) {
            std::string escaped = "Z:";
            for (char c : path)
                escaped += c == '/' ? std::string("\\\\") : std::string(1, c);
            return escaped;
        };
        const std::string keys = "Microsoft\\\\Windows\\\\CurrentVersion\\\\App Paths\\\\";
        // Each section gives one program its "Path" value. The two differ in Wow6432Node, so a
        // lookup in just one of the views would miss a game.
        const std::string reg = "WINE REGISTRY Version 2\n\n[Software\\\\Wow6432Node\\\\" + keys + "NASCAR Racing 3.exe] 1\n\"Path\"=\"" +
                                windowsPath(mGame) + "\"\n\n[Software\\\\" + keys + "NASCAR Legends.exe] 1\n\"Path\"=\"" +
                                windowsPath(mLegends) + "\"\n";
        // Wine keeps the keys that are common to all users in system.reg, directly in the prefix.
        writeFileBytes(joinPath(prefix, "system.reg"), Bytes(reg.begin(), reg.end()));
        mEnvironment = {{"WINEPREFIX", prefix}};
    }

    // Hides the run of the base class, so each command of these tests sees the registry made
    // above.
    ProgramRun run(std::vector<std::string> arguments) { return runCorvane(arguments, mEnvironment); }

    std::string mLegends;
    std::vector<std::pair<std::string, std::string>> mEnvironment;
};

TEST_F(CorvaneRegistryTest, gamesShowsTheDirectoriesOfTheRegistry)
{
    const ProgramRun games = run({"games"});
    // The registry holds Windows paths, and the program shows them as paths of this system, equal
    // to the ones the fixture made. The directories start in the same column, as the shorter name
    // gets one more space.
    EXPECT_EQ(linesOf(games.out), (Lines{"nr3      NASCAR Racing 3  " + mGame, "legends  NASCAR Legends   " + mLegends}));
    const ProgramRun json = run({"games", "--json"});
    EXPECT_EQ(Json::parse(json.out)["games"][1]["directory"], mLegends);
}

TEST_F(CorvaneRegistryTest, listWithoutGameShowsEveryKnownGameUnderItsName)
{
    // Each game starts with a line of its short name and directory, and an empty line separates
    // the two. With --game, as in the tests before, there is no such heading.
    const ProgramRun result = run({"list"});
    const std::string damaged = std::string("Error        ") + kDamagedLine;
    EXPECT_EQ(linesOf(result.out), (Lines{"nr3: " + mGame, "OK           atlanta", "Unconverted  Bristol", damaged, "Unconverted  dover", "",
                                          "legends: " + mLegends, "OK           atlanta", "Unconverted  Bristol", damaged,
                                          "Unconverted  dover"}));
    EXPECT_EQ(result.status, 1);

    const Json json = Json::parse(run({"list", "--json"}).out);
    // Guards the two indexed reads that follow.
    ASSERT_EQ(json["games"].size(), 2u);
    EXPECT_EQ(json["games"][0]["game"], "nr3");
    EXPECT_EQ(json["games"][1]["directory"], mLegends);
}

TEST_F(CorvaneRegistryTest, commandsUseTheRegistryWhenNoDirectoryIsGiven)
{
    // Dover exists in both games. Converting it in Legends must leave the one in Racing 3
    // unconverted, which shows that each game gets its own directory from the registry.
    const ProgramRun converted = run({"convert", "--game", "legends", "dover"});
    EXPECT_EQ(linesOf(converted.out), Lines{"converted dover"});
    EXPECT_EQ(linesOf(run({"list", "--game", "legends"}).out).back(), "OK           dover");
    EXPECT_EQ(linesOf(run({"list", "--game", "nr3"}).out).back(), "Unconverted  dover");
}

TEST_F(CorvaneRegistryTest, listWithoutGameSkipsUnknownGamesAndNamesMissingTracksFolders)
{
    fs::remove_all(joinPath(mLegends, "tracks"));
    // With the damaged track removed, the status 1 can come from the missing folder alone.
    fs::remove_all(joinPath(joinPath(mGame, "tracks"), SampleGame::kDamaged));
    const ProgramRun result = run({"list"});
    // Legends has no heading here, as its error goes to standard error. The other game is listed
    // in full before or after it.
    EXPECT_EQ(linesOf(result.out), (Lines{"nr3: " + mGame, "OK           atlanta", "Unconverted  Bristol", "Unconverted  dover"}));
    EXPECT_EQ(result.err, "corvane: no tracks folder in " + mLegends + "\n");
    EXPECT_EQ(result.status, 1);

    const ProgramRun json = run({"list", "--json"});
    const Json games = Json::parse(json.out)["games"];
    ASSERT_EQ(games.size(), 2u) << json.out;
    EXPECT_EQ(games[0]["tracks"].size(), 3u);
    // The JSON form keeps the game that the text form leaves out, with the error and an empty
    // list, so a script finds each known game in the document.
    EXPECT_EQ(games[1], (Json{{"game", "legends"}, {"directory", mLegends}, {"error", "no tracks folder"}, {"tracks", Json::array()}}));
    EXPECT_EQ(json.status, 1);
}

TEST_F(CorvaneRegistryTest, listWithoutGameNamesAnUnreadableTracksFolderAndListsTheOtherGame)
{
    if (!unprivilegedWritesAreChecked())
        CORVANE_CANNOT_SET_UP("permissions are not enforced here");
    // Takes away the other cause of status 1, so that the unreadable folder has to account for it.
    fs::remove_all(joinPath(joinPath(mGame, "tracks"), SampleGame::kDamaged));
    const std::string tracks = joinPath(mLegends, "tracks");
    giveToUnprivilegedUser(mRoot.path());
    struct Restore {
        std::string path;
        ~Restore() { fs::permissions(path, fs::perms::owner_all); }
    } restore{tracks};
    // Comes after the tree was handed over and the guard was set up, so the folder is opened again
    // however the test ends.
    fs::permissions(tracks, fs::perms::none);
    // The output comes before the error text in the joined string, whatever order the program
    // wrote them in. That keeps the comparison fixed.
    const std::string seen = runUnprivileged([&] {
        const ProgramRun result = run({"list"});
        return std::to_string(result.status) + "\n" + result.out + result.err;
    });
    EXPECT_EQ(seen, "1\nnr3: " + mGame + "\nOK           atlanta\nUnconverted  Bristol\nUnconverted  dover\n" +
                        "corvane: cannot read tracks folder " + tracks + ": Permission denied\n");
    // A second run as the same user, since --json changes what is written. Racing 3 must be
    // complete with its three tracks, and Legends carries the reason for its empty list.
    const Json games = Json::parse(runUnprivileged([&] { return run({"list", "--json"}).out; }))["games"];
    ASSERT_EQ(games.size(), 2u);
    EXPECT_EQ(games[0]["tracks"].size(), 3u);
    EXPECT_EQ(games[1], (Json{{"game", "legends"},
                              {"directory", mLegends},
                              {"error", "cannot read tracks folder " + tracks + ": Permission denied"},
                              {"tracks", Json::array()}}));
}
#endif

} // namespace
