/*
 * Runs batch conversions over small tracks and checks that each track ends wholly converted or
 * wholly as it was, wherever the batch is broken off. File operations installed for the length of
 * a scope log the calls, change a file midway or end the run at call k. The logged order is the
 * protocol itself: marks, new files, flushes, then commits. The tests that break off first log a
 * whole run to learn which call commits each track, then repeat the run once for each call and let
 * TrackTransaction::recover settle what is left.
 */
#include "app/transaction/ConversionBatch.h"
#include "app/catalogue/SystemReason.h"
#include "app/transaction/TrackTransaction.h"
#include "platform/DirectoryEnumeration.h"
#include "platform/PathSeparator.h"
#include "platform/TrackLock.h"
#include "tests/app/SampleTrackFiles.h"
#include "tests/fixtures/SteppedFileOperations.h"
#include "tests/fixtures/TempGame.h"
#include "tests/fixtures/TrackFolderNames.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#ifndef _WIN32
#include "tests/fixtures/ChildProcess.h"

#include <csignal>

#include <sys/resource.h>
#endif

namespace {

using namespace sampletrack;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

/// Three tracks: "a" and "c" change their archive only (a rename puts it in
/// place), "b" its archive and a loose texture (through a commit record).
const std::vector<std::string> kTracks{"a", "b", "c"};

// The false forms are the files before conversion. stateOf compares with the same builders, so
// what is laid down here and what it expects must stay in step. Only b gets a second file to
// convert, which is why it needs a commit record.
void addTracks(TempGame& game)
{
    for (const std::string& track : kTracks)
        game.addTrack(track, sampleArchive(false));
    game.addLooseFile("b", "fence.mip", fenceMip(false));
}

/// Whether a track holds its files as before the conversion or as after it.
enum class State { Before, After, Other };

// Compares whole files byte for byte. For b both files must agree: a new archive beside an old
// fence.mip is neither Before nor After but Other, the half-converted state a track must not be
// left in.
State stateOf(const TempGame& game, const std::string& track)
{
    const Bytes archive = readFileBytes(game.trackFile(track, track + ".dat"));
    const bool loose = track == "b";
    const Bytes fence = loose ? readFileBytes(game.trackFile(track, "fence.mip")) : Bytes();
    if (archive == sampleArchive(false).bytes() && (!loose || fence == fenceMip(false)))
        return State::Before;
    if (archive == sampleArchive(true).bytes() && (!loose || fence == fenceMip(true)))
        return State::After;
    return State::Other;
}

// The names a folder holds once all is settled, in the order the listing is compared in. A mark, a
// record or a new file left behind would show as an extra name.
std::vector<std::string> originalNames(const std::string& track)
{
    if (track == "b")
        return {"b.dat", "fence.mip"};
    return {track + ".dat"};
}

std::vector<ConversionBatch::Outcome> convertBatch(const TempGame& game)
{
    return ConversionBatch::convert(game.gameDirectory(), kTracks, racing3(), ConvertOptions(), {});
}

/// No stop asked for, as convert --all runs.
constexpr int kNoStop = -1;

/// The batch as a press of the window runs it, a stop asked for once begun
/// tracks have begun (kNoStop: never).
std::vector<ConversionBatch::Outcome> pressBatch(const TempGame& game, int begun)
{
    if (begun == kNoStop)
        return convertBatch(game);
    // Counts the questions, one before each track. With begun 2 the first two answers, 0 >= 2 and
    // 1 >= 2, are no and the third, 2 >= 2, is yes, so a and b begin and c does not.
    int asked = 0;
    ConversionBatch::Observer observer;
    observer.stopping = [&] { return asked++ >= begun; };
    return ConversionBatch::run(game.gameDirectory(), kTracks, racing3(), ConvertOptions(), observer);
}

// Empty text means no error, which holds for a stopped track too. The stored exception has to be
// thrown again, as its message cannot be read through the pointer.
std::string errorOf(const ConversionBatch::Outcome& outcome)
{
    if (!outcome.error)
        return {};
    try {
        std::rethrow_exception(outcome.error);
    } catch (const std::exception& e) {
        return withSystemReason(e);
    }
}

TEST(ConversionBatchTest, theTracksShareEachFlushStep)
{
    TempGame game;
    addTracks(game);
    std::vector<std::string> calls;
    {
        SteppedFileOperations counter;
        const auto outcomes = convertBatch(game);
        calls = counter.log();
        for (const auto& outcome : outcomes)
            EXPECT_EQ(errorOf(outcome), "");
    }
    // The log is compared whole, so it also pins that no commit comes before the last flush; a
    // rename ahead of its data could leave an empty file under the real name after a power cut.
    // For b the record is synced into the folder before the first replace, since recovery needs it
    // to finish b when b.dat is already new and fence.mip still old.
    EXPECT_THAT(calls, ElementsAre(
        // The marks, then their folders flushed.
        "create corvane.pending", "create corvane.pending", "create corvane.pending", "sync a", "sync b", "sync c",
        // The new files, then all flushed.
        "create a.dat.corvane-new", "write a.dat.corvane-new",
        "create b.dat.corvane-new", "write b.dat.corvane-new", "create fence.mip.corvane-new", "write fence.mip.corvane-new",
        "create c.dat.corvane-new", "write c.dat.corvane-new",
        "flush a.dat.corvane-new", "flush b.dat.corvane-new", "flush fence.mip.corvane-new", "flush c.dat.corvane-new",
        // The commits: a rename each, or a record.
        "rename a.dat",
        "create corvane.commit.corvane-new", "write corvane.commit.corvane-new", "flush corvane.commit.corvane-new",
        "rename corvane.commit", "sync b", "replace b.dat", "replace fence.mip", "remove corvane.commit", "remove corvane.pending",
        "sync b",
        "rename c.dat",
        // The renamed folders flushed, then their marks removed.
        "sync a", "sync c", "remove corvane.pending", "remove corvane.pending"));
    for (const std::string& track : kTracks) {
        EXPECT_EQ(stateOf(game, track), State::After) << track;
        EXPECT_THAT(trackFolderNames(game.trackDirectory(track)), ElementsAreArray(originalNames(track))) << track;
    }
}

/// A file read, changed by another program once the batch has written it.
class ChangeAtFirstFlush : public FileOperations {
public:
    // mChange is set before install puts this object in use. install returns the operations used
    // until then and the destructor puts them back, so nested objects must end in reverse order,
    // as scopes do.
    explicit ChangeAtFirstFlush(std::function<void()> change) : mChange(std::move(change)), mPrevious(install(this)) {}
    ~ChangeAtFirstFlush() override { install(mPrevious); }

    // The first flush comes after the new files of all three tracks are written and before any
    // commit, as the log in the test above shows. A change made here thus falls between the
    // reading of the originals and their replacement. Clearing mChange leaves the later flushes
    // plain.
    void flush(File file) override
    {
        if (mChange) {
            mChange();
            mChange = nullptr;
        }
        FileOperations::flush(file);
    }

private:
    std::function<void()> mChange;
    FileOperations* mPrevious;
};

TEST(ConversionBatchTest, aTrackChangedBetweenItsWriteAndItsCommitFailsAndTheOthersConvert)
{
    const struct {
        const char* track;
        const char* file;
    } cases[] = {{"a", "a.dat"}, {"b", "fence.mip"}, {"c", "c.dat"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.track);
        TempGame game;
        addTracks(game);
        const std::string path = game.trackFile(c.track, c.file);
        // One zero byte more, so the edited file differs from the one the batch read in size as
        // well as in content.
        Bytes edited = readFileBytes(path);
        edited.push_back(0);
        std::vector<ConversionBatch::Outcome> outcomes;
        {
            // Written through a plain stream, as another program would do it, and not through the
            // installed file operations.
            ChangeAtFirstFlush change([&] {
                std::ofstream out(path, std::ios::binary | std::ios::trunc);
                out.write(reinterpret_cast<const char*>(edited.data()), std::streamsize(edited.size()));
            });
            outcomes = convertBatch(game);
        }
        ASSERT_EQ(outcomes.size(), 3u);
        for (std::size_t i = 0; i < kTracks.size(); ++i) {
            const std::string& track = kTracks[i];
            if (track == c.track) {
                EXPECT_EQ(errorOf(outcomes[i]), "The file " + path + " has changed since it was read");
                // The edit made meanwhile is what must survive; the batch may not put its
                // converted file over it.
                EXPECT_EQ(readFileBytes(path), edited);
                // For b the edited file is fence.mip, yet b.dat must stay old as well, because a
                // track commits all its files or none.
                if (track == "b") {
                    EXPECT_EQ(readFileBytes(game.trackFile("b", "b.dat")), sampleArchive(false).bytes());
                }
            } else {
                EXPECT_EQ(errorOf(outcomes[i]), "") << track;
                EXPECT_EQ(stateOf(game, track), State::After) << track;
            }
            EXPECT_THAT(trackFolderNames(game.trackDirectory(track)), ElementsAreArray(originalNames(track))) << track;
        }
    }
}

TEST(ConversionBatchTest, aStopCommitsTheTracksWrittenAndLeavesTheOthersAsTheyWereWithTheirMarksGone)
{
    TempGame game;
    addTracks(game);
    std::vector<std::string> events;
    std::vector<std::string> calls;
    std::vector<ConversionBatch::Outcome> outcomes;
    {
        SteppedFileOperations counter;
        int asked = 0;
        ConversionBatch::Observer observer;
        observer.stopping = [&] {
            events.push_back("stopping");
            return asked++ >= 2;
        };
        observer.starting = [&](std::size_t track) { events.push_back("starting " + kTracks[track]); };
        observer.written = [&](std::size_t track) { events.push_back("written " + kTracks[track]); };
        observer.ended = [&](std::size_t track, const ConversionBatch::Outcome& outcome) {
            events.push_back("ended " + kTracks[track] + (outcome.error ? " failed" : ""));
        };
        outcomes = ConversionBatch::run(game.gameDirectory(), kTracks, racing3(), ConvertOptions(), observer);
        calls = counter.log();
    }
    // The question comes before each track. The third one, asked when b is already written, is
    // answered yes, so c has no event at all, while a and b are still flushed and committed before
    // their ended events.
    EXPECT_THAT(events, ElementsAre("stopping", "starting a", "written a", "stopping", "starting b", "written b", "stopping",
                            "ended a", "ended b"));
    ASSERT_EQ(outcomes.size(), 3u);
    // A stopped track is not a failed one: stopped is set and the error stays empty.
    EXPECT_FALSE(outcomes[0].stopped);
    EXPECT_FALSE(outcomes[1].stopped);
    EXPECT_TRUE(outcomes[2].stopped);
    for (const auto& outcome : outcomes)
        EXPECT_EQ(errorOf(outcome), "");
    // All three marks are made before the first new file, so c has a mark to remove although none
    // of its files was written.
    EXPECT_THAT(calls, ElementsAre(
        "create corvane.pending", "create corvane.pending", "create corvane.pending", "sync a", "sync b", "sync c",
        "create a.dat.corvane-new", "write a.dat.corvane-new",
        "create b.dat.corvane-new", "write b.dat.corvane-new", "create fence.mip.corvane-new", "write fence.mip.corvane-new",
        "flush a.dat.corvane-new", "flush b.dat.corvane-new", "flush fence.mip.corvane-new",
        "rename a.dat",
        "create corvane.commit.corvane-new", "write corvane.commit.corvane-new", "flush corvane.commit.corvane-new",
        "rename corvane.commit", "sync b", "replace b.dat", "replace fence.mip", "remove corvane.commit", "remove corvane.pending",
        "sync b",
        "sync a", "remove corvane.pending",
        // The track not begun: only its mark, which goes.
        "remove corvane.pending", "sync c"));
    EXPECT_EQ(stateOf(game, "a"), State::After);
    EXPECT_EQ(stateOf(game, "b"), State::After);
    EXPECT_EQ(stateOf(game, "c"), State::Before);
    for (const std::string& track : kTracks)
        EXPECT_THAT(trackFolderNames(game.trackDirectory(track)), ElementsAreArray(originalNames(track))) << track;
}

TEST(ConversionBatchTest, aStopAskedForBeforeTheFirstTrackTouchesNothing)
{
    TempGame game;
    addTracks(game);
    std::vector<std::string> calls;
    std::vector<ConversionBatch::Outcome> outcomes;
    {
        SteppedFileOperations counter;
        // With 0 the very first question is answered yes, and it is asked before the marks are
        // made, so the log stays empty.
        outcomes = pressBatch(game, 0);
        calls = counter.log();
    }
    EXPECT_TRUE(calls.empty());
    ASSERT_EQ(outcomes.size(), 3u);
    for (const auto& outcome : outcomes)
        EXPECT_TRUE(outcome.stopped);
    for (const std::string& track : kTracks)
        EXPECT_EQ(stateOf(game, track), State::Before) << track;
}

/// Every call of the batch, and the call (from 1) that commits each track
/// (past the last call for a track that the stop leaves as it was).
struct BatchCalls {
    int begun;
    std::vector<std::string> log;
    std::map<std::string, int> commits;

    explicit BatchCalls(int begunBeforeStop) : begun(begunBeforeStop)
    {
        // The tracks are laid down before the counter exists, so call 1 is the first call of the
        // batch itself.
        TempGame game;
        addTracks(game);
        SteppedFileOperations counter;
        pressBatch(game, begun);
        log = counter.log();
        // For a call not in the log, find returns the end, which gives the number one past the
        // last call. Without a stop the log has 34 calls and the commits are 19 for a, 23 for b
        // and 30 for c. Stopped after two tracks it has 30 calls, with a at 16, b at 20 and c at
        // 31, which no k reaches.
        const auto at = [&](const std::string& call) { return int(std::find(log.begin(), log.end(), call) - log.begin()) + 1; };
        commits = {{"a", at("rename a.dat")}, {"b", at("rename corvane.commit")}, {"c", at("rename c.dat")}};
    }

    // The call at which the run ends is itself not done. With a committing at 19, k = 19 therefore
    // gives Before and k = 20 gives After. For b the rename of the record decides: from the next
    // call on it counts as After, though its files are replaced later, because recovery completes
    // them.
    State expected(const std::string& track, int k) const { return k <= commits.at(track) ? State::Before : State::After; }
};

/// The batch as convert --all runs it, and as a press stopped after two tracks.
const int kStops[] = {kNoStop, 2};

TEST(ConversionBatchTest, stoppedAtEveryCallEachTrackIsAsBeforeOrAsConverted)
{
    for (const int begun : kStops) {
        SCOPED_TRACE("stop after " + std::to_string(begun));
        const BatchCalls calls(begun);
        for (int k = 1; k <= int(calls.log.size()); ++k) {
            SCOPED_TRACE("stopped at " + calls.log[k - 1]);
            SCOPED_TRACE(k);
            // Each k needs tracks not yet converted, as the run before it may have committed some
            // of them.
            TempGame game;
            addTracks(game);
            try {
                // Breaking off is the expected end here, so the Crash is caught and dropped. stop
                // lives only in the try block and is gone before recovery runs.
                SteppedFileOperations stop(SteppedFileOperations::Action::Stop, k);
                pressBatch(game, begun);
            } catch (const SteppedFileOperations::Crash&) {
            }
            for (const std::string& track : kTracks) {
                // Recovery has only what lies in the folder to go by: it must undo a track that
                // has not reached its commit and finish one that has.
                TrackTransaction::recover(game.trackDirectory(track), TrackLock::Wait::Bounded);
                EXPECT_EQ(stateOf(game, track), calls.expected(track, k)) << track;
                EXPECT_THAT(trackFolderNames(game.trackDirectory(track)), ElementsAreArray(originalNames(track))) << track;
            }
        }
    }
}

#ifndef _WIN32
TEST(ConversionBatchTest, killedAtEveryCallEachTrackReopensAsBeforeOrAsConverted)
{
    for (const int begun : kStops) {
        SCOPED_TRACE("stop after " + std::to_string(begun));
        const BatchCalls calls(begun);
        for (int k = 1; k <= int(calls.log.size()); ++k) {
            SCOPED_TRACE("killed at " + calls.log[k - 1]);
            TempGame game;
            addTracks(game);
            // SIGKILL is 9, so the expected status is 137. Unlike a thrown Crash, the kill unwinds
            // nothing: no destructor closes or removes a file, and recovery meets the folder just
            // as the last call left it.
            ASSERT_EQ(SteppedFileOperations::killedAt(k, [&] { pressBatch(game, begun); }), 128 + SIGKILL);
            for (const std::string& track : kTracks) {
                TrackTransaction::recover(game.trackDirectory(track), TrackLock::Wait::Bounded);
                EXPECT_EQ(stateOf(game, track), calls.expected(track, k)) << track;
                EXPECT_THAT(trackFolderNames(game.trackDirectory(track)), ElementsAreArray(originalNames(track))) << track;
            }
        }
    }
}

/// A batch holds its new files open until it flushes them: with loose files
/// in every track, a full batch holds more than a low limit of open files
/// allows, so it puts its files in place before it reaches the limit.
TEST(ConversionBatchTest, aBatchOfTracksWithManyLooseFilesStaysUnderALimitOf256OpenFiles)
{
    // The 64 tracks have an archive and three loose files each, which makes 256 new files. The
    // standard streams take descriptors too, so holding all the new files open until one common
    // flush cannot fit within the limit.
    TempGame game;
    std::vector<std::string> tracks;
    for (std::size_t i = 0; i < ConversionBatch::kTrackLimit; ++i) {
        tracks.push_back("t" + std::to_string(100 + i));
        game.addTrack(tracks.back(), sampleArchive(false));
        for (const char* loose : {"fence.mip", "gate.mip", "wall.mip"})
            game.addLooseFile(tracks.back(), loose, fenceMip(false));
    }
    // The limit is lowered in a child process, so it does not hold for the rest of the test run.
    // The result comes back as text, since a failed expectation in the child would not be counted
    // here.
    const std::string outcome = textFromChild([&] {
        const rlimit lowered{256, 256};
        if (::setrlimit(RLIMIT_NOFILE, &lowered) != 0)
            return std::string("(cannot lower the limit)");
        std::size_t converted = 0;
        std::string firstError;
        for (const auto& each : ConversionBatch::convert(game.gameDirectory(), tracks, racing3(), ConvertOptions(), {})) {
            if (!each.error)
                ++converted;
            else if (firstError.empty())
                firstError = errorOf(each);
        }
        return std::to_string(converted) + " converted" + (firstError.empty() ? "" : ", first failure: " + firstError);
    });
    EXPECT_EQ(outcome, "64 converted");
    for (const std::string& track : tracks) {
        EXPECT_TRUE(readFileBytes(game.trackFile(track, track + ".dat")) == sampleArchive(true).bytes()) << track;
        EXPECT_TRUE(readFileBytes(game.trackFile(track, "wall.mip")) == fenceMip(true)) << track;
    }
}
#endif

} // namespace
