/*
 * Checks that a conversion changes a track's files as one unit, whatever interrupts it. It makes a
 * mark, writes and flushes new files beside the old, commits by renaming a record into place,
 * replaces the files, then removes record and mark; the next open finishes a committed change and
 * clears away an uncommitted one. Most tests stop, fail, kill or disturb a conversion at a chosen
 * file call, then compare the bytes and the names left in the folder. Others cover locks between
 * threads and processes, records of several versions, and links, permissions and owners.
 */
#include "app/catalogue/SystemReason.h"
#include "app/view/TrackCatalogue.h"
#include "app/transaction/TrackConversion.h"
#include "app/transaction/TrackRestore.h"
#include "app/catalogue/TrackStatus.h"
#include "app/transaction/TrackTransaction.h"
#include "archive/FileFactoryRegistry.h"
#include "foundation/XFileWrite.h"
#include "images/PcxFile.h"
#include "platform/DirectoryEnumeration.h"
#include "platform/PathSeparator.h"
#include "platform/TrackLock.h"
#include "tests/app/SampleTrackFiles.h"
#include "tests/fixtures/ChildProcess.h"
#include "tests/fixtures/ErrorText.h"
#include "tests/fixtures/SteppedFileOperations.h"
#include "tests/fixtures/TempGame.h"
#include "tests/fixtures/TrackFolderNames.h"
#include "tests/fixtures/Unprivileged.h"
#include "tests/fixtures/WineUnix.h"
#include "tests/support/MemoryListBox.h"
#include "tests/support/MemoryShell.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#endif

#ifndef _WIN32
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

using namespace sampletrack;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

/// The three files of the track that conversion changes, as one state.
struct TrackFiles {
    // The bytes of oval.dat; the two others are the loose sunny.pcx and fence.mip beside it.
    Bytes archive;
    Bytes sunny;
    Bytes fence;

    bool operator==(const TrackFiles& other) const
    {
        // The tests wrap this in EXPECT_TRUE, so a failure tells that the states differ but not
        // which file does.
        return archive == other.archive && sunny == other.sunny && fence == other.fence;
    }
};

const TrackFiles& before()
{
    // Built at the first call and kept for the rest of the run, so the reference returned stays
    // valid.
    static const TrackFiles files{archiveWithLoosePalette(false), sunnyPcx(false), fenceMip(false)};
    return files;
}

const TrackFiles& after()
{
    // Each of the three files differs from its counterpart in before(), so a track in which just
    // some of them were replaced equals neither state.
    static const TrackFiles files{archiveWithLoosePalette(true), sunnyPcx(true), fenceMip(true)};
    return files;
}

class TrackTransactionTest : public testing::Test {
protected:
    // Reads the three files by fixed names, so it serves only games set up with
    // addOvalWithLooseFiles.
    TrackFiles filesOf(const TempGame& game)
    {
        return {readFileBytes(game.trackFile("oval", "oval.dat")), readFileBytes(game.trackFile("oval", "sunny.pcx")),
            readFileBytes(game.trackFile("oval", "fence.mip"))};
    }

    /// Every call a whole conversion makes, in order.
    std::vector<std::string> callsOfAConversion()
    {
        TempGame game;
        addOvalWithLooseFiles(game);
        // Built without an action, it lets each call through and just logs it. The tests below
        // number their calls from 1 by this log, so a conversion has to make the same calls in the
        // same order each time.
        SteppedFileOperations counter;
        try {
            convertTrack(game.gameDirectory(), "oval", racing3());
        } catch (const std::exception& e) {
            // Records a failure but does not end the test; the log up to that point is still
            // returned.
            ADD_FAILURE() << withSystemReason(e);
        }
        return counter.log();
    }

    // Sorted, because it is compared name by name with the folder listing.
    const std::vector<std::string> mOriginalNames{"fence.mip", "oval.dat", "sunny.pcx"};
};

// The order carries the guarantee. The mark reaches the disk before any new file, so leftovers can
// be known as such. The new files are flushed before the record exists, so a record never promises
// data that is not there. The record is written under another name, and its rename, call 15 of 22,
// is the commit. The mark goes last, as it is what tells the next open to look for unfinished
// work.
TEST_F(TrackTransactionTest, aConversionWritesNewFilesFlushesThemAndCommitsThroughARecord)
{
    // Loose files in the order of their names.
    EXPECT_THAT(callsOfAConversion(), ElementsAre("create corvane.pending", "sync oval",
        "create oval.dat.corvane-new", "write oval.dat.corvane-new", "flush oval.dat.corvane-new",
        "create fence.mip.corvane-new", "write fence.mip.corvane-new", "flush fence.mip.corvane-new",
        "create sunny.pcx.corvane-new", "write sunny.pcx.corvane-new", "flush sunny.pcx.corvane-new",
        "create corvane.commit.corvane-new", "write corvane.commit.corvane-new", "flush corvane.commit.corvane-new",
        "rename corvane.commit", "sync oval", "replace oval.dat", "replace fence.mip", "replace sunny.pcx", "remove corvane.commit",
        "remove corvane.pending", "sync oval"));
}

TEST_F(TrackTransactionTest, stoppedAtEveryCallTheTrackReopensAsBeforeOrAsConverted)
{
    const std::vector<std::string> calls = callsOfAConversion();
    // The number, counted from 1, of the call that renames the record into place: 15 in the
    // sequence listed above.
    const int commit = commitCall(calls);
    for (int k = 1; k <= int(calls.size()); ++k) {
        SCOPED_TRACE("stopped at " + calls[k - 1]);
        TempGame game;
        addOvalWithLooseFiles(game);
        {
            // The stop comes instead of the call, so stopping at the commit itself still leaves
            // the old track: k = 15 gives before() and k = 16 gives after(). The block ends the
            // substitution, so what follows runs with ordinary file operations.
            SteppedFileOperations stop(SteppedFileOperations::Action::Stop, k);
            EXPECT_THROW(convertTrack(game.gameDirectory(), "oval", racing3()), SteppedFileOperations::Crash);
        }
        // The window's next scan, in a process that starts afresh, finishes
        // the commit or removes its leftovers before it reads the track.
        const std::string directory = game.trackDirectory("oval");
        // The conversion ran in this very process, whose registry may still hold the folder's
        // factory; forgetting it stands in for the fresh start.
        FileFactoryRegistry::instance().forgetDirectory(DirectoryPath(directory));
        MemoryListBox unconverted;
        MemoryListBox ok;
        MemoryShell shell;
        scanTracks(game.gameDirectory(), unconverted, ok, racing3(), shell);
        EXPECT_THAT(k <= commit ? unconverted.texts() : ok.texts(), ElementsAre("oval"));
        EXPECT_TRUE(filesOf(game) == (k <= commit ? before() : after()));
        // Neither mark, record nor new file may remain, whichever way the scan settled the track.
        EXPECT_THAT(trackFolderNames(directory), ElementsAreArray(mOriginalNames));
        // And a conversion then ends with the track converted once.
        const ConvertResult result = convertTrack(game.gameDirectory(), "oval", racing3());
        // A track whose commit the scan finished counts as converted already, so its files are not
        // remapped a second time.
        EXPECT_EQ(result, k <= commit ? ConvertResult::Converted : ConvertResult::AlreadyConforms);
        EXPECT_TRUE(filesOf(game) == after());
        EXPECT_THAT(trackFolderNames(directory), ElementsAreArray(mOriginalNames));
    }
}

TEST_F(TrackTransactionTest, aFailedCallBeforeTheCommitLeavesTheTrackAsItWasWithTheSystemsReason)
{
    const std::vector<std::string> calls = callsOfAConversion();
    const int commit = commitCall(calls);
    for (int k = 1; k <= int(calls.size()); ++k) {
        SCOPED_TRACE("failing " + calls[k - 1]);
        TempGame game;
        addOvalWithLooseFiles(game);
        std::string message;
        {
            // ENOSPC is the error that the system words as "No space left on device", the text
            // looked for below.
            SteppedFileOperations full(SteppedFileOperations::Action::Fail, k, ENOSPC);
            try {
                convertTrack(game.gameDirectory(), "oval", racing3());
            } catch (const std::exception& e) {
                message = withSystemReason(e);
            }
        }
        // Three ranges follow. Failures up to call 15 are undone at once, those at 16 to 20 are
        // reported though the change stands, and those at 21 and 22 are not reported at all. The
        // calls "sync oval" at 16 and at 22 share a name, so the condition below needs the number
        // as well.
        const std::string directory = game.trackDirectory("oval");
        // The flush of the record's folder right after its rename fails the
        // conversion, which has committed all the same: below, the next open
        // finishes it.
        if (k > commit + 1 && (calls[k - 1] == "remove corvane.pending" || calls[k - 1] == "sync oval")) {
            // Converted; the mark that stays is removed by the next open.
            EXPECT_EQ(message, "");
            // Nothing is left to replace at this point, so the open has just the mark to clear
            // away.
            recoverTrack(directory);
            EXPECT_TRUE(filesOf(game) == after());
            EXPECT_THAT(trackFolderNames(directory), ElementsAreArray(mOriginalNames));
            continue;
        }
        // Holds after the commit too: the caller gets an error although the next open will
        // complete the conversion.
        EXPECT_THAT(message, HasSubstr(": No space left on device"));
        if (k <= commit) {
            // Undone at once: no new file is left behind.
            EXPECT_TRUE(filesOf(game) == before());
            EXPECT_THAT(trackFolderNames(directory), ElementsAreArray(mOriginalNames));
        } else {
            // Committed: whoever opens the track next finishes it.
            recoverTrack(directory);
            // The record is in place and the new files not yet moved still lie beside the old
            // ones, so the open has what it needs to go on.
            EXPECT_TRUE(filesOf(game) == after());
            EXPECT_THAT(trackFolderNames(directory), ElementsAreArray(mOriginalNames));
        }
    }
}

// The message gives the name the file is to have in the end, without the .corvane-new suffix it is
// written under.
TEST_F(TrackTransactionTest, aFullDiskNamesTheFileBeingWritten)
{
    const std::vector<std::string> calls = callsOfAConversion();
    const struct {
        const char* call;
        const char* message;
    } cases[] = {
        {"create corvane.pending", "Couldn't write file corvane.pending: No space left on device"},
        {"sync oval", "Couldn't write file corvane.pending: No space left on device"},
        {"create oval.dat.corvane-new", "Couldn't write file oval.dat: No space left on device"},
        {"write oval.dat.corvane-new", "Couldn't write file oval.dat: No space left on device"},
        {"flush oval.dat.corvane-new", "Couldn't write file oval.dat: No space left on device"},
        {"write fence.mip.corvane-new", "Couldn't write file fence.mip: No space left on device"},
        {"replace oval.dat", "Couldn't write file oval.dat: No space left on device"},
        {"write corvane.commit.corvane-new", "Couldn't write file corvane.commit: No space left on device"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.call);
        // Takes the first call of that name. For "sync oval", which occurs three times, that is
        // call 2, the one after the mark is made, which is why its message names corvane.pending.
        const int k = int(std::find(calls.begin(), calls.end(), c.call) - calls.begin()) + 1;
        // A name that is not in the log gives the size plus one, and the test ends here instead of
        // running without a failure.
        ASSERT_LE(k, int(calls.size()));
        TempGame game;
        addOvalWithLooseFiles(game);
        SteppedFileOperations full(SteppedFileOperations::Action::Fail, k, ENOSPC);
        std::string message;
        try {
            // Only XFileWrite is caught; an error of another type leaves the test body and fails
            // it.
            convertTrack(game.gameDirectory(), "oval", racing3());
        } catch (const XFileWrite& e) {
            message = withSystemReason(e);
        }
        EXPECT_EQ(message, c.message);
    }
}

// A single replacement either happens or does not, so no record is needed to tie files together.
// The mark is still made first and removed last, because the new file can be left behind by a
// stop.
TEST_F(TrackTransactionTest, oneChangedFileIsReplacedWithoutARecord)
{
    TempGame game;
    game.addTrack("oval", sampleArchive(false));
    SteppedFileOperations counter;
    convertTrack(game.gameDirectory(), "oval", racing3());
    EXPECT_THAT(counter.log(), ElementsAre("create corvane.pending", "sync oval",
        "create oval.dat.corvane-new", "write oval.dat.corvane-new", "flush oval.dat.corvane-new", "replace oval.dat",
        "remove corvane.pending", "sync oval"));
    EXPECT_EQ(readFileBytes(game.trackFile("oval", "oval.dat")), sampleArchive(true).bytes());
}

TEST_F(TrackTransactionTest, overlappingMembersAreRefusedBeforeAnythingIsWritten)
{
    // Hands the change both the archive and one of its entries, since a new offset may depend on
    // where another member lies. It works on its own copy of the sample, so the cases do not
    // affect each other.
    const auto withEntry = [](std::size_t index, auto change) {
        DatBuilder archive = sampleArchive(false);
        change(archive, archive.entry(index));
        return archive;
    };
    // Members 2 SKY.pcx, 3 FENCE.MIP, 4 TREE.srb, 6 CAR.3DO; 7 README.TXT is of no kind.
    const struct {
        const char* what;
        DatBuilder archive;
        // The member the error has to name, which is the one conversion would rewrite. In the last
        // case that is CAR.3DO, although the entry moved is that of README.TXT, now starting 8
        // bytes into it.
        const char* member;
    } cases[] = {
        {"a palette over the directory", withEntry(2, [](DatBuilder&, DatBuilder::Entry& e) { e.offset = 20; }), "SKY.pcx"},
        {"a texture running into the next member",
            withEntry(3, [](DatBuilder&, DatBuilder::Entry& e) { e.size = e.secondSize = std::uint32_t(e.data.size() + 4); }),
            "FENCE.MIP"},
        {"a texture over the directory alone",
            withEntry(3, [](DatBuilder&, DatBuilder::Entry& e) { e.offset = 2; e.size = e.secondSize = 8; }), "FENCE.MIP"},
        {"an object under a member of no kind",
            withEntry(7, [](DatBuilder& a, DatBuilder::Entry& e) { e.offset = a.dataOffset(6) + 8; }), "CAR.3DO"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempGame game;
        game.addTrack("oval", c.archive);
        EXPECT_EQ(errorText([&] { convertTrack(game.gameDirectory(), "oval", racing3()); }),
            std::string("A programming assumption was invalid: DAT file member overlaps the directory or another member: ") + c.member);
        // The archive is compared with the altered one it was given, not with the plain sample.
        EXPECT_EQ(readFileBytes(game.trackFile("oval", "oval.dat")), c.archive.bytes());
        // Not even the mark was made, so the overlap is found before the transaction starts.
        EXPECT_THAT(trackFolderNames(game.trackDirectory("oval")), ElementsAre("oval.dat"));
    }
}

// Sharing the very same bytes is allowed, unlike the partial overlaps above. The shared bytes must
// be remapped once, since a second pass would take 48 past 100 to 101.
TEST_F(TrackTransactionTest, twoEntriesOverTheSameBytesAreConvertedOnce)
{
    const auto archive = [](bool converted) {
        DatBuilder dat = sampleArchive(converted);
        // Its own stored bytes are never referenced and stay as they are.
        dat.add("COPY.MIP", fenceMip(false));
        // Points the entry just added at the data of member 3, FENCE.MIP. Both were built from the
        // same texture, so the sizes already agree.
        dat.entry(dat.memberCount() - 1).offset = dat.dataOffset(3);
        return dat;
    };
    TempGame game;
    game.addTrack("oval", archive(false));
    convertTrack(game.gameDirectory(), "oval", racing3());
    EXPECT_EQ(readFileBytes(game.trackFile("oval", "oval.dat")), archive(true).bytes());
}

TEST_F(TrackTransactionTest, afterACommitTheRegistryServesTheNewPalette)
{
    TempGame game;
    game.addTrack("oval", sampleArchive(false));
    const DirectoryPath directory(game.trackDirectory("oval"));
    // The registry keeps the factory, with its archive and the palette it read, as a scan leaves it.
    EXPECT_FALSE(conforms(*FileFactoryRegistry::instance().factoryForDirectory(directory)->openPcx("sunny")->paletteHandle(),
        racing3()));
    convertTrack(game.gameDirectory(), "oval", racing3());
    // The same lookup by the same folder now has to give the new palette, so the conversion must
    // not leave the earlier factory in use.
    EXPECT_TRUE(conforms(*FileFactoryRegistry::instance().factoryForDirectory(directory)->openPcx("sunny")->paletteHandle(),
        racing3()));
}

TEST_F(TrackTransactionTest, aSecondLockOnATrackWaitsForTheFirst)
{
    TempGame game;
    game.addTrack("oval", sampleArchive(false));
    const std::string directory = game.trackDirectory("oval");
    // Set by one thread and read by the other, hence atomic.
    std::atomic<bool> taken{false};
    // Declared outside the block so that it can be joined once the first lock is gone; a join
    // inside would wait for a thread that itself waits for that lock.
    std::thread second;
    {
        TrackLock first(directory, TrackLock::Wait::Bounded);
        second = std::thread([&] {
            TrackLock lock(directory, TrackLock::Wait::Bounded);
            taken = true;
        });
        // Gives the second thread time to try. A late start of that thread cannot fail the check,
        // as taken is then false too.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        EXPECT_FALSE(taken);
    }
    // Has to come before the check of taken, and before the thread object is destroyed, which
    // would end the program if it were still joinable.
    second.join();
    EXPECT_TRUE(taken);
    // The lock leaves nothing behind in the track folder.
    EXPECT_THAT(trackFolderNames(directory), ElementsAre("oval.dat"));
}

TEST_F(TrackTransactionTest, anOpenDuringAConversionWaitsInsteadOfUndoingIt)
{
    TempGame game;
    game.addTrack("oval", sampleArchive(false));
    const std::string directory = game.trackDirectory("oval");
    std::atomic<bool> recovered{false};
    std::thread scan;
    {
        // A conversion in progress: the lock held, its mark made, its new file half written.
        TrackLock conversion(directory, TrackLock::Wait::Bounded);
        // The mark is what makes recoverTrack take the lock; without one a reader takes none and
        // would return at once.
        game.addLooseFile("oval", TrackTransaction::kPendingName, Bytes{});
        game.addLooseFile("oval", "oval.dat.corvane-new", Bytes{1, 2, 3});
        scan = std::thread([&] {
            recoverTrack(directory);
            recovered = true;
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        EXPECT_FALSE(recovered);
        // The half-written file still stands, so the waiting open has removed nothing while the
        // lock was held.
        EXPECT_THAT(trackFolderNames(directory), ElementsAre(TrackTransaction::kPendingName, "oval.dat", "oval.dat.corvane-new"));
    }
    scan.join();
    // The conversion ended without its commit: what it left is removed.
    EXPECT_THAT(trackFolderNames(directory), ElementsAre("oval.dat"));
}

/// Every file of a folder with its bytes as text, without the lock file a lock may leave.
std::map<std::string, std::string> folderText(const std::string& directory)
{
    // A map keyed by name, so two folders compare equal when names and bytes agree, whatever the
    // order of listing.
    std::map<std::string, std::string> files;
    for (const std::string& name : trackFolderNames(directory)) {
        const Bytes bytes = readFileBytes(joinPath(directory, name));
        files[name] = std::string(bytes.begin(), bytes.end());
    }
    return files;
}

Bytes bytesOf(const std::string& text)
{
    return Bytes(text.begin(), text.end());
}

/// A track folder holding exactly files.
std::string addFolder(TempGame& game, const std::map<std::string, std::string>& files)
{
    // The folder is named oval while the texts in it need not be real archives: recovery works
    // from the record, lengths and digests, and does not read oval.dat as an archive.
    const std::string directory = game.addTrackDirectory("oval");
    for (const auto& [name, text] : files)
        game.addLooseFile("oval", name, bytesOf(text));
    return directory;
}

// XXH3 (64-bit) digests: "converted" 4fd976e08d10e875, "original" 9fa90f519f2da9f9,
// "fence v2" 361c2e1ad96dddce; FNV-1a (64-bit) of "converted": 7339124355719834169.

TEST_F(TrackTransactionTest, aRecordThatIsNotOursIsLeftAloneAndTheTrackShowsWhy)
{
    // Two answers are told apart: a first line of known form with a higher version number is
    // newer, and anything else that does not read as a whole record is damaged.
    const std::string newer = "commit record written by a newer Corvane";
    const std::string damaged = "commit record is damaged";
    const struct {
        const char* what;
        // In version 2 a file's line gives the length and digest of the new file, the same for the
        // old one, then the length of the name and the name. So "9 … 8 … 8 oval.dat" stands for
        // "converted", "original" and the eight letters of oval.dat. The count before the lines
        // and the "end" after them show a record that was cut short.
        std::string record;
        std::string message;
    } cases[] = {
        {"a later version", "corvane commit 3\nconvert\nfiles 0\nend\n", newer},
        {"a later version's restore", "corvane restore 12 keeping\n", newer},
        {"no record at all", "x\n", damaged},
        {"empty", "", damaged},
        {"1.0.0's with its line ends changed", "corvane commit 1\r\noval.dat\r\n", damaged},
        {"1.0.0's naming the folder above", "corvane commit 1\noval.dat\n..\n", damaged},
        {"cut short", "corvane commit 2\nconvert\nfiles 1\n9 4fd976e08d10e875 8 9fa90f519f2da9f9 8 oval.dat\n", damaged},
        {"more files than counted", "corvane commit 2\nconvert\nfiles 0\n9 4fd976e08d10e875 8 9fa90f519f2da9f9 8 oval.dat\nend\n",
            damaged},
        {"a new file that is not the one written",
            "corvane commit 2\nconvert\nfiles 1\n9 78af5f94892f3950 8 9fa90f519f2da9f9 8 oval.dat\nend\n", damaged},
        {"a name of the folder itself", "corvane commit 2\nconvert\nfiles 1\n9 4fd976e08d10e875 8 9fa90f519f2da9f9 1 .\nend\n",
            damaged},
        {"an unknown kind", "corvane commit 2\nmerge\nfiles 0\nend\n", damaged},
        {"a length spelt with a leading zero",
            "corvane commit 2\nconvert\nfiles 1\n09 4fd976e08d10e875 8 9fa90f519f2da9f9 8 oval.dat\nend\n", damaged},
        {"a length past 64 bits",
            "corvane commit 2\nconvert\nfiles 1\n18446744073709551625 4fd976e08d10e875 8 9fa90f519f2da9f9 8 oval.dat\nend\n",
            damaged},
    };
    // The length 18446744073709551625 is 2 to the 64th plus 9. A reader whose arithmetic wrapped
    // would take it for 9, the true length of "converted", and accept the record. The one written
    // 09 has the right value too, and is refused for its spelling.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempGame game;
        // Mark, record and new file are all in place, so the record's text alone decides whether
        // recovery goes ahead.
        const std::map<std::string, std::string> files{{"corvane.pending", ""}, {"corvane.commit", c.record},
            {"oval.dat", "original"}, {"oval.dat.corvane-new", "converted"}};
        const std::string directory = addFolder(game, files);
        EXPECT_EQ(errorText([&] { recoverTrack(directory); }), c.message);
        // The same refusal seen from the track list: the status carries the text instead of
        // raising it.
        const TrackStatus status = TrackStatus::afterRecovery("oval", directory, racing3());
        EXPECT_EQ(status.state, TrackStatus::State::Error);
        EXPECT_EQ(status.error, c.message);
        // Nothing renamed or removed.
        EXPECT_EQ(folderText(directory), files);
    }
    // A conversion and a restore refuse the track as well, changing nothing.
    TempGame game;
    // A real archive this time, so that the refusal comes from the record and not from a track
    // that could not be read.
    game.addTrack("oval", sampleArchive(false));
    game.addLooseFile("oval", "corvane.pending", Bytes{});
    game.addLooseFile("oval", "corvane.commit", bytesOf("corvane commit 7\n"));
    game.addLooseFile("oval", "oval.dat.corvane-new", bytesOf("converted"));
    // Taken once the files are planted and before either attempt, so the last check covers the
    // conversion and the restore together.
    const std::map<std::string, std::string> files = folderText(game.trackDirectory("oval"));
    EXPECT_EQ(errorText([&] { convertTrack(game.gameDirectory(), "oval", racing3()); }), newer);
    EXPECT_EQ(errorText([&] { restoreTrack(game.gameDirectory(), "oval"); }), newer);
    EXPECT_EQ(folderText(game.trackDirectory("oval")), files);
}

TEST_F(TrackTransactionTest, wholeRecordsOfEveryVersionAreFinished)
{
    // The earlier backup note gives length, digest and name, here the 9 bytes of "converted" with
    // their FNV-1a digest in decimal.
    const std::string note1 = "corvane backup 1\n9 7339124355719834169 oval.dat\n";
    const struct {
        const char* what;
        // The folder as an interrupted run left it. A new file that the record does not name, such
        // as sunny.pcx.corvane-new in the first case, was never committed.
        std::map<std::string, std::string> files;
        // What must remain. Keeping originals, the old oval.dat becomes oval.dat.orig and the note
        // arrives through the record like any other file. A restore moves the .orig back and drops
        // the note, but an .orig that no note names stays where it is. In the case stopped half
        // way, oval.dat already has the new content and no new file, so just fence.mip is left to
        // replace.
        std::map<std::string, std::string> finished;
    } cases[] = {
        {"1.0.0's conversion",
            {{"corvane.pending", ""}, {"corvane.commit", "corvane commit 1\noval.dat\nfence.mip\n"}, {"oval.dat", "original"},
                {"oval.dat.corvane-new", "converted"}, {"fence.mip", "fence"}, {"fence.mip.corvane-new", "fence v2"},
                {"sunny.pcx.corvane-new", "never committed"}},
            {{"oval.dat", "converted"}, {"fence.mip", "fence v2"}}},
        {"1.0.0's conversion keeping originals",
            {{"corvane.pending", ""}, {"corvane.commit", "corvane commit 1 keeping originals\noval.dat\ncorvane.backup\n"},
                {"oval.dat", "original"}, {"oval.dat.corvane-new", "converted"}, {"corvane.backup.corvane-new", note1}},
            {{"oval.dat", "converted"}, {"oval.dat.orig", "original"}, {"corvane.backup", note1}}},
        {"1.0.0's restore",
            {{"corvane.pending", ""}, {"corvane.commit", "corvane restore 1\noval.dat\n"}, {"oval.dat", "converted"},
                {"oval.dat.orig", "original"}, {"corvane.backup", note1}},
            {{"oval.dat", "original"}}},
        {"1.0.0's restore of an orig its note does not name",
            {{"corvane.pending", ""}, {"corvane.commit", "corvane restore 1\noval.dat\n"}, {"oval.dat", "original"},
                {"oval.dat.orig", "shipped"}},
            {{"oval.dat", "original"}, {"oval.dat.orig", "shipped"}}},
        {"a conversion",
            {{"corvane.pending", ""},
                {"corvane.commit", "corvane commit 2\nconvert\nfiles 2\n9 4fd976e08d10e875 8 9fa90f519f2da9f9 8 oval.dat\n"
                                   "8 361c2e1ad96dddce 5 0000000000000000 9 fence.mip\nend\n"},
                {"oval.dat", "original"}, {"oval.dat.corvane-new", "converted"}, {"fence.mip", "fence"},
                {"fence.mip.corvane-new", "fence v2"}},
            {{"oval.dat", "converted"}, {"fence.mip", "fence v2"}}},
        {"a conversion interrupted half way",
            {{"corvane.pending", ""},
                {"corvane.commit", "corvane commit 2\nconvert\nfiles 2\n9 4fd976e08d10e875 8 9fa90f519f2da9f9 8 oval.dat\n"
                                   "8 361c2e1ad96dddce 5 0000000000000000 9 fence.mip\nend\n"},
                {"oval.dat", "converted"}, {"fence.mip", "fence"}, {"fence.mip.corvane-new", "fence v2"}},
            {{"oval.dat", "converted"}, {"fence.mip", "fence v2"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempGame game;
        const std::string directory = addFolder(game, c.files);
        // One call has to do the whole work, and it must not raise for any of these records.
        recoverTrack(directory);
        EXPECT_EQ(folderText(directory), c.finished);
    }
    // What 1.0.0 kept is restored as it would have been.
    TempGame game;
    // No mark and no record, so nothing is unfinished here: these are the files that a completed
    // conversion with originals kept leaves behind.
    const std::string directory = addFolder(game, {{"oval.dat", "converted"}, {"oval.dat.orig", "original"},
        {"corvane.backup", note1}});
    // The note describes the bytes that oval.dat holds now, "converted", so the file is still the
    // one the conversion wrote and may be given up for its original.
    EXPECT_EQ(restoreTrack(game.gameDirectory(), "oval"), RestoreResult::Restored);
    EXPECT_EQ(folderText(directory), (std::map<std::string, std::string>{{"oval.dat", "original"}}));
}

TEST(SystemReasonTest, theSystemsReasonFollowsTheLibrarysText)
{
    // With no nested exception there is no reason to add, and the text stands alone, without a
    // colon.
    EXPECT_EQ(withSystemReason(XFileWrite("TRACK.3DO")), "Couldn't write file TRACK.3DO");
    try {
        try {
            throw std::system_error(ENOSPC, std::generic_category());
        } catch (const std::system_error&) {
            // Has to run inside the handler, as it takes the exception being handled as the nested
            // one.
            std::throw_with_nested(XFileWrite("TRACK.3DO"));
        }
    } catch (const std::exception& e) {
        // The system's reason is not part of what(); withSystemReason finds it by following the
        // nested exception.
        EXPECT_STREQ(e.what(), "Couldn't write file TRACK.3DO");
        EXPECT_EQ(withSystemReason(e), "Couldn't write file TRACK.3DO: No space left on device");
    }
}

#ifdef _WIN32
TEST_F(TrackTransactionTest, aReadOnlyLoosePaletteStopsTheConversionWithTheSystemsReason)
{
    TempGame game;
    addOvalWithLooseFiles(game);
    namespace fs = std::filesystem;
    const std::string sunny = game.trackFile("oval", "sunny.pcx");
    // The read-only attribute, which a replacement would meet.
    fs::permissions(sunny, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write, fs::perm_options::remove);
    std::string message;
    try {
        convertTrack(game.gameDirectory(), "oval", racing3());
    } catch (const XFileWrite& e) {
        message = withSystemReason(e);
    }
    // Windows refuses to delete a read-only file, so the permission is given back before game goes
    // out of scope.
    fs::permissions(sunny, fs::perms::owner_write, fs::perm_options::add);
    // The wording of the reason is the system's own, so only the start is fixed, and the next
    // check makes sure that something follows it.
    EXPECT_THAT(message, ::testing::StartsWith("Couldn't write file sunny.pcx: "));
    EXPECT_GT(message.size(), std::string("Couldn't write file sunny.pcx: ").size()) << "the system's reason follows";
    EXPECT_TRUE(filesOf(game) == before());
    EXPECT_THAT(trackFolderNames(game.trackDirectory("oval")), ElementsAreArray(mOriginalNames));
}

TEST_F(TrackTransactionTest, aFileAnotherProgramHoldsStopsTheConversionBeforeAnythingChanges)
{
    // A running game, a virus scanner or an indexer holds one file open,
    // sharing its reads only: no replace of it could succeed.
    for (const char* held : {"sunny.pcx", "fence.mip", "oval.dat"}) {
        SCOPED_TRACE(held);
        TempGame game;
        addOvalWithLooseFiles(game);
        // Sharing reads but neither writes nor deletion lets the conversion read the file while
        // ruling out a replacement of it.
        const HANDLE holder = CreateFileA(game.trackFile("oval", held).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(holder, INVALID_HANDLE_VALUE);
        // Stays as it is if nothing is raised, so the comparison below then shows "converted" in
        // place of the error.
        std::string message = "converted";
        try {
            convertTrack(game.gameDirectory(), "oval", racing3());
        } catch (const std::exception& e) {
            message = withSystemReason(e);
        }
        // Let go before the checks, as the conversion at the end of the loop has to be able to
        // replace this file.
        CloseHandle(holder);
        EXPECT_EQ(message, std::string("Couldn't write file ") + held + ": Sharing violation");
        // The other two files were free and could have been replaced, yet they are unchanged too:
        // the held file is noticed before the first replacement.
        EXPECT_TRUE(filesOf(game) == before());
        EXPECT_THAT(trackFolderNames(game.trackDirectory("oval")), ElementsAreArray(mOriginalNames));
        EXPECT_NO_THROW(convertTrack(game.gameDirectory(), "oval", racing3())) << "once it is let go";
        EXPECT_TRUE(filesOf(game) == after());
    }
}

TEST_F(TrackTransactionTest, linksPlantedInATrackUnderWineNeverReachTheFilesTheyLeadTo)
{
    if (!underWine())
        GTEST_SKIP() << "plants Unix links through Wine";
    const Bytes thesis{'t', 'h', 'e', 's', 'i', 's'};
    // Names that a conversion would itself create or write in the folder. Opening one for writing
    // without a look at what it is would follow the link to the file outside.
    for (const char* name : {TrackLock::kLockFileName, TrackTransaction::kRecordName, "oval.dat.corvane-new", "sunny.pcx.corvane-new"}) {
        SCOPED_TRACE(name);
        TempGame game;
        addOvalWithLooseFiles(game);
        const std::string outside = joinPath(game.root(), "thesis.doc");
        writeFileBytes(outside, thesis);
        // As an unpacked zip leaves it: a conversion's mark, and a link under one of its names.
        game.addLooseFile("oval", TrackTransaction::kPendingName, Bytes{});
        // The link's target is read from the track folder, which lies three levels below the root
        // of the temporary game. The link itself is made by a Unix program, so its path has to be
        // given in Unix form.
        ASSERT_EQ(runProgram("/bin/ln", {"-s", "../../../thesis.doc", unixPathOf(game.trackFile("oval", name))}), 0);
        // The second run meets whatever the first one left, so a link that survived one conversion
        // is put to the test again.
        for (int run = 0; run < 2; ++run) {
            try {
                convertTrack(game.gameDirectory(), "oval", racing3());
            } catch (const std::exception&) {
                // The track's error; what matters is what was left.
            }
        }
        EXPECT_EQ(readFileBytes(outside), thesis);
        // The -L test looks at the link itself and not at its target, so it fails if a regular
        // file has taken the link's place.
        EXPECT_EQ(runProgram("/usr/bin/test", {"-L", unixPathOf(game.trackFile("oval", name))}), 0) << "the link stays";
    }
}
#endif

#ifndef _WIN32

TEST_F(TrackTransactionTest, oneArchiveUnderTwoNamesIsConvertedOnce)
{
    TempGame game;
    game.addTrack("oval", sampleArchive(false));
    namespace fs = std::filesystem;
    // The target is relative to the folder the link stands in, so alias and oval are one folder
    // under two names.
    fs::create_directory_symlink("oval", game.trackDirectory("alias"));
    // The symlinked folder's archive is alias.dat by its name: a link to the same file.
    fs::create_symlink("oval.dat", game.trackFile("oval", "alias.dat"));
    EXPECT_EQ(convertTrack(game.gameDirectory(), "oval", racing3()), ConvertResult::Converted);
    // Reached by its other name, the archive is found converted already; remapping it again would
    // change it a second time.
    EXPECT_EQ(convertTrack(game.gameDirectory(), "alias", racing3()), ConvertResult::AlreadyConforms);
    EXPECT_EQ(readFileBytes(game.trackFile("oval", "oval.dat")), sampleArchive(true).bytes());

    // A hard link is two names of one file; the conversion gives its track a
    // new file, so each name is converted once, and the other stays as it was until then.
    game.addTrackDirectory("copy");
    game.addTrack("hard", sampleArchive(false));
    fs::create_hard_link(game.trackFile("hard", "hard.dat"), game.trackFile("copy", "copy.dat"));
    EXPECT_EQ(convertTrack(game.gameDirectory(), "hard", racing3()), ConvertResult::Converted);
    EXPECT_EQ(readFileBytes(game.trackFile("copy", "copy.dat")), sampleArchive(false).bytes());
    EXPECT_EQ(convertTrack(game.gameDirectory(), "copy", racing3()), ConvertResult::Converted);
    EXPECT_EQ(readFileBytes(game.trackFile("copy", "copy.dat")), sampleArchive(true).bytes());
    EXPECT_EQ(readFileBytes(game.trackFile("hard", "hard.dat")), sampleArchive(true).bytes());
}

TEST_F(TrackTransactionTest, convertedFilesKeepTheirPermissions)
{
    TempGame game;
    addOvalWithLooseFiles(game);
    namespace fs = std::filesystem;
    // Mode 640. The conversion puts a new file in the place of each old one, so the permissions
    // have to be carried over or they would be those of a newly made file.
    const fs::perms mode = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
    for (const char* name : {"oval.dat", "sunny.pcx", "fence.mip"})
        fs::permissions(game.trackFile("oval", name), mode);
    convertTrack(game.gameDirectory(), "oval", racing3());
    EXPECT_TRUE(filesOf(game) == after());
    for (const char* name : {"oval.dat", "sunny.pcx", "fence.mip"})
        EXPECT_EQ(fs::status(game.trackFile("oval", name)).permissions(), mode) << name;
}

// Unlike a stop by exception, a kill unwinds nothing: no destructor runs, and what lies on disk at
// that call is all that recovery has to go by.
TEST_F(TrackTransactionTest, killedAtEveryCallTheTrackReopensAsBeforeOrAsConverted)
{
    const std::vector<std::string> calls = callsOfAConversion();
    const int commit = commitCall(calls);
    for (int k = 1; k <= int(calls.size()); ++k) {
        SCOPED_TRACE("killed at " + calls[k - 1]);
        TempGame game;
        addOvalWithLooseFiles(game);
        // The status 128 + SIGKILL, or 137, shows that the conversion was killed and did not end
        // by itself. The test outlives it, so it ran in another process and this one's registry
        // has nothing to forget.
        ASSERT_EQ(SteppedFileOperations::killedAt(k, [&] { convertTrack(game.gameDirectory(), "oval", racing3()); }),
                  128 + SIGKILL);
        const std::string directory = game.trackDirectory("oval");
        recoverTrack(directory);
        // The kill, too, comes before the call takes effect, so the commit call still counts as
        // before.
        EXPECT_TRUE(filesOf(game) == (k <= commit ? before() : after()));
        EXPECT_THAT(trackFolderNames(directory), ElementsAreArray(mOriginalNames));
    }
}

TEST_F(TrackTransactionTest, twoProcessesConvertingOneTrackConvertItOnce)
{
    // Large enough that the two overlap in time.
    const auto archive = [](bool converted) {
        DatBuilder dat = sampleArchive(converted);
        for (int i = 0; i < 16; ++i)
        {
            // A texture followed by bytes its walk never reaches.
            Bytes big = fenceMip(converted);
            // Adds 262144 bytes to each of 16 members, 4 MiB in all. They have the same value in
            // both forms of the archive, so a conversion that touched them would show.
            big.resize(big.size() + (1 << 18), 7);
            dat.add("BIG" + std::to_string(i) + ".MIP", big);
        }
        return dat;
    };
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        TempGame game;
        game.addTrack("oval", archive(false));
        // A second file to change, so that the commit goes through a record and not through a
        // single replacement.
        game.addLooseFile("oval", "fence.mip", fenceMip(false));
        int go[2];
        // Serves as a starting gun: nothing is ever written to it, and the children wait for its
        // end.
        ASSERT_EQ(pipe(go), 0);
        pid_t children[2];
        for (pid_t& child : children) {
            child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                // A child has to close its own copy of the writing end, or the pipe would never
                // come to its end for it.
                close(go[1]);
                char byte;
                // A read that a signal interrupts is tried again; at the end of the pipe read
                // returns 0 and the loop is left.
                while (read(go[0], &byte, 1) < 0 && errno == EINTR) {
                }
                try {
                    const ConvertResult result = convertTrack(game.gameDirectory(), "oval", racing3());
                    // Leaves without running destructors, as the child's copy of game would
                    // otherwise clear away the folder the other process is working on. Code 10
                    // stands for converted and 11 for already conforming.
                    _exit(result == ConvertResult::Converted ? 10 : 11);
                } catch (...) {
                    _exit(1);
                }
            }
        }
        close(go[0]);
        // Both start together as the pipe closes.
        close(go[1]);
        std::vector<int> results{waitForChild(children[0]), waitForChild(children[1])};
        // Either process may be first, so the results are sorted before they are compared.
        std::sort(results.begin(), results.end());
        // The one that comes second waits for the lock and then has to judge the track anew; a
        // palette read before the wait would make it convert twice and exit with 10 as well.
        EXPECT_THAT(results, ElementsAre(10, 11));
        EXPECT_EQ(readFileBytes(game.trackFile("oval", "oval.dat")), archive(true).bytes());
        EXPECT_EQ(readFileBytes(game.trackFile("oval", "fence.mip")), fenceMip(true));
        EXPECT_THAT(trackFolderNames(game.trackDirectory("oval")), ElementsAre("fence.mip", "oval.dat"));
    }
}

TEST_F(TrackTransactionTest, filesTheUserMayNotReplaceStopTheConversionWithTheSystemsReason)
{
    // Where permissions are not enforced, the cases below would prove nothing, so the test fails
    // at once.
    ASSERT_TRUE(unprivilegedWritesAreChecked());
    namespace fs = std::filesystem;
    const fs::perms readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    // Mode 555 keeps the right to list and enter the folder, so reading works and only making or
    // replacing files is refused.
    const fs::perms readOnlyFolder = readOnly | fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
    const struct {
        const char* what;
        // An empty name makes the mode apply to the track folder itself.
        const char* file;
        fs::perms mode;
        // On POSIX systems a rename asks the folder's permission and not the file's, so a palette
        // of mode 444 could be replaced; the conversion has to refuse it by a check of its own.
        // For the folder the message names oval.dat and not corvane.pending, so the refusal comes
        // before the mark is made.
        const char* message;
    } cases[] = {
        {"a loose palette of mode 444", "sunny.pcx", readOnly, "Couldn't write file sunny.pcx: Permission denied"},
        {"a folder of mode 555", "", readOnlyFolder, "Couldn't write file oval.dat: Permission denied"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempGame game;
        addOvalWithLooseFiles(game);
        const std::string directory = game.trackDirectory("oval");
        giveToUnprivilegedUser(game.gameDirectory());
        fs::permissions(*c.file != '\0' ? game.trackFile("oval", c.file) : directory, c.mode);
        // The superuser is not held back by these modes, so the conversion runs as another user
        // and hands its message back as text.
        EXPECT_EQ(runUnprivileged([&] {
            try {
                convertTrack(game.gameDirectory(), "oval", racing3());
            } catch (const std::exception& e) {
                return withSystemReason(e);
            }
            return std::string("converted");
        }), c.message);
        // Reading never needed the permission: the loose palette still decides.
        EXPECT_EQ(runUnprivileged([&] {
            return std::string(conforms(*FileFactoryRegistry::instance().factoryForDirectory(DirectoryPath(directory))
                ->openPcx("sunny")->paletteHandle(), racing3()) ? "ok" : "unconverted");
        }), "unconverted");
        // Gives the owner full rights again, so that the folder's files can be removed when game
        // goes out of scope.
        fs::permissions(directory, fs::perms::owner_all);
        EXPECT_TRUE(filesOf(game) == before());
        EXPECT_THAT(trackFolderNames(directory), ElementsAreArray(mOriginalNames));
    }
}


/// File operations that run a change of the track by another program at the
/// k-th flush, after the conversion has read everything.
class ChangeAtFlush : public FileOperations {
public:
    // Installs itself in the last initialiser, when the count and the change are already set, so a
    // flush cannot meet it half built.
    ChangeAtFlush(int k, std::function<void()> change) : mAt(k), mChange(std::move(change)), mPrevious(install(this)) {}
    ~ChangeAtFlush() override { install(mPrevious); }

    void flush(File file) override
    {
        // The real flush comes first, so the change falls after the new file is complete and
        // before the conversion's next step.
        FileOperations::flush(file);
        // Equality with a count that only rises makes the change happen once, at the flush
        // numbered mAt counting from 1.
        if (++mFlushes == mAt)
            mChange();
    }

private:
    int mAt;
    int mFlushes = 0;
    std::function<void()> mChange;
    FileOperations* mPrevious;
};

void writeText(const std::string& path, const Bytes& bytes)
{
    // Truncates and rewrites the existing file, so it stays the same file with new content, as
    // when a program saves in place. It goes through the standard stream and not through
    // FileOperations, so it does not count as a flush.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

TEST_F(TrackTransactionTest, aFileAnotherProgramChangesMeanwhileStopsTheConversionAndKeepsItsVersion)
{
    namespace fs = std::filesystem;
    Bytes edited = before().archive;
    // One bit of the last byte differs while the length stays the same, so a comparison of lengths
    // would not notice this edit.
    edited.back() ^= 1;
    const struct {
        const char* what;
        const char* file;
        std::function<void(TempGame&)> change;
        // What oval.dat must hold in the end: the other program's version where that changed the
        // archive, and the original bytes otherwise.
        Bytes archive;
    } cases[] = {
        {"the archive saved in place", "oval.dat",
            [&](TempGame& game) { writeText(game.trackFile("oval", "oval.dat"), edited); }, edited},
        {"a new copy of the archive renamed over it", "oval.dat", [&](TempGame& game) {
            // Written under another name and renamed, the archive becomes a different file under
            // the same path, which the case before does not cover.
            writeText(game.trackFile("oval", "copy"), edited);
            fs::rename(game.trackFile("oval", "copy"), game.trackFile("oval", "oval.dat"));
        }, edited},
        {"a loose texture grown", "fence.mip", [](TempGame& game) {
            Bytes grown = fenceMip(false);
            grown.push_back(0);
            writeText(game.trackFile("oval", "fence.mip"), grown);
        }, before().archive},
        {"the loose palette's time moved by a nanosecond", "sunny.pcx", [](TempGame& game) {
            const std::string path = game.trackFile("oval", "sunny.pcx");
            struct stat status;
            ASSERT_EQ(::stat(path.c_str(), &status), 0);
            struct timespec times[2] = {status.st_atim, status.st_mtim};
            // The modulo keeps the field in its range: 999999999 goes to 0, which is still a
            // different time. Content and length stay the same, so the time is all there is to
            // notice.
            times[1].tv_nsec = (times[1].tv_nsec + 1) % 1000000000;
            // Sets both times, passing the access time as it was read, so the modification time is
            // the one that is moved.
            ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
        }, before().archive},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempGame game;
        addOvalWithLooseFiles(game);
        // Old enough that any write gives another time.
        for (const char* name : {"oval.dat", "sunny.pcx", "fence.mip"})
            fs::last_write_time(game.trackFile("oval", name), fs::file_time_type::clock::now() - std::chrono::hours(24 * 400));
        std::string message;
        {
            // The three new files: the third flush ends the last of them.
            ChangeAtFlush change(3, [&] { c.change(game); });
            // The flushes are those of oval.dat, fence.mip and sunny.pcx, in that order, and the
            // record's would be the fourth. The change thus comes after the reads and before the
            // commit, where the conversion can still back out.
            message = errorText([&] { convertTrack(game.gameDirectory(), "oval", racing3()); });
        }
        EXPECT_EQ(message, "The file " + game.trackFile("oval", c.file) + " has changed since it was read");
        EXPECT_EQ(readFileBytes(game.trackFile("oval", "oval.dat")), c.archive);
        // The new files and the mark are gone although the conversion failed, and the other
        // program's version was not moved aside under another name.
        EXPECT_THAT(trackFolderNames(game.trackDirectory("oval")), ElementsAreArray(mOriginalNames));
    }
}

// Three files change, so the names go through a record. It states the length of each name before
// the name, which is how a line break inside one can be told from the end of its line.
TEST_F(TrackTransactionTest, aLooseFileWhoseNameHoldsALineBreakIsConverted)
{
    TempGame game;
    game.addTrack("oval", sampleArchive(false));
    game.addLooseFile("oval", "a\nb.mip", fenceMip(false));
    game.addLooseFile("oval", "fence.mip", fenceMip(false));
    EXPECT_EQ(convertTrack(game.gameDirectory(), "oval", racing3()), ConvertResult::Converted);
    EXPECT_EQ(readFileBytes(game.trackFile("oval", "a\nb.mip")), fenceMip(true));
    EXPECT_EQ(readFileBytes(game.trackFile("oval", "fence.mip")), fenceMip(true));
    EXPECT_THAT(trackFolderNames(game.trackDirectory("oval")), ElementsAre("a\nb.mip", "fence.mip", "oval.dat"));
}

TEST_F(TrackTransactionTest, convertingAsRootKeepsEachFilesOwner)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only the superuser may give a file to another user";
    TempGame game;
    addOvalWithLooseFiles(game);
    // Ids other than the superuser's, so a new file left with the owner of the process would show
    // in the checks below.
    for (const char* name : {"oval.dat", "sunny.pcx", "fence.mip"})
        ASSERT_EQ(::chown(game.trackFile("oval", name).c_str(), 4321, 4322), 0);
    convertTrack(game.gameDirectory(), "oval", racing3());
    EXPECT_TRUE(filesOf(game) == after());
    for (const char* name : {"oval.dat", "sunny.pcx", "fence.mip"}) {
        struct stat status;
        ASSERT_EQ(::stat(game.trackFile("oval", name).c_str(), &status), 0);
        EXPECT_EQ(status.st_uid, 4321u) << name;
        EXPECT_EQ(status.st_gid, 4322u) << name;
    }
}

TEST_F(TrackTransactionTest, filesUnderOurNamesThatAreNoRegularFilesAreLeftAloneWithAReason)
{
    namespace fs = std::filesystem;
    const struct {
        const char* what;
        const char* name;
        // Chooses what is planted: a FIFO, or else a link to a file outside the track. Opening a
        // FIFO to read it normally waits for a writer, so its kind has to be found out before it
        // is opened.
        bool fifo;
        // Whether a conversion's mark is planted as well. Without it there is no sign of
        // unfinished work, and a FIFO under the record's name must still be noticed.
        bool mark;
        const char* message;
    } cases[] = {
        {"a FIFO as the record", "corvane.commit", true, true, "corvane.commit is a FIFO, not a regular file"},
        {"a FIFO as the record without the mark", "corvane.commit", true, false, "corvane.commit is a FIFO, not a regular file"},
        {"a link as the record", "corvane.commit", false, true, "corvane.commit is a link, not a regular file"},
        {"a link as the mark", "corvane.pending", false, false, "corvane.pending is a link, not a regular file"},
        {"a link as a new file", "oval.dat.corvane-new", false, true, "oval.dat.corvane-new is a link, not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempGame game;
        game.addTrack("oval", sampleArchive(false));
        const std::string outside = joinPath(game.root(), "thesis.doc");
        writeText(outside, Bytes{'t', 'h', 'e', 's', 'i', 's'});
        const std::string planted = game.trackFile("oval", c.name);
        if (c.fifo)
            ASSERT_EQ(::mkfifo(planted.c_str(), 0600), 0);
        else
            fs::create_symlink("../../../thesis.doc", planted);
        if (c.mark)
            game.addLooseFile("oval", "corvane.pending", Bytes{});
        // Taken after planting, so it is the state that the three attempts below have to leave as
        // it is.
        const std::vector<std::string> planted_listing = trackFolderNames(game.trackDirectory("oval"));
        // Recovery, the status and a conversion each have to give the same reason, the first and
        // last by raising it and the status in its error field.
        EXPECT_EQ(errorText([&] { recoverTrack(game.trackDirectory("oval")); }), c.message);
        EXPECT_EQ(TrackStatus::afterRecovery("oval", game.trackDirectory("oval"), racing3()).error, c.message);
        EXPECT_EQ(errorText([&] { convertTrack(game.gameDirectory(), "oval", racing3()); }), c.message);
        EXPECT_EQ(trackFolderNames(game.trackDirectory("oval")), planted_listing);
        // For the linked cases this shows that nothing was written through the link to the file it
        // leads to.
        EXPECT_EQ(readFileBytes(outside), (Bytes{'t', 'h', 'e', 's', 'i', 's'}));
        EXPECT_EQ(readFileBytes(game.trackFile("oval", "oval.dat")), sampleArchive(false).bytes());
    }
}

TEST_F(TrackTransactionTest, aLooseFileLinkedOutOfTheTrackIsNeitherReplacedNorMoved)
{
    namespace fs = std::filesystem;
    TempGame game;
    game.addTrack("oval", sampleArchive(false));
    const std::string shared = joinPath(game.root(), "shared.mip");
    writeText(shared, fenceMip(false));
    fs::create_symlink("../../../shared.mip", game.trackFile("oval", "fence.mip"));
    // With originals kept, the old file would be moved aside under another name as well, so both
    // ways of working have to refuse the link.
    for (const bool keep : {false, true}) {
        ConvertOptions options;
        options.keepOriginals = keep;
        // The archive could have been converted, but the linked texture fails the track as a
        // whole, and the message names the texture.
        EXPECT_EQ(errorText([&] { convertTrack(game.gameDirectory(), "oval", racing3(), options); }),
            "fence.mip is a link, not a regular file");
        EXPECT_EQ(readFileBytes(shared), fenceMip(false));
        EXPECT_TRUE(fs::is_symlink(game.trackFile("oval", "fence.mip")));
        EXPECT_THAT(trackFolderNames(game.trackDirectory("oval")), ElementsAre("fence.mip", "oval.dat"));
    }
}

TEST_F(TrackTransactionTest, aTrackBeingConvertedByAnotherProgramIsListedBusyAndNotWaitedFor)
{
    TempGame game;
    addOvalWithLooseFiles(game);
    game.addTrack("other", sampleArchive(false));
    const std::string directory = game.trackDirectory("oval");
    // The call returns the setting it replaces, so shortWait holds the earlier one, which is put
    // back further down. The short limit lets the refused attempts below give up soon.
    const TrackLock::Waiting shortWait = TrackLock::setWaiting({std::chrono::milliseconds(30), std::chrono::milliseconds(5)});
    {
        // Another program's conversion: its lock, its mark and a new file half written.
        TrackLock conversion(directory, TrackLock::Wait::Bounded);
        game.addLooseFile("oval", "corvane.pending", Bytes{});
        game.addLooseFile("oval", "oval.dat.corvane-new", Bytes{1, 2, 3});
        const std::vector<std::string> during = trackFolderNames(directory);
        // The mark is there, so the status has to ask for the lock; not getting it, it reports the
        // track as an error and leaves the half-written file alone.
        const TrackStatus status = TrackStatus::afterRecovery("oval", directory, racing3());
        EXPECT_EQ(status.state, TrackStatus::State::Error);
        EXPECT_EQ(status.error, "being converted by another program");
        // The scan goes on with the other tracks.
        MemoryListBox unconverted;
        MemoryListBox ok;
        MemoryShell shell;
        scanTracks(game.gameDirectory(), unconverted, ok, racing3(), shell);
        // The busy track is missing from this list, while the one beside it is scanned as usual.
        EXPECT_THAT(unconverted.texts(), ElementsAre("other"));
        // A conversion waits its limit, then gives up changing nothing.
        EXPECT_EQ(errorText([&] { convertTrack(game.gameDirectory(), "oval", racing3()); }), "being converted by another program");
        // Neither the status, the scan nor the conversion removed the mark or the unfinished file,
        // which belong to the holder of the lock.
        EXPECT_EQ(trackFolderNames(directory), during);
    }
    // The setting outlasts this test's objects, so it has to be put back by hand.
    TrackLock::setWaiting(shortWait);
    // Without the mark a reader takes no lock, and reads while a conversion holds it.
    recoverTrack(directory);
    // The call above has cleared away the mark. With the lock held again, a reader that asked for
    // it would report the track busy and not Unconverted.
    TrackLock conversion(directory, TrackLock::Wait::Bounded);
    EXPECT_EQ(TrackStatus::afterRecovery("oval", directory, racing3()).state, TrackStatus::State::Unconverted);
}

#endif

} // namespace
