/*
 * Drives the restore command, with convert, list and inspect around it, against a sample game
 * written afresh for each test, and compares output, exit status and the files on disk. Tests
 * convert with --backup first, so that there is something to restore, and several compare a later
 * snapshot of the game with an earlier one. Restored and skipped tracks leave the status at 0, a
 * failed track or a missing tracks folder makes it 1, and a usage error makes it 2.
 */
#include "app/remap/ReferencePalette.h"
#include "platform/PathSeparator.h"
#include "platform/TrackLock.h"
#include "tests/cli/CommandRun.h"
#include "tests/fixtures/Bytes.h"
#include "tests/fixtures/ReferenceColours.h"
#include "tests/fixtures/SampleGame.h"
#include "tests/fixtures/Snapshot.h"
#include "tests/fixtures/TemporaryDirectory.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

namespace {

using nlohmann::json;

// The line for the sample game's damaged track, which is expected from any conversion of all
// tracks.
const std::string kDamaged = std::string("failed charlotte: ") + SampleGame::kDamagedError + "\n";

// Gives each test a game of its own. mRoot has to be declared before mGame, whose initializer asks
// it for a path.
class RestoreCommandTest : public testing::Test {
protected:
    RestoreCommandTest() : mGame(mRoot.pathOf("nr3"))
    {
        SampleGame(referenceColours(ReferencePalette::nascarRacing3())).write(mGame);
    }

    CommandRun run(std::vector<std::string> arguments)
    {
        // The options go in behind the command word, so {"restore", "--all"} becomes restore
        // --game nr3 --dir, the game's path, --all. The list must hold at least the command, or
        // begin() + 1 would lie past its end.
        arguments.insert(arguments.begin() + 1, {"--game", "nr3", "--dir", mGame});
        return runCommand(arguments);
    }

    std::string trackFile(const std::string& track, const std::string& name) const
    {
        return joinPath(joinPath(joinPath(mGame, "tracks"), track), name);
    }

    TemporaryDirectory mRoot;
    std::string mGame;
};

TEST_F(RestoreCommandTest, convertWithBackupThenRestoreAllGivesBackTheGameByteForByte)
{
    const auto before = snapshot(mGame);
    const CommandRun convert = run({"convert", "--backup", "--all"});
    // The failure of charlotte does not stop the run: dover, which comes after it, is still
    // converted, and the status of 1 carries the failure.
    EXPECT_EQ(convert.out, "converted Bristol\n" + kDamaged + "converted dover\n");
    EXPECT_EQ(convert.status, 1);
    // The backup lies beside the archive with .orig added to its name and holds the bytes from
    // before the conversion.
    EXPECT_EQ(readFileBytes(trackFile("Bristol", "Bristol.dat.orig")), before.at("tracks/Bristol/Bristol.dat"));

    const CommandRun list = run({"list"});
    EXPECT_EQ(list.out, std::string("OK           atlanta\n"
                                    "OK           Bristol  (backup kept)\n"
                                    "Error        charlotte: ") + SampleGame::kDamagedError + "\n"
                                    "OK           dover  (backup kept)\n");

    const CommandRun restore = run({"restore", "--all"});
    // With --all, tracks without a backup are passed over in silence; a track given by name gets a
    // "skipped" line instead.
    EXPECT_EQ(restore.out, "restored Bristol\nrestored dover\n");
    EXPECT_EQ(restore.err, "");
    EXPECT_EQ(restore.status, 0);
    EXPECT_EQ(snapshot(mGame), before);
    // A second run has nothing to do, since the first one used the backups up.
    EXPECT_EQ(run({"restore", "--all"}).out, "");
}

TEST_F(RestoreCommandTest, namedTracksInTheOrderGiven)
{
    run({"convert", "--backup", "dover"});
    const auto converted = snapshot(mGame);
    // The trailing '/' that a shell's completion leaves is accepted, and the track is reported
    // without it.
    const CommandRun dryRun = run({"restore", "--dry-run", "dover/", "atlanta"});
    EXPECT_EQ(dryRun.out, "would restore dover\nskipped atlanta: no backup\n");
    EXPECT_EQ(dryRun.status, 0);
    // The dry run must leave the backup in place as well, for the real restore below needs it.
    EXPECT_EQ(snapshot(mGame), converted);

    // Results follow the order of the arguments, and the unknown name in the middle does not keep
    // dover from being restored.
    const CommandRun restore = run({"restore", "atlanta", "nowhere", "dover"});
    EXPECT_EQ(restore.out, "skipped atlanta: no backup\nfailed nowhere: no such track\nrestored dover\n");
    EXPECT_EQ(restore.status, 1);
}

TEST_F(RestoreCommandTest, aTrackChangedAfterItsConversionIsRestoredAndSaysSo)
{
    const auto before = snapshot(mGame);
    run({"convert", "--backup", "Bristol"});
    // A track author's fix of one member, dropped in over the converted archive.
    Bytes changed = readFileBytes(trackFile("Bristol", "Bristol.dat"));
    // One flipped bit, with the length unchanged, is enough for the restore to report that it
    // replaced later changes.
    changed.back() ^= 1;
    writeFileBytes(trackFile("Bristol", "Bristol.dat"), changed);
    const CommandRun restore = run({"restore", "Bristol"});
    EXPECT_EQ(restore.out, "restored Bristol (replaced later changes)\n");
    EXPECT_EQ(restore.status, 0);
    EXPECT_EQ(snapshot(mGame), before);
}

TEST_F(RestoreCommandTest, jsonResultsAndMarks)
{
    run({"convert", "--backup", "Bristol", "dover"});
    // A single byte in place of dover's converted archive makes it a track changed after its
    // conversion, hence replacedLaterChanges in the results below.
    writeFileBytes(trackFile("dover", "dover.dat"), Bytes{1});

    const json list = json::parse(run({"list", "--json"}).out);
    const json& tracks = list["games"][0]["tracks"];
    // Whole objects are compared, so a track without a backup must have no "backup" key at all,
    // not one set to false.
    EXPECT_EQ(tracks[0], json::parse(R"({"name": "atlanta", "status": "ok"})"));
    EXPECT_EQ(tracks[1], json::parse(R"({"name": "Bristol", "status": "ok", "backup": true})"));

    // inspect takes a track's folder, so it goes to runCommand directly and not through run, which
    // would add the game options.
    const json inspect = json::parse(runCommand({"inspect", joinPath(joinPath(mGame, "tracks"), "Bristol"), "--json"}).out);
    EXPECT_EQ(inspect["backups"], json::parse(R"(["Bristol.dat.orig"])"));
    const CommandRun text = runCommand({"inspect", joinPath(joinPath(mGame, "tracks"), "Bristol")});
    EXPECT_NE(text.out.find("\nbackup kept: Bristol.dat.orig\n"), std::string::npos) << text.out;
    EXPECT_FALSE(json::parse(runCommand({"inspect", joinPath(joinPath(mGame, "tracks"), "atlanta"), "--json"}).out)
                     .contains("backups"));

    const CommandRun restore = run({"restore", "--json", "atlanta", "Bristol", "dover", "nowhere"});
    EXPECT_EQ(restore.status, 1);
    json expected = json::parse(R"({"format": 1, "game": "nr3", "directory": "", "results": [
        {"name": "atlanta", "result": "skipped", "reason": "no backup"},
        {"name": "Bristol", "result": "restored"},
        {"name": "dover", "result": "restored", "replacedLaterChanges": true},
        {"name": "nowhere", "result": "failed", "error": "no such track"}]})");
    // The directory is known only at run time, so it is filled in after the literal has been
    // parsed.
    expected["directory"] = mGame;
    EXPECT_EQ(json::parse(restore.out), expected);
}

#ifndef _WIN32
TEST_F(RestoreCommandTest, jsonKeepsTheBytesOfNamesThatAreNotUtf8)
{
    // Folder names a file system took as they came: no UTF-8 at all.
    const SampleGame sample(referenceColours(ReferencePalette::nascarRacing3()));
    // The bytes 0xff and 0xfe never occur in UTF-8, and 0xe9 would open a sequence of three bytes
    // that does not follow here.
    for (const std::string name : {"t\xff\xfe", "u\xe9"}) {
        std::filesystem::create_directories(trackFile(name, ""));
        sample.unconvertedArchive(name, 3).writeTo(trackFile(name, name + ".dat"));
    }
    const auto before = snapshot(mGame);
    ASSERT_EQ(run({"convert", "--backup", "t\xff\xfe"}).out, "converted t\xff\xfe\n");

    const CommandRun restore = run({"restore", "--json", "t\xff\xfe", "u\xe9"});
    EXPECT_EQ(restore.err, "");
    EXPECT_EQ(restore.status, 0);
    // ordered_json keeps the keys as they were written, so the text checks their order too. In
    // "name" each invalid byte becomes U+FFFD (ef bf bd), while "nameBytes" keeps the real values:
    // 't' is 116, 0xff is 255 and 0xfe is 254.
    EXPECT_EQ(nlohmann::ordered_json::parse(restore.out)["results"].dump(),
              "[{\"name\":\"t\xef\xbf\xbd\xef\xbf\xbd\",\"nameBytes\":[116,255,254],\"result\":\"restored\"},"
              "{\"name\":\"u\xef\xbf\xbd\",\"nameBytes\":[117,233],\"result\":\"skipped\",\"reason\":\"no backup\"}]");
    EXPECT_EQ(snapshot(mGame), before);
}
#endif

TEST_F(RestoreCommandTest, usageErrors)
{
    const struct {
        // "GAME" holds the place of the game's directory, which is known only at run time; the
        // loop below puts it in.
        std::vector<std::string> arguments;
        const char* message;
    } cases[] = {
        {{"restore", "--game", "nr3", "--dir", "GAME"}, "restore needs --all or at least one track name"},
        {{"restore", "--game", "nr3", "--dir", "GAME", "--all", "dover"}, "--all excludes TRACK"},
        {{"restore", "--dir", "GAME", "--all"}, "--game is required"},
        {{"restore", "--game", "nr4", "--dir", "GAME", "--all"}, "unknown game 'nr4' (choose nr3 or legends)"},
        {{"restore", "--game", "nr3", "--all"}, "no directory known for NASCAR Racing 3; pass --dir GAMEDIR"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> arguments = c.arguments;
        for (std::string& argument : arguments)
            if (argument == "GAME")
                argument = mGame;
        const CommandRun result = runCommand(arguments);
        EXPECT_EQ(result.err, std::string("corvane: ") + c.message + "\n");
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.status, 2) << c.message;
    }
    // The root does exist but has no tracks folder of its own, as the game lies one level down in
    // nr3. The command line is well formed, so the status is 1 and not 2.
    const CommandRun noTracks = runCommand({"restore", "--game", "nr3", "--dir", mRoot.path(), "--all"});
    EXPECT_EQ(noTracks.err, "corvane: no tracks folder in " + mRoot.path() + "\n");
    EXPECT_EQ(noTracks.status, 1);
}

} // namespace
