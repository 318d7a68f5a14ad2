/*
 * Converts a small track while keeping its originals as ".orig" files, restores it and compares
 * whole folders byte for byte. A note, corvane.backup, says which ".orig" files are backups; one
 * it does not name counts for nothing. While a SteppedFileOperations object lives, it logs the
 * file calls or interrupts the k-th one, and callsOf records a clean run so that the loops can
 * interrupt at each call in turn. After a stop, recoverTrack must bring the folder to one of two
 * whole states, and the rename of corvane.commit decides which.
 */
#include "app/transaction/CommitRecord.h"
#include "app/catalogue/SystemReason.h"
#include "app/transaction/TrackBackup.h"
#include "app/transaction/TrackConversion.h"
#include "app/transaction/TrackRestore.h"
#include "app/transaction/TrackTransaction.h"
#include "archive/FileFactoryRegistry.h"
#include "foundation/DirectoryPath.h"
#include "images/PcxFile.h"
#include "platform/DirectoryEnumeration.h"
#include "platform/PathSeparator.h"
#include "platform/TrackLock.h"
#include "tests/app/SampleTrackFiles.h"
#include "tests/fixtures/ErrorText.h"
#include "tests/fixtures/SteppedFileOperations.h"
#include "tests/fixtures/TempGame.h"
#include "tests/fixtures/Unprivileged.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <csignal>

namespace {

using namespace sampletrack;
using ::testing::ElementsAre;

/// Every file of a folder with its bytes, but the lock file, which stays once made.
using Folder = std::map<std::string, Bytes>;

// The map sorts by name, so two folders compare equal whatever order the system lists them in.
// Subfolders are skipped.
Folder folderOf(const std::string& directory)
{
    Folder files;
    DirectoryEnumeration entries(joinPath(directory, "*"));
    DirectoryEnumeration::Entry entry;
    while (entries.next(entry))
        if (!entry.isDirectory && entry.name != TrackLock::kLockFileName)
            files[entry.name] = readFileBytes(joinPath(directory, entry.name));
    return files;
}

ConvertOptions keepingOriginals()
{
    ConvertOptions options;
    options.keepOriginals = true;
    return options;
}

class TrackBackupTest : public testing::Test {
protected:
    // The argument false of the sample functions gives the unconverted bytes and true the
    // converted ones. The map is built once and shared by all tests, which must copy it before
    // changing anything.
    const Folder& original()
    {
        static const Folder files{
            {"fence.mip", fenceMip(false)}, {"oval.dat", archiveWithLoosePalette(false)}, {"sunny.pcx", sunnyPcx(false)}};
        return files;
    }

    /// The converted files, the originals beside them and the note.
    Folder convertedWithBackups()
    {
        // The map holds six files, three converted and three ".orig", and not the note itself.
        // Compare it with withoutNote(folderOf(directory)), not with the bare folder.
        Folder files{{"fence.mip", fenceMip(true)}, {"oval.dat", archiveWithLoosePalette(true)}, {"sunny.pcx", sunnyPcx(true)}};
        for (const auto& [name, bytes] : original())
            files[name + ".orig"] = bytes;
        return files;
    }

    /// Every call of a whole conversion with backups, or of a restore after one.
    std::vector<std::string> callsOf(bool restore)
    {
        TempGame game;
        addOvalWithLooseFiles(game);
        // A restore needs a converted track. This conversion runs before the counter exists, so
        // its calls stay out of the log.
        if (restore)
            convertTrack(game.gameDirectory(), "oval", racing3(), keepingOriginals());
        SteppedFileOperations counter;
        if (restore)
            restoreTrack(game.gameDirectory(), "oval");
        else
            convertTrack(game.gameDirectory(), "oval", racing3(), keepingOriginals());
        return counter.log();
    }

    /// The folder with the note left out, whose digests are not written out here.
    static Folder withoutNote(Folder folder)
    {
        // The count doubles as a check that the note was there, so a conversion that forgot to
        // write it fails here instead of comparing equal. The folder is a copy, and the caller's
        // map keeps its note.
        EXPECT_EQ(folder.erase(TrackTransaction::kNoteName), 1u);
        return folder;
    }
};

TEST_F(TrackBackupTest, convertKeepingOriginalsThenRestoreGivesBackEveryFileByteForByte)
{
    TempGame game;
    addOvalWithLooseFiles(game);
    const std::string directory = game.trackDirectory("oval");
    EXPECT_EQ(convertTrack(game.gameDirectory(), "oval", racing3(), keepingOriginals()), ConvertResult::Converted);
    EXPECT_EQ(withoutNote(folderOf(directory)), convertedWithBackups());

    // The backups are never read as the track's files: it stays converted.
    EXPECT_EQ(convertTrack(game.gameDirectory(), "oval", racing3(), keepingOriginals()), ConvertResult::AlreadyConforms);
    // Asking here also makes the registry open the folder in its converted state, so the same
    // question after the restore shows whether it still serves the old palette.
    EXPECT_TRUE(conforms(*FileFactoryRegistry::instance().factoryForDirectory(DirectoryPath(directory))
        ->openPcx("sunny")->paletteHandle(), racing3()));

    EXPECT_EQ(restoreTrack(game.gameDirectory(), "oval"), RestoreResult::Restored);
    // Equality with the three originals also proves that the note, the ".orig" files and the
    // working files are gone.
    EXPECT_EQ(folderOf(directory), original());
    // The registry serves the restored palette.
    EXPECT_FALSE(conforms(*FileFactoryRegistry::instance().factoryForDirectory(DirectoryPath(directory))
        ->openPcx("sunny")->paletteHandle(), racing3()));
}

TEST_F(TrackBackupTest, oneChangedFileIsKeptAndRestoredThroughARecord)
{
    TempGame game;
    game.addTrack("oval", sampleArchive(false));
    const std::string directory = game.trackDirectory("oval");
    {
        // Each counter has its own block, so the log of the conversion and that of the restore
        // stay apart and the reads in between run without one.
        SteppedFileOperations counter;
        convertTrack(game.gameDirectory(), "oval", racing3(), keepingOriginals());
        // The order carries the guarantee. The pending marker comes first, then the new archive,
        // the note and the commit record are written and flushed under ".corvane-new" names. Only
        // after the record has been renamed into place and the folder synced is the original kept
        // as ".orig" and replaced. The record and the marker go last, so an interruption before
        // that still finds them.
        EXPECT_THAT(counter.log(), ElementsAre("create corvane.pending", "sync oval",
            "create oval.dat.corvane-new", "write oval.dat.corvane-new",
            "flush oval.dat.corvane-new", "create corvane.backup.corvane-new", "write corvane.backup.corvane-new",
            "flush corvane.backup.corvane-new", "create corvane.commit.corvane-new", "write corvane.commit.corvane-new",
            "flush corvane.commit.corvane-new", "rename corvane.commit", "sync oval", "backup oval.dat.orig", "replace oval.dat",
            "replace corvane.backup", "remove corvane.commit", "remove corvane.pending", "sync oval"));
    }
    EXPECT_EQ(readFileBytes(game.trackFile("oval", "oval.dat.orig")), sampleArchive(false).bytes());
    {
        SteppedFileOperations counter;
        EXPECT_EQ(restoreTrack(game.gameDirectory(), "oval"), RestoreResult::Restored);
        // No new copy of oval.dat is written: the backup itself takes the file's place. A restore
        // therefore needs only the commit record before its rename, and the note is removed once
        // the file is back.
        EXPECT_THAT(counter.log(), ElementsAre("create corvane.pending", "sync oval",
            "create corvane.commit.corvane-new", "write corvane.commit.corvane-new", "flush corvane.commit.corvane-new",
            "rename corvane.commit", "sync oval", "replace oval.dat", "remove corvane.backup", "remove corvane.commit",
            "remove corvane.pending", "sync oval"));
    }
    EXPECT_EQ(folderOf(directory), (Folder{{"oval.dat", sampleArchive(false).bytes()}}));
}

TEST_F(TrackBackupTest, aBackupOfTheRightLengthButOtherBytesIsNotRestored)
{
    TempGame game;
    addOvalWithLooseFiles(game);
    const std::string directory = game.trackDirectory("oval");
    convertTrack(game.gameDirectory(), "oval", racing3(), keepingOriginals());
    Bytes other = fenceMip(false);
    // One flipped bit keeps the length, so a check by size alone would accept this backup.
    other.back() ^= 1;
    game.addLooseFile("oval", "fence.mip.orig", other);
    // The result is still Restored, as the other two files were put back.
    EXPECT_EQ(restoreTrack(game.gameDirectory(), "oval"), RestoreResult::Restored);
    // The others are put back; the file the note does not describe is left as it is, and so is its original's place.
    Folder expected = original();
    // The texture stays converted with its altered ".orig" beside it. The note is gone all the
    // same, so from now on that file is no longer a backup.
    expected["fence.mip"] = fenceMip(true);
    expected["fence.mip.orig"] = other;
    EXPECT_EQ(folderOf(directory), expected);
}

TEST_F(TrackBackupTest, withoutHardLinksTheOriginalMovesToItsBackup)
{
    TempGame game;
    addOvalWithLooseFiles(game);
    const std::string directory = game.trackDirectory("oval");
    {
        // A file system without hard links, as FAT or some network shares.
        SteppedFileOperations noLinks;
        // It applies to the conversion in this block only; the restore further down runs with the
        // usual file operations.
        noLinks.withoutHardLinks();
        EXPECT_EQ(convertTrack(game.gameDirectory(), "oval", racing3(), keepingOriginals()), ConvertResult::Converted);
    }
    // The way an original reaches its backup must not show in the result: the folder is the same
    // as with hard links.
    EXPECT_EQ(withoutNote(folderOf(directory)), convertedWithBackups());
    EXPECT_EQ(restoreTrack(game.gameDirectory(), "oval"), RestoreResult::Restored);
    EXPECT_EQ(folderOf(directory), original());
}

TEST_F(TrackBackupTest, aTrackWithoutBackupIsLeftAlone)
{
    TempGame game;
    addOvalWithLooseFiles(game);
    // Converted without backups; an ".orig" of a file no conversion writes is not a backup.
    convertTrack(game.gameDirectory(), "oval", racing3());
    game.addLooseFile("oval", "readme.txt.orig", Bytes{1, 2});
    const Folder before = folderOf(game.trackDirectory("oval"));
    SteppedFileOperations counter;
    EXPECT_EQ(restoreTrack(game.gameDirectory(), "oval"), RestoreResult::NoBackup);
    // An empty log means that the absence of a backup is found before the pending marker is
    // created.
    EXPECT_THAT(counter.log(), ElementsAre());
    EXPECT_EQ(folderOf(game.trackDirectory("oval")), before);
}

TEST_F(TrackBackupTest, aBackupIsOnlyWhatTheNoteNames)
{
    namespace fs = std::filesystem;
    // Each case alters a freshly converted track in one way and lists the names backupsIn may
    // still report, in alphabetical order, since the vectors are compared element by element.
    const struct {
        const char* what;
        std::function<void(TempGame&)> change;
        std::vector<std::string> backups;
    } cases[] = {
        {"as the conversion left them", [](TempGame&) {}, {"fence.mip.orig", "oval.dat.orig", "sunny.pcx.orig"}},
        {"the note gone", [](TempGame& game) { fs::remove(game.trackFile("oval", "corvane.backup")); }, {}},
#ifndef _WIN32
        {"the note a link to itself elsewhere", [](TempGame& game) {
            // The note moves to the parent folder and a link takes its place. Reading through the
            // link would yield the right contents, yet no backup may be reported, because only a
            // real file in the track's folder counts as the note.
            fs::rename(game.trackFile("oval", "corvane.backup"), fs::path(game.trackDirectory("oval")).parent_path() / "note");
            fs::create_symlink("../note", game.trackFile("oval", "corvane.backup"));
        }, {}},
#endif
        {"a backup of another length", [](TempGame& game) { game.addLooseFile("oval", "fence.mip.orig", Bytes{1, 2}); },
            {"oval.dat.orig", "sunny.pcx.orig"}},
#ifndef _WIN32
        {"a backup replaced by a link", [](TempGame& game) {
            // The link leads to the converted file of the same track, so following it would offer
            // converted bytes as an original.
            fs::remove(game.trackFile("oval", "sunny.pcx.orig"));
            fs::create_symlink("sunny.pcx", game.trackFile("oval", "sunny.pcx.orig"));
        }, {"fence.mip.orig", "oval.dat.orig"}},
#endif
        {"a stranger's orig beside", [](TempGame& game) { game.addLooseFile("oval", "tree.srb.orig", Bytes{1}); },
            {"fence.mip.orig", "oval.dat.orig", "sunny.pcx.orig"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempGame game;
        addOvalWithLooseFiles(game);
        convertTrack(game.gameDirectory(), "oval", racing3(), keepingOriginals());
        c.change(game);
        EXPECT_EQ(TrackBackup::backupsIn(game.trackDirectory("oval")), c.backups);
    }
}

TEST_F(TrackBackupTest, strayOrigFilesAreNeitherShownRestoredNorKept)
{
    TempGame game;
    addOvalWithLooseFiles(game);
    // Shipped with the track: no note of ours names them.
    game.addLooseFile("oval", "oval.dat.orig", Bytes{'s', 't', 'r', 'a', 'y'});
    const std::string directory = game.trackDirectory("oval");
    const Folder shipped = folderOf(directory);
    EXPECT_THAT(TrackBackup::backupsIn(directory), ElementsAre());
    EXPECT_EQ(restoreTrack(game.gameDirectory(), "oval"), RestoreResult::NoBackup);
    // Keeping the originals would need the name oval.dat.orig, which is taken by a file that no
    // note describes. The conversion refuses instead of overwriting it or treating it as the
    // original.
    EXPECT_EQ(errorText([&] { convertTrack(game.gameDirectory(), "oval", racing3(), keepingOriginals()); }),
        "oval.dat.orig exists and was not written by Corvane");
    // The refusal comes before anything has changed, and no marker or temporary file is left
    // behind.
    EXPECT_EQ(folderOf(directory), shipped);
    // Without backups the conversion has nothing to keep, and leaves the stranger alone.
    EXPECT_EQ(convertTrack(game.gameDirectory(), "oval", racing3()), ConvertResult::Converted);
    EXPECT_EQ(readFileBytes(game.trackFile("oval", "oval.dat.orig")), (Bytes{'s', 't', 'r', 'a', 'y'}));
    // Even beside a converted archive the stray file does not become a backup, so there is nothing
    // to restore from.
    EXPECT_EQ(restoreTrack(game.gameDirectory(), "oval"), RestoreResult::NoBackup);
}

TEST_F(TrackBackupTest, aSecondConversionKeepsTheOldestOriginalAndARestoreSaysWhatItUndoes)
{
    TempGame game;
    addOvalWithLooseFiles(game);
    const std::string directory = game.trackDirectory("oval");
    convertTrack(game.gameDirectory(), "oval", racing3(), keepingOriginals());
    // The player puts another palette in: the track is unconverted again.
    const Bytes otherPalette = pcxBytes(samplePalette(5));
    game.addLooseFile("oval", "sunny.pcx", otherPalette);
    EXPECT_EQ(convertTrack(game.gameDirectory(), "oval", racing3(), keepingOriginals()), ConvertResult::Converted);
    const Folder converted = folderOf(directory);
    // The palette put in between is not kept. The backup from the first conversion stays, so the
    // ".orig" files always belong to one consistent set, the state before any conversion.
    EXPECT_EQ(converted.at("sunny.pcx.orig"), sunnyPcx(false));
    EXPECT_EQ(converted.at("oval.dat.orig"), archiveWithLoosePalette(false));
    EXPECT_EQ(converted.at("fence.mip.orig"), fenceMip(false));
    // The other palette is lost by a restore to the oldest originals, which says so.
    EXPECT_EQ(restoreTrack(game.gameDirectory(), "oval"), RestoreResult::RestoredOverLaterChanges);
    // All three files go back to the oldest state, and otherPalette is gone from the folder.
    EXPECT_EQ(folderOf(directory), original());
}

TEST_F(TrackBackupTest, aSecondConversionWithBackupsAfterARestoreKeepsFreshOnes)
{
    TempGame game;
    addOvalWithLooseFiles(game);
    const std::string directory = game.trackDirectory("oval");
    convertTrack(game.gameDirectory(), "oval", racing3(), keepingOriginals());
    restoreTrack(game.gameDirectory(), "oval");
    // A track author's new release of the track, then a conversion with backups.
    const Bytes newFence = fenceMip(false);
    Bytes release = newFence;
    // One extra byte sets the release apart from the first original, so the backup found later
    // shows which of the two was kept.
    release.push_back(0);
    game.addLooseFile("oval", "fence.mip", release);
    EXPECT_EQ(convertTrack(game.gameDirectory(), "oval", racing3(), keepingOriginals()), ConvertResult::Converted);
    // The first restore removed the old note and its backups, so this conversion keeps the file as
    // it now stands. Had the old backup survived, the release would be lost at the next restore.
    EXPECT_EQ(readFileBytes(game.trackFile("oval", "fence.mip.orig")), release);
    // Nothing changed after this second conversion, so the result is plain Restored.
    EXPECT_EQ(restoreTrack(game.gameDirectory(), "oval"), RestoreResult::Restored);
    Folder expected = original();
    expected["fence.mip"] = release;
    EXPECT_EQ(folderOf(directory), expected);
}

TEST_F(TrackBackupTest, aFileChangedAfterTheConversionIsStillRestored)
{
    // Each change happens after the backups were made: one file with other bytes, one missing, and
    // one conversion that keeps no originals itself. None of them may cost the track its backups.
    const struct {
        const char* what;
        std::function<void(TempGame&)> change;
    } cases[] = {
        {"a texture replaced", [](TempGame& game) { game.addLooseFile("oval", "fence.mip", Bytes{9, 9, 9}); }},
        {"a file removed", [](TempGame& game) { std::filesystem::remove(game.trackFile("oval", "sunny.pcx")); }},
        {"converted again without backups", [](TempGame& game) {
            game.addLooseFile("oval", "sunny.pcx", sunnyPcx(false));
            convertTrack(game.gameDirectory(), "oval", racing3());
        }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempGame game;
        addOvalWithLooseFiles(game);
        convertTrack(game.gameDirectory(), "oval", racing3(), keepingOriginals());
        c.change(game);
        const Folder changed = folderOf(game.trackDirectory("oval"));
        RestoreOptions dryRun;
        dryRun.dryRun = true;
        // The dry run must give the same verdict as the real restore, since it serves to warn
        // about the later changes before they are undone.
        EXPECT_EQ(restoreTrack(game.gameDirectory(), "oval", dryRun), RestoreResult::RestoredOverLaterChanges);
        EXPECT_EQ(folderOf(game.trackDirectory("oval")), changed);
        EXPECT_EQ(restoreTrack(game.gameDirectory(), "oval"), RestoreResult::RestoredOverLaterChanges);
        // The removed file comes back too: a restore does not depend on the converted file still
        // being there.
        EXPECT_EQ(folderOf(game.trackDirectory("oval")), original());
    }
}

TEST_F(TrackBackupTest, aDryRunChecksAndWritesNothing)
{
    TempGame game;
    addOvalWithLooseFiles(game);
    convertTrack(game.gameDirectory(), "oval", racing3(), keepingOriginals());
    const Folder converted = folderOf(game.trackDirectory("oval"));
    RestoreOptions dryRun;
    dryRun.dryRun = true;
    // Created after the conversion, so the log covers the dry run alone.
    SteppedFileOperations counter;
    EXPECT_EQ(restoreTrack(game.gameDirectory(), "oval", dryRun), RestoreResult::Restored);
    // Not even the pending marker is written.
    EXPECT_THAT(counter.log(), ElementsAre());
    EXPECT_EQ(folderOf(game.trackDirectory("oval")), converted);
}

TEST_F(TrackBackupTest, stoppedAtEveryCallOfABackupConversionTheTrackReopensAsBeforeOrAsConvertedWithBackups)
{
    const std::vector<std::string> calls = callsOf(false);
    // commitCall counts from 1, so subtracting 1 gives the index of the commit rename. From there
    // on all originals are backed up before the first file is replaced, and the note follows when
    // the new files are in place.
    EXPECT_THAT(std::vector<std::string>(calls.begin() + commitCall(calls) - 1, calls.end()), ElementsAre(
        "rename corvane.commit", "sync oval", "backup oval.dat.orig", "backup fence.mip.orig", "backup sunny.pcx.orig",
        "replace oval.dat", "replace fence.mip", "replace sunny.pcx", "replace corvane.backup", "remove corvane.commit",
        "remove corvane.pending", "sync oval"));
    const int commit = commitCall(calls);
    // One run per call of the clean log, each on a fresh track. k counts from 1 like the stepped
    // operations, hence calls[k - 1] in the trace.
    for (int k = 1; k <= int(calls.size()); ++k) {
        SCOPED_TRACE("stopped at " + calls[k - 1]);
        TempGame game;
        addOvalWithLooseFiles(game);
        {
            // The block ends the interruption before recoverTrack runs, as the recovery must work
            // with the normal file operations.
            SteppedFileOperations stop(SteppedFileOperations::Action::Stop, k);
            EXPECT_THROW(convertTrack(game.gameDirectory(), "oval", racing3(), keepingOriginals()), SteppedFileOperations::Crash);
        }
        const std::string directory = game.trackDirectory("oval");
        recoverTrack(directory);
        // A call that is stopped does not take effect, so stopping at the rename itself still
        // leaves no commit record and the conversion is undone. From the next call on the record
        // exists and the recovery completes the conversion.
        if (k <= commit) {
            EXPECT_EQ(folderOf(directory), original());
        } else {
            EXPECT_EQ(withoutNote(folderOf(directory)), convertedWithBackups());
            // The note and backups completed by the recovery must be as usable as those of an
            // uninterrupted run.
            EXPECT_EQ(restoreTrack(game.gameDirectory(), "oval"), RestoreResult::Restored);
            EXPECT_EQ(folderOf(directory), original());
        }
    }
}

TEST_F(TrackBackupTest, stoppedAtEveryCallOfARestoreTheTrackReopensAsConvertedOrAsRestored)
{
    const std::vector<std::string> calls = callsOf(true);
    EXPECT_THAT(calls, ElementsAre("create corvane.pending", "sync oval",
        "create corvane.commit.corvane-new", "write corvane.commit.corvane-new", "flush corvane.commit.corvane-new",
        "rename corvane.commit", "sync oval", "replace fence.mip", "replace oval.dat", "replace sunny.pcx", "remove corvane.backup",
        "remove corvane.commit", "remove corvane.pending", "sync oval"));
    const int commit = commitCall(calls);
    for (int k = 1; k <= int(calls.size()); ++k) {
        SCOPED_TRACE("stopped at " + calls[k - 1]);
        TempGame game;
        addOvalWithLooseFiles(game);
        convertTrack(game.gameDirectory(), "oval", racing3(), keepingOriginals());
        {
            SteppedFileOperations stop(SteppedFileOperations::Action::Stop, k);
            EXPECT_THROW(restoreTrack(game.gameDirectory(), "oval"), SteppedFileOperations::Crash);
        }
        const std::string directory = game.trackDirectory("oval");
        recoverTrack(directory);
        // The rename is the 6th of 14 calls. Stopped at calls 1 to 6 the track is still converted
        // and a second restore must succeed; stopped at calls 7 to 14 the recovery has already
        // finished the restore.
        if (k <= commit) {
            EXPECT_EQ(withoutNote(folderOf(directory)), convertedWithBackups());
            EXPECT_EQ(restoreTrack(game.gameDirectory(), "oval"), RestoreResult::Restored);
        }
        // Both branches end here: the originals are back whether the first restore was completed
        // or repeated.
        EXPECT_EQ(folderOf(directory), original());
    }
}

TEST_F(TrackBackupTest, aFailedCallOfARestoreBeforeItsCommitChangesNothing)
{
    const std::vector<std::string> calls = callsOf(true);
    const int commit = commitCall(calls);
    // The loop ends before the commit rename, so it covers calls 1 to 5, when the track's own
    // files have not been touched yet.
    for (int k = 1; k < commit; ++k) {
        SCOPED_TRACE("failing " + calls[k - 1]);
        TempGame game;
        addOvalWithLooseFiles(game);
        convertTrack(game.gameDirectory(), "oval", racing3(), keepingOriginals());
        const Folder converted = folderOf(game.trackDirectory("oval"));
        std::string message;
        {
            SteppedFileOperations full(SteppedFileOperations::Action::Fail, k, ENOSPC);
            // If nothing were thrown the message would stay empty and the comparison below would
            // fail, so no separate check for the exception is needed.
            try {
                restoreTrack(game.gameDirectory(), "oval");
            } catch (const std::exception& e) {
                message = withSystemReason(e);
            }
        }
        // Calls 1 and 2 create the marker and sync the folder, so they are reported under
        // corvane.pending. Calls 3 to 5 work on corvane.commit.corvane-new, but the message gives
        // the final name corvane.commit.
        EXPECT_EQ(message, std::string("Couldn't write file ") + (k <= 2 ? "corvane.pending" : "corvane.commit")
            + ": No space left on device");
        // There is no recoverTrack here, unlike after a stop: a restore that fails cleans up its
        // own working files before the error reaches the caller.
        EXPECT_EQ(folderOf(game.trackDirectory("oval")), converted);
    }
}

#ifndef _WIN32
TEST_F(TrackBackupTest, killedAtEveryCallOfABackupConversionOrARestoreTheTrackReopensWhole)
{
    for (const bool restore : {false, true}) {
        const std::vector<std::string> calls = callsOf(restore);
        const int commit = commitCall(calls);
        for (int k = 1; k <= int(calls.size()); ++k) {
            SCOPED_TRACE(std::string(restore ? "restore" : "conversion") + " killed at " + calls[k - 1]);
            TempGame game;
            addOvalWithLooseFiles(game);
            if (restore)
                convertTrack(game.gameDirectory(), "oval", racing3(), keepingOriginals());
            // A kill runs no destructor and no catch block, so nothing can be tidied up as it
            // might be while an exception passes through. The exit status 128 + SIGKILL, 137 where
            // SIGKILL is 9, proves that the process really died at call k and did not finish
            // first.
            ASSERT_EQ(SteppedFileOperations::killedAt(k, [&] {
                if (restore)
                    restoreTrack(game.gameDirectory(), "oval");
                else
                    convertTrack(game.gameDirectory(), "oval", racing3(), keepingOriginals());
            }), 128 + SIGKILL);
            const std::string directory = game.trackDirectory("oval");
            recoverTrack(directory);
            // The commit decides in both directions. A restore killed at or before its commit
            // leaves the track converted, and so does a conversion killed after its commit; the
            // other two cases give the originals.
            const bool converted = restore ? k <= commit : k > commit;
            if (converted)
                EXPECT_EQ(withoutNote(folderOf(directory)), convertedWithBackups());
            else
                EXPECT_EQ(folderOf(directory), original());
        }
    }
}

TEST_F(TrackBackupTest, aRestoreTheUserMayNotWriteIsRefusedWithTheSystemsReason)
{
    ASSERT_TRUE(unprivilegedWritesAreChecked());
    namespace fs = std::filesystem;
    TempGame game;
    addOvalWithLooseFiles(game);
    convertTrack(game.gameDirectory(), "oval", racing3(), keepingOriginals());
    const std::string directory = game.trackDirectory("oval");
    const Folder converted = folderOf(directory);
    giveToUnprivilegedUser(game.gameDirectory());
    // Reading and entering stay allowed, so the note and the backups are found and the refusal
    // concerns writing alone.
    fs::permissions(directory, fs::perms::owner_read | fs::perms::owner_exec);
    // The message names fence.mip, a file of the track, and not corvane.pending, so the refusal is
    // found before the restore creates its marker.
    EXPECT_EQ(runUnprivileged([&] {
        try {
            restoreTrack(game.gameDirectory(), "oval");
        } catch (const std::exception& e) {
            return withSystemReason(e);
        }
        // Reached only if the restore succeeds, which then fails the comparison with a readable
        // word.
        return std::string("restored");
    }), "Couldn't write file fence.mip: Permission denied");
    // The owner's rights return before the folder is read again and finally removed.
    fs::permissions(directory, fs::perms::owner_all);
    EXPECT_EQ(folderOf(directory), converted);
}

#endif

} // namespace
