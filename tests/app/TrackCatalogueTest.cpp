/*
 * Checks how scanTracks sorts a game's tracks into two lists, by whether their palettes conform to
 * a reference, and how it reports the tracks it cannot read. The tests build temporary games on
 * disk, scan them into in-memory list boxes and a shell that records messages, then compare the
 * texts with exact expectations. A scan replaces what the lists held, so one pair can serve
 * several scans, while the shell's messages pile up until a test clears them. File times matter as
 * much as contents, because a scan may reuse what it read earlier from a file whose time and
 * length are unchanged.
 */
#include "app/view/TrackCatalogue.h"

#include "app/view/SelectionConversion.h"
#include "archive/FileFactoryRegistry.h"
#include "platform/PathSeparator.h"
#include "tests/app/TrackPalettes.h"
#include "tests/fixtures/DatBuilder.h"
#include "tests/fixtures/N2Track.h"
#include "tests/fixtures/PcxBytes.h"
#include "tests/fixtures/PermissionCase.h"
#include "tests/fixtures/TempGame.h"
#include "tests/fixtures/Unprivileged.h"
#include "tests/support/MemoryListBox.h"
#include "tests/support/MemoryShell.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class TrackCatalogueTest : public testing::Test {
protected:
    // Scans with default options, so there is no record of errors already shown and a failing
    // track brings up a box on every call.
    void scan(const ReferencePalette& reference = ReferencePalette::nascarRacing3())
    {
        scanTracks(mGame.gameDirectory(), mUnconverted, mOk, reference, mShell);
    }

    // The name becomes the text expected in the lists; the palette alone decides which list the
    // track lands in.
    void addTrack(const std::string& name, const Palette& palette) { mGame.addTrack(name, n2TrackArchive(palette)); }

    TempGame mGame;
    MemoryListBox mUnconverted;
    MemoryListBox mOk;
    MemoryShell mShell;
};

TEST_F(TrackCatalogueTest, emptyDirectoryTextEmptiesBothListsAndShowsNothing)
{
    // Stale rows and a real track are in place beforehand, so counts of 0 show that the scan
    // cleared the lists and did not merely leave them alone.
    mUnconverted.addString("old");
    mOk.addString("older");
    addTrack("oval", convertedPalette(ReferencePalette::nascarRacing3()));
    scanTracks("", mUnconverted, mOk, ReferencePalette::nascarRacing3(), mShell);
    EXPECT_EQ(mUnconverted.count(), 0);
    EXPECT_EQ(mOk.count(), 0);
    EXPECT_THAT(mShell.messages(), IsEmpty());
}

TEST_F(TrackCatalogueTest, directoryWithoutTracksFolderListsNothingAndShowsNothing)
{
    mOk.addString("old");
    // A path with no tracks folder beneath it counts as a game without tracks, not as an error:
    // old rows go and no box appears.
    scanTracks(mGame.trackDirectory("nowhere"), mUnconverted, mOk, ReferencePalette::nascarRacing3(), mShell);
    EXPECT_EQ(mOk.count(), 0);
    EXPECT_THAT(mShell.messages(), IsEmpty());
}

TEST_F(TrackCatalogueTest, tracksAreSortedByConformanceAndPlainFilesNeverListed)
{
    const ReferencePalette& racing3 = ReferencePalette::nascarRacing3();
    // Differences at Own (8), Fixed (24, 60) and Reserved (0, 7) indices only.
    Palette otherRoles = convertedPalette(racing3);
    // These five entries get a colour unlike the reference's, and talladega must still be listed
    // as conforming, because differences in these roles do not count.
    for (std::size_t i : {0, 7, 8, 24, 60})
        otherRoles.setColourAt(i, Colour(200, 100, 50));
    Palette off48 = convertedPalette(racing3);
    // One differing entry at an index that does count is enough: Bristol is otherwise fully
    // converted and still goes to the unconverted list.
    off48.setColourAt(48, Colour(0xEF, 0xEF, 0xF6));

    // Tracks are added out of name order, talladega before atlanta, so the expected order cannot
    // come from the order of creation.
    addTrack("talladega", otherRoles);
    addTrack("Bristol", off48);
    addTrack("atlanta", convertedPalette(racing3));
    addTrack("daytona", unconvertedPalette(racing3));
    writeFileBytes(joinPath(mGame.tracksDirectory(), "notes.txt"), Bytes{1, 2, 3});
    // The bytes are those of a valid, conforming track, so only being a plain file and not a
    // folder keeps this entry out of the lists.
    writeFileBytes(joinPath(mGame.tracksDirectory(), "plain.dat"), n2TrackArchive(convertedPalette(racing3)).bytes());
    scan();
    EXPECT_THAT(mOk.texts(), ElementsAre("atlanta", "talladega"));
    EXPECT_THAT(mUnconverted.texts(), ElementsAre("Bristol", "daytona"));
    EXPECT_THAT(mShell.messages(), IsEmpty());
}

/// Sets the modification time of each file to an hour ago, as files of an
/// installed game are; returns the time set. Folders, whose time the
/// standard library cannot set everywhere, are left to settle: they are
/// trusted once older than their clock's step.
std::filesystem::file_time_type ageFiles(const std::vector<std::string>& paths)
{
    // An hour lies far beyond any doubt about the clock's step, so a scan may rely on these times
    // to tell whether a file changed.
    const auto anHourAgo = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
    for (const std::string& path : paths)
        std::filesystem::last_write_time(path, anHourAgo);
    // Creating files has just stamped their folders. Without this pause the next scan could find
    // those stamps too recent to rely on and read the tracks again, which would spoil checks that
    // expect a remembered result.
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    return anHourAgo;
}

TEST_F(TrackCatalogueTest, aRescanReadsAgainOnlyTracksWhoseFilesChanged)
{
    const ReferencePalette& racing3 = ReferencePalette::nascarRacing3();
    const Bytes conforming = n2TrackArchive(convertedPalette(racing3)).bytes();
    const Bytes unconverted = n2TrackArchive(unconvertedPalette(racing3)).bytes();
    // The test later overwrites one archive with the other; were the lengths different, the length
    // alone would reveal the change.
    ASSERT_EQ(conforming.size(), unconverted.size());
    const std::string atlanta = mGame.addTrack("atlanta", n2TrackArchive(convertedPalette(racing3)));
    const std::string bristol = mGame.addTrack("bristol", n2TrackArchive(unconvertedPalette(racing3)));
    const auto aged = ageFiles({atlanta, bristol});
    scan();
    ASSERT_THAT(mOk.texts(), ElementsAre("atlanta"));
    ASSERT_THAT(mUnconverted.texts(), ElementsAre("bristol"));

    // Rewritten in place with its length and time kept: nothing shows the
    // change, and the track is not read again.
    writeFileBytes(atlanta, unconverted);
    // Writing moved the time to the present, so it is put back to the value the first scan saw.
    std::filesystem::last_write_time(atlanta, aged);
    scan();
    // The outdated answer is the evidence: the file now holds an unconverted palette, so listing
    // atlanta here is only possible if the scan did not read it.
    EXPECT_THAT(mOk.texts(), ElementsAre("atlanta"));

    // Its time changed: read again.
    std::filesystem::last_write_time(atlanta, aged + std::chrono::minutes(1));
    // The new time is 60 - 1 = 59 minutes ago, still well in the past, so the track is read again
    // because its time differs and not because it is recent.
    scan();
    EXPECT_THAT(mOk.texts(), IsEmpty());
    EXPECT_THAT(mUnconverted.texts(), ElementsAre("atlanta", "bristol"));

    // A loose palette dropped into the folder wins over the archive's.
    mGame.addLooseFile("bristol", "Sunny.PCX", pcxBytes(convertedPalette(racing3)));
    scan();
    // The archive in bristol's folder is still the unconverted one, so this result can only come
    // from the loose palette.
    EXPECT_THAT(mOk.texts(), ElementsAre("bristol"));
    // Which is read again when it changes.
    const std::string loose = mGame.trackFile("bristol", "Sunny.PCX");
    // Ageing the loose file gives the next scan a settled time to remember. The write after it
    // moves that time from an hour ago to now, which is the change the last scan has to notice.
    ageFiles({loose});
    scan();
    EXPECT_THAT(mOk.texts(), ElementsAre("bristol"));
    writeFileBytes(loose, pcxBytes(unconvertedPalette(racing3)));
    scan();
    EXPECT_THAT(mOk.texts(), IsEmpty());

    // Another reference judges the same folder afresh.
    scan(ReferencePalette::nascarLegends());
    EXPECT_THAT(mUnconverted.texts(), ElementsAre("atlanta", "bristol"));
    EXPECT_THAT(mShell.messages(), IsEmpty());
}

TEST_F(TrackCatalogueTest, aTrackStampedAMomentAgoOrLaterIsReadAgainByEveryScan)
{
    // Its time need not move for a change within the file system's clock
    // step; a time not yet past (a clock set wrong) is as unsure.
    const ReferencePalette& racing3 = ReferencePalette::nascarRacing3();
    const std::string atlanta = mGame.addTrack("atlanta", n2TrackArchive(convertedPalette(racing3)));
    // Ten minutes ahead keeps the time in the future for both scans, however slowly the test runs.
    const auto later = std::filesystem::file_time_type::clock::now() + std::chrono::minutes(10);
    std::filesystem::last_write_time(atlanta, later);
    scan();
    ASSERT_THAT(mOk.texts(), ElementsAre("atlanta"));
    writeFileBytes(atlanta, n2TrackArchive(unconvertedPalette(racing3)).bytes());
    // Time and length match what the first scan saw, just as in the rescan test where the old
    // answer was kept. Here the time is not yet past, so the scan must read the file and find the
    // new palette.
    std::filesystem::last_write_time(atlanta, later);
    scan();
    EXPECT_THAT(mOk.texts(), IsEmpty());
    EXPECT_THAT(mUnconverted.texts(), ElementsAre("atlanta"));
}

TEST_F(TrackCatalogueTest, eachGameIsJudgedByItsOwnReference)
{
    // Index 24 is Fixed in NASCAR Racing 3 and Required in NASCAR Legends.
    Palette palette = convertedPalette(ReferencePalette::nascarLegends());
    // Only this entry departs from a converted Legends palette. Judged by its Racing 3 role, the
    // difference would be ignored and the track would be listed as conforming.
    palette.setColourAt(24, Colour(9, 9, 9));
    addTrack("oval", palette);
    scan(ReferencePalette::nascarLegends());
    EXPECT_THAT(mUnconverted.texts(), ElementsAre("oval"));
    EXPECT_THAT(mOk.texts(), IsEmpty());
}

/// A shell that notes, as each message box shows, how the lists and the
/// wait cursor are at that moment.
class WatchingShell : public MemoryShell {
public:
    // The lists are held by reference, so they must outlive the shell.
    WatchingShell(const MemoryListBox& unconverted, const MemoryListBox& ok) : mUnconverted(unconverted), mOk(ok) {}

    void messageBox(const std::string& text) override
    {
        // The base class still records the text, so messages() works as it does for a plain
        // MemoryShell. A further box would overwrite the values noted below, which therefore
        // describe the latest one.
        MemoryShell::messageBox(text);
        listedWhenShown = mUnconverted.count() + mOk.count();
        redrawingWhenShown = mUnconverted.redraws() && mOk.redraws();
        waitDepthWhenShown = waitDepth();
    }

    // The starting values cannot pass for a proper box: a count or depth is not -1, so a test
    // expecting 3 rows or depth 0 fails if no box ever came.
    int listedWhenShown = -1;
    bool redrawingWhenShown = false;
    int waitDepthWhenShown = -1;

private:
    const MemoryListBox& mUnconverted;
    const MemoryListBox& mOk;
};

// Messages are compared in full, so these texts must match the program's wording to the letter.
const char* const kNoPalette = "A programming assumption was invalid: N2 subfile not found";
const char* const kNoGame = "A programming assumption was invalid: Couldn't determine game for directory";

/// A track the factory recognises whose archive has no "sunny" palette.
DatBuilder archiveWithoutPalette()
{
    DatBuilder archive;
    archive.add("WALL.3DO", tdoIdStub());
    return archive;
}

/// A track no factory recognises: its archive has no 3DO member.
DatBuilder archiveOfNoGame()
{
    DatBuilder archive;
    archive.add("SUNNY.PCX", pcxBytes(convertedPalette(ReferencePalette::nascarRacing3())));
    return archive;
}

TEST_F(TrackCatalogueTest, failedTracksArePassedOverAndNamedInOneBoxOnceTheListsAreShown)
{
    const ReferencePalette& racing3 = ReferencePalette::nascarRacing3();
    addTrack("alpha", convertedPalette(racing3));
    mGame.addTrack("Bravo", archiveWithoutPalette());
    addTrack("charlie", unconvertedPalette(racing3));
    mGame.addTrack("delta", archiveOfNoGame());
    addTrack("echo", convertedPalette(racing3));
    WatchingShell shell(mUnconverted, mOk);
    ScanOptions options;
    // With no delay the wait cursor comes on during the scan, which gives the later check of depth
    // 0 its meaning: the cursor was put away before the box opened.
    options.waitCursorAfter = std::chrono::milliseconds(0);
    scanTracks(mGame.gameDirectory(), mUnconverted, mOk, racing3, shell, options);

    EXPECT_THAT(mOk.texts(), ElementsAre("alpha", "echo"));
    EXPECT_THAT(mUnconverted.texts(), ElementsAre("charlie"));
    // One box holds a line for each failed track, in name order, with a line break between lines
    // and none at the end.
    EXPECT_THAT(shell.messages(), ElementsAre(std::string("Bravo: ") + kNoPalette + "\ndelta: " + kNoGame));
    // Three rows are alpha, echo and charlie: both lists were complete and repainting again before
    // the box could hold up the user.
    EXPECT_EQ(shell.listedWhenShown, 3);
    EXPECT_TRUE(shell.redrawingWhenShown);
    EXPECT_EQ(shell.waitDepthWhenShown, 0);
}

TEST_F(TrackCatalogueTest, aTracksErrorIsShownOncePerRunWhileItsTextStaysTheSame)
{
    addTrack("alpha", convertedPalette(ReferencePalette::nascarRacing3()));
    mGame.addTrack("oval", archiveOfNoGame());
    // The options hold only a pointer to this record, so it must outlive the scans that use it.
    // Keeping it from one scan to the next is what silences a repeated error.
    ReportedErrors reported;
    ScanOptions options;
    options.reported = &reported;
    const auto scanRemembering = [&] {
        scanTracks(mGame.gameDirectory(), mUnconverted, mOk, ReferencePalette::nascarRacing3(), mShell, options);
    };
    scanRemembering();
    scanRemembering();
    EXPECT_THAT(mShell.messages(), ElementsAre(std::string("oval: ") + kNoGame));
    // Silencing the box does not affect the listing; the readable track is still there after the
    // second scan.
    EXPECT_THAT(mOk.texts(), ElementsAre("alpha"));

    // Without the record every scan shows it.
    mShell.clearMessages();
    scan();
    EXPECT_THAT(mShell.messages(), ElementsAre(std::string("oval: ") + kNoGame));

    // The same track failing for another reason is news.
    mShell.clearMessages();
    // The new archive has a 3DO member but no palette, so the same track now fails with kNoPalette
    // in place of kNoGame. The record goes by the error's text as well as the track, so the first
    // scan shows it and the second stays silent.
    mGame.addTrack("oval", archiveWithoutPalette());
    scanRemembering();
    scanRemembering();
    EXPECT_THAT(mShell.messages(), ElementsAre(std::string("oval: ") + kNoPalette));
}

TEST_F(TrackCatalogueTest, aBoxNamesAtMostAScreenfulOfTracksAndCountsTheRest)
{
    const int failing = kMaxListedTrackErrors + 3;
    // Names start at 100 so that they have equal length and sort as their numbers do; counting
    // from 1 would put "10" before "2" and upset the expected order.
    for (int i = 0; i < failing; ++i)
        mGame.addTrack(std::to_string(100 + i), archiveWithoutPalette());
    addTrack("good", convertedPalette(ReferencePalette::nascarRacing3()));
    scan();
    ASSERT_EQ(mShell.messages().size(), 1u);
    std::string expected;
    for (int i = 0; i < kMaxListedTrackErrors; ++i)
        expected += std::to_string(100 + i) + ": " + kNoPalette + "\n";
    // The closing line counts the failures beyond the limit: kMaxListedTrackErrors + 3 failed, so
    // 3 are left over. The box does not leave them out silently.
    expected += "and 3 more";
    EXPECT_EQ(mShell.messages().front(), expected);
    EXPECT_THAT(mOk.texts(), ElementsAre("good"));
}

TEST_F(TrackCatalogueTest, listsAreFilledWithoutRepaintingAndRepaintedOnce)
{
    const ReferencePalette& racing3 = ReferencePalette::nascarRacing3();
    for (const char* name : {"a", "b", "c"})
        addTrack(name, convertedPalette(racing3));
    addTrack("d", unconvertedPalette(racing3));
    mGame.addTrack("e", archiveWithoutPalette());
    // The empty directory text is tried too, since a scan with nothing to do must also turn
    // redrawing back on and repaint once.
    for (const std::string& directory : {mGame.gameDirectory(), std::string()}) {
        SCOPED_TRACE(directory);
        // New boxes for each pass start the repaint count at zero, so the expected 1 belongs to a
        // single scan.
        MemoryListBox unconverted;
        MemoryListBox ok;
        scanTracks(directory, unconverted, ok, racing3, mShell);
        for (const MemoryListBox* list : {&unconverted, &ok}) {
            EXPECT_EQ(list->addsWhileRedrawing(), 0);
            EXPECT_EQ(list->repaints(), 1);
            EXPECT_TRUE(list->redraws());
        }
        // Room is reserved for the 5 tracks found, a to e, before it is known which list each will
        // join. Track e fails and is never listed, yet it is counted.
        EXPECT_EQ(ok.reserved(), directory.empty() ? 0 : 5);
    }
}

TEST_F(TrackCatalogueTest, waitCursorShowsOnlyOnceTheScanHasRunLongerThanAMoment)
{
    addTrack("oval", convertedPalette(ReferencePalette::nascarRacing3()));
    // Each pair gives a delay and the number of times the cursor should show: a delay of 0 has
    // passed at once, while no scan here lasts an hour.
    for (const auto& [after, shown] : {std::pair{std::chrono::milliseconds(0), 1},
                                       std::pair{std::chrono::milliseconds(std::chrono::hours(1)), 0}}) {
        MemoryShell shell;
        ScanOptions options;
        options.waitCursorAfter = after;
        scanTracks(mGame.gameDirectory(), mUnconverted, mOk, ReferencePalette::nascarRacing3(), shell, options);
        EXPECT_EQ(shell.waitCount(), shown) << after.count();
        // Whether or not the cursor was shown, the depth must return to 0, or it would stay on
        // after the scan.
        EXPECT_EQ(shell.waitDepth(), 0);
    }
}

#ifndef _WIN32
TEST_F(TrackCatalogueTest, aTracksFolderThatCannotBeListedIsNamedWithTheSystemsReasonOncePerRun)
{
    addTrack("oval", convertedPalette(ReferencePalette::nascarRacing3()));
    // Permission bits do not hold back a privileged user, so the game is handed to an unprivileged
    // one and the scans run as that user.
    giveToUnprivilegedUser(mGame.root());
    const std::string tracks = joinPath(mGame.gameDirectory(), "tracks");
    namespace fs = std::filesystem;
    if (!unprivilegedWritesAreChecked())
        CORVANE_CANNOT_SET_UP("file permissions are not enforced here");
    // Unreadable (000) and searchable but not listable (111) alike.
    for (const fs::perms mode : {fs::perms::none, fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec}) {
        fs::permissions(tracks, mode);
        const std::string seen = runUnprivileged([&] {
            MemoryListBox unconverted;
            MemoryListBox ok;
            MemoryShell shell;
            ReportedErrors reported;
            ScanOptions options;
            options.reported = &reported;
            // Two scans share one record, and the expected text has a single box, so the second
            // scan must find the folder's error already shown.
            for (int i = 0; i < 2; ++i)
                scanTracks(mGame.gameDirectory(), unconverted, ok, ReferencePalette::nascarRacing3(), shell, options);
            std::string text = std::to_string(unconverted.count() + ok.count()) + " listed";
            for (const std::string& message : shell.messages())
                text += "; box " + message;
            return text;
        });
        EXPECT_EQ(seen, "0 listed; box cannot read tracks folder " + tracks + ": Permission denied");
    }
    // The last pass leaves the folder at 111, where its entries cannot be listed; the owner gets
    // full access back before the test ends.
    fs::permissions(tracks, fs::perms::owner_all);
}

TEST_F(TrackCatalogueTest, aTrackThatCannotBeWrittenIsListedAsUsualAndConvertedWholeOnceItCanBe)
{
    const ReferencePalette& racing3 = ReferencePalette::nascarRacing3();
    addTrack("alpha", unconvertedPalette(racing3));
    const std::string locked = mGame.addTrack("locked", n2TrackArchive(unconvertedPalette(racing3)));
    addTrack("zulu", convertedPalette(racing3));
    giveToUnprivilegedUser(mGame.root());
    namespace fs = std::filesystem;
    // Only the write bits go. The archive stays readable, so the scan lists the track as usual and
    // the trouble first shows when it is converted.
    fs::permissions(locked, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    if (!unprivilegedWritesAreChecked())
        CORVANE_CANNOT_SET_UP("file permissions are not enforced here");
    const std::string seen = runUnprivileged([&] {
        MemoryListBox unconverted;
        MemoryListBox ok;
        MemoryShell shell;
        std::string text;
        // Appends the state of both lists and the boxes shown since the previous call, then clears
        // the messages, so each part of the expected text between bars covers one step only.
        const auto lists = [&] {
            for (const std::string& name : unconverted.texts())
                text += "U " + name + "; ";
            for (const std::string& name : ok.texts())
                text += "OK " + name + "; ";
            for (const std::string& message : shell.messages())
                text += "box " + message + "; ";
            shell.clearMessages();
        };
        scanTracks(mGame.gameDirectory(), unconverted, ok, racing3, shell);
        lists();
        // Only the selected track is to be converted, so alpha must stay in the unconverted list
        // through every step.
        unconverted.select("locked");
        convertSelected(mGame.gameDirectory(), unconverted, ok, racing3, shell);
        text += "| ";
        lists();

        // Made writable, the track converts whole: its archive is opened afresh.
        fs::permissions(locked, fs::perms::owner_write, fs::perm_options::add);
        // Nothing is selected again here: the failed attempt must have left the track selected in
        // the unconverted list for this call to act on it.
        convertSelected(mGame.gameDirectory(), unconverted, ok, racing3, shell);
        text += "| ";
        lists();
        // A full scan must give the same lists that the conversion left behind, so the third and
        // fourth parts of the expected text are equal.
        scanTracks(mGame.gameDirectory(), unconverted, ok, racing3, shell);
        text += "| ";
        lists();
        return text;
    });
    EXPECT_EQ(seen, "U alpha; U locked; OK zulu; "
                    "| U alpha; U locked; OK zulu; box locked: Couldn't write file locked.dat: Permission denied; "
                    "| U alpha; OK locked; OK zulu; "
                    "| U alpha; OK locked; OK zulu; ");
    // Comparing every byte with an archive built from the converted palette shows that nothing
    // else in the file changed and nothing was cut short.
    EXPECT_EQ(readFileBytes(locked), n2TrackArchive(convertedPalette(racing3)).bytes());
}
#endif

TEST_F(TrackCatalogueTest, trackThatNoFactoryRecognisesShowsTheRegistryError)
{
    DatBuilder no3do;
    no3do.add("SUNNY.PCX", pcxBytes(convertedPalette(ReferencePalette::nascarRacing3())));
    mGame.addTrack("oval", no3do);
    scan();
    EXPECT_THAT(mShell.messages(), ElementsAre(std::string("oval: ") + kNoGame));
}

/// The tracks a scan could not read, as "NAME: ERROR (new)" or "(shown)".
std::vector<std::string> described(const UnreadableTracks& unreadable)
{
    // Keeps the order in which the scan delivered the tracks, so the tests can check that order
    // too.
    std::vector<std::string> lines;
    for (const UnreadableTracks::Track& track : unreadable.tracks)
        lines.push_back(track.name + ": " + track.error + (track.isNew ? " (new)" : " (shown)"));
    return lines;
}

TEST_F(TrackCatalogueTest, aScanThatTakesTheUnreadableTracksShowsNoBoxAndMarksWhatWasShownByTheFolderNotItsSpelling)
{
    const ReferencePalette& racing3 = ReferencePalette::nascarRacing3();
    addTrack("alpha", convertedPalette(racing3));
    mGame.addTrack("zulu", archiveWithoutPalette());
    mGame.addTrack("Bravo", archiveOfNoGame());
    ReportedErrors reported;
    UnreadableTracks unreadable;
    ScanOptions options;
    options.reported = &reported;
    // With this set, the scan hands its failures to the caller and opens no box; the record still
    // decides which of them are marked new.
    options.unreadable = &unreadable;
    // The same object serves every call, so the result is right only if each scan drops the tracks
    // left from the one before.
    const auto scanAs = [&](const std::string& directory) {
        EXPECT_TRUE(scanTracks(directory, mUnconverted, mOk, racing3, mShell, options));
        return described(unreadable);
    };

    EXPECT_THAT(scanAs(mGame.gameDirectory()),
                ElementsAre(std::string("Bravo: ") + kNoGame + " (new)", std::string("zulu: ") + kNoPalette + " (new)"));
    EXPECT_THAT(mOk.texts(), ElementsAre("alpha"));
    // Other spellings of the same folder: a trailing separator, a detour.
    const std::string detour = joinPath(joinPath(mGame.tracksDirectory(), ".."), "");
    // Going into the tracks folder and back out leads to the game folder again. The errors must
    // count as shown, so the record cannot go by the path's text.
    for (const std::string& spelling : {mGame.gameDirectory() + kPathSeparator, detour})
        EXPECT_THAT(scanAs(spelling), ElementsAre(std::string("Bravo: ") + kNoGame + " (shown)",
                                                  std::string("zulu: ") + kNoPalette + " (shown)"))
            << spelling;
    EXPECT_THAT(mShell.messages(), IsEmpty());

    // Mended, then broken again: news once more. Another folder's track of
    // the same name is news too.
    addTrack("zulu", convertedPalette(racing3));
    // The registry is a single shared instance that outlives the scans, so it is told to forget
    // after each replacement, lest something kept from the old archive answer for the new one.
    FileFactoryRegistry::instance().forgetAll();
    // Reading zulu successfully also removes its error from the record. That is why the same text
    // is marked new when the track breaks again below, while Bravo stays marked as shown.
    EXPECT_THAT(scanAs(mGame.gameDirectory()), ElementsAre(std::string("Bravo: ") + kNoGame + " (shown)"));
    mGame.addTrack("zulu", archiveWithoutPalette());
    FileFactoryRegistry::instance().forgetAll();
    EXPECT_THAT(scanAs(mGame.gameDirectory()), ElementsAre(std::string("Bravo: ") + kNoGame + " (shown)",
                                                           std::string("zulu: ") + kNoPalette + " (new)"));
    TempGame other;
    other.addTrack("zulu", archiveWithoutPalette());
    // The track name and error text equal ones already recorded; only the folder differs, and that
    // is enough to make the error new.
    EXPECT_THAT(scanAs(other.gameDirectory()), ElementsAre(std::string("zulu: ") + kNoPalette + " (new)"));

    // An empty directory text leaves nothing from before.
    EXPECT_THAT(scanAs(""), IsEmpty());
    EXPECT_THAT(mShell.messages(), IsEmpty());
}

TEST_F(TrackCatalogueTest, aScanThatGivesWayListsNothingShowsNothingAndRecordsNothingAsShown)
{
    const ReferencePalette& racing3 = ReferencePalette::nascarRacing3();
    for (const char* name : {"a", "b", "c", "d"})
        addTrack(name, convertedPalette(racing3));
    // By name this track falls between b and c, so a scan going by name has already met its error
    // when it gives way at the fifth question.
    mGame.addTrack("b2", archiveWithoutPalette());
    ReportedErrors reported;
    for (const int after : {0, 2, 4}) {
        SCOPED_TRACE(after);
        int asked = 0;
        ScanOptions options;
        options.reported = &reported;
        // Answers false for the first calls and true from then on. With after = 2 the answers are
        // false, false, true, so the scan asks 3 times and must stop at the first true.
        options.giveWay = [&] { return ++asked > after; };
        MemoryListBox unconverted;
        MemoryListBox ok;
        EXPECT_FALSE(scanTracks(mGame.gameDirectory(), unconverted, ok, racing3, mShell, options));
        EXPECT_EQ(asked, after + 1);
        EXPECT_EQ(unconverted.count() + ok.count(), 0);
        // An abandoned scan still has to turn redrawing back on, so the emptied list is painted
        // once.
        EXPECT_EQ(ok.repaints(), 1);
        EXPECT_THAT(mShell.messages(), IsEmpty());
    }
    // Asked before every track, and the error is still news.
    int asked = 0;
    ScanOptions options;
    options.reported = &reported;
    // Five tracks bring five questions, and asked never exceeds 5, so the scan finishes. A sixth
    // question would be answered with true and make scanTracks return false.
    options.giveWay = [&] { return ++asked > 5; };
    EXPECT_TRUE(scanTracks(mGame.gameDirectory(), mUnconverted, mOk, racing3, mShell, options));
    EXPECT_EQ(asked, 5);
    EXPECT_THAT(mOk.texts(), ElementsAre("a", "b", "c", "d"));
    // The record was shared with the three abandoned scans, so the box appears only if none of
    // them marked the error as shown.
    EXPECT_THAT(mShell.messages(), ElementsAre(std::string("b2: ") + kNoPalette));
}

} // namespace
