/*
 * Runs convertSelected on temporary game folders, with list boxes and a shell held in memory. A
 * press takes the selected names in list order, shows a progress text for each, and commits the
 * new archives in batches. A converted name changes lists before the next progress text, and comes
 * back selected if its commit then fails; tracks that fail or aren't reached stay selected. The
 * tests compare lists, messages and status texts, and often the bytes on disk. The progress
 * callback and stopAfter act during the press, so they have to be set before it.
 */
#include "app/view/SelectionConversion.h"

#include "app/transaction/TrackBackup.h"
#include "tests/app/TrackPalettes.h"
#include "tests/fixtures/DatBuilder.h"
#include "tests/fixtures/N2Track.h"
#include "tests/fixtures/TempGame.h"
#include "tests/fixtures/TrackFolderNames.h"
#include "tests/support/MemoryListBox.h"
#include "tests/support/MemoryShell.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

const ReferencePalette& racing3() { return ReferencePalette::nascarRacing3(); }

// GoogleTest builds a new fixture for each test, so the game folder, both lists and the shell
// start fresh every time.
class SelectionConversionTest : public testing::Test {
protected:
    // Keeps disk and list in step: the archive goes into the game folder and the name into the
    // unconverted list. The name isn't selected yet, so each test picks its own selection.
    void addTrack(const std::string& name, const DatBuilder& archive)
    {
        mGame.addTrack(name, archive);
        mUnconverted.addString(name);
    }

    // Passes no PressOptions, so the defaults apply; the folder checks further down show that
    // these leave no backup beside the archive.
    void press() { convertSelected(mGame.gameDirectory(), mUnconverted, mOk, racing3(), mShell); }

    TempGame mGame;
    MemoryListBox mUnconverted;
    MemoryListBox mOk;
    MemoryShell mShell;
};

TEST_F(SelectionConversionTest, statusBarShowsEachTrackAndHowFarThePressHasComeThenReady)
{
    // Added out of order and in mixed case: the press must follow the list's order, which ignores
    // case and puts atlanta before Bristol. zeta stays unselected and must not count in "of 3".
    for (const char* name : {"Bristol", "atlanta", "dover", "zeta"})
        addTrack(name, n2TrackArchive(unconvertedPalette(racing3())));
    for (const char* name : {"atlanta", "Bristol", "dover"})
        mUnconverted.select(name);
    // What the lists hold as each progress text shows, the window repainted.
    std::vector<std::string> listsAtProgress;
    mShell.onProgress([&](const std::string&) {
        listsAtProgress.push_back(std::to_string(mUnconverted.count()) + " " + std::to_string(mOk.count()));
    });
    press();
    EXPECT_THAT(mShell.statusTexts(), ElementsAre("Converting atlanta: 1 of 3", "Converting Bristol: 2 of 3",
                                                 "Converting dover: 3 of 3", MemoryShell::kReady));
    // The first text shows before anything has moved; by the third, atlanta and Bristol have
    // changed lists, giving 2 and 2. The ready text doesn't run the callback, hence three entries
    // for four status texts.
    EXPECT_THAT(listsAtProgress, ElementsAre("4 0", "3 1", "2 2"));
    EXPECT_THAT(mOk.texts(), ElementsAre("atlanta", "Bristol", "dover"));
    EXPECT_THAT(mShell.messages(), IsEmpty());
}

TEST_F(SelectionConversionTest, aFailedTrackStaysSelectedThePressGoesOnAndOneBoxNamesEachFailureAfterReady)
{
    addTrack("alpha", n2TrackArchive(unconvertedPalette(racing3())));
    // With only a 3DO member, this archive has no palette to read, which gives the subfile message
    // for bravo.
    DatBuilder noPalette;
    noPalette.add("WALL.3DO", tdoIdStub());
    addTrack("bravo", noPalette);
    addTrack("charlie", n2TrackArchive(unconvertedPalette(racing3())));
    DatBuilder badTexture = n2TrackArchive(unconvertedPalette(racing3()));
    // The palette is present here, so delta gets past the point where bravo fails and stops at the
    // unreadable texture instead.
    badTexture.add("BAD.MIP", Bytes(64, 0x55));
    const std::string delta = mGame.addTrack("delta", badTexture);
    mUnconverted.addString("delta");
    // echo is never selected, so it shows that a press leaves other names in the list without
    // selecting them.
    addTrack("echo", n2TrackArchive(unconvertedPalette(racing3())));
    for (const char* name : {"alpha", "bravo", "charlie", "delta"})
        mUnconverted.select(name);
    press();
    EXPECT_THAT(mShell.statusTexts(),
        ElementsAre("Converting alpha: 1 of 4", "Converting bravo: 2 of 4", "Converting charlie: 3 of 4",
            "Converting delta: 4 of 4", MemoryShell::kReady));
    // The adjacent literals join into one string, so this expects a single box with one line per
    // failed track.
    EXPECT_THAT(mShell.messages(), ElementsAre("bravo: A programming assumption was invalid: N2 subfile not found\n"
                                               "delta: A programming assumption was invalid: Mip not found"));
    EXPECT_THAT(mUnconverted.texts(), ElementsAre("bravo", "delta", "echo"));
    EXPECT_THAT(mUnconverted.selectedTexts(), ElementsAre("bravo", "delta"));
    EXPECT_THAT(mOk.texts(), ElementsAre("alpha", "charlie"));
    // A failed conversion must leave the archive byte for byte as it was.
    EXPECT_EQ(readFileBytes(delta), badTexture.bytes());
    EXPECT_EQ(mShell.waitDepth(), 0);
}

TEST_F(SelectionConversionTest, theFailureBoxNamesTenTracksThenCountsTheRest)
{
    DatBuilder noPalette;
    noPalette.add("WALL.3DO", tdoIdStub());
    for (const char* name : {"t00", "t01", "t02", "t03", "t04", "t05", "t06", "t07", "t08", "t09", "t10", "t11", "t12"}) {
        addTrack(name, noPalette);
        mUnconverted.select(name);
    }
    press();
    // Again one message: ten named tracks, then 13 - 10 = 3 counted in the last line.
    EXPECT_THAT(mShell.messages(), ElementsAre("t00: A programming assumption was invalid: N2 subfile not found\n"
                                               "t01: A programming assumption was invalid: N2 subfile not found\n"
                                               "t02: A programming assumption was invalid: N2 subfile not found\n"
                                               "t03: A programming assumption was invalid: N2 subfile not found\n"
                                               "t04: A programming assumption was invalid: N2 subfile not found\n"
                                               "t05: A programming assumption was invalid: N2 subfile not found\n"
                                               "t06: A programming assumption was invalid: N2 subfile not found\n"
                                               "t07: A programming assumption was invalid: N2 subfile not found\n"
                                               "t08: A programming assumption was invalid: N2 subfile not found\n"
                                               "t09: A programming assumption was invalid: N2 subfile not found\n"
                                               "and 3 more"));
    // Shortening the text doesn't shorten the selection: all 13 stay selected for another try.
    EXPECT_EQ(mUnconverted.selCount(), 13);
}

TEST_F(SelectionConversionTest, aStopBetweenTracksLeavesTheRestSelectedAndUntouchedAndCountsTheConvertedOnes)
{
    const DatBuilder archive = n2TrackArchive(unconvertedPalette(racing3()));
    for (const char* name : {"alpha", "bravo", "charlie", "delta"}) {
        addTrack(name, archive);
        mUnconverted.select(name);
    }
    mShell.stopAfter(2);
    press();
    EXPECT_THAT(mOk.texts(), ElementsAre("alpha", "bravo"));
    EXPECT_THAT(mUnconverted.selectedTexts(), ElementsAre("charlie", "delta"));
    // The stop text takes the place of the ready text, and the third track gets no progress text
    // because it is never begun.
    EXPECT_THAT(mShell.statusTexts(), ElementsAre("Converting alpha: 1 of 4", "Converting bravo: 2 of 4",
                                                 "Stopped: 2 of 4 converted"));
    EXPECT_THAT(mShell.messages(), IsEmpty());
    // A stop doesn't undo anything: the tracks finished before it are committed and hold the
    // converted palette on disk.
    for (const char* name : {"alpha", "bravo"})
        EXPECT_EQ(readFileBytes(mGame.trackFile(name, std::string(name) + ".dat")),
            n2TrackArchive(convertedPalette(racing3())).bytes()) << name;
    for (const char* name : {"charlie", "delta"})
        EXPECT_EQ(readFileBytes(mGame.trackFile(name, std::string(name) + ".dat")), archive.bytes()) << name;
    EXPECT_EQ(mShell.waitDepth(), 0);
}

TEST_F(SelectionConversionTest, aStopAskedForDuringTheLastTrackEndsThePressAsUsual)
{
    addTrack("alpha", n2TrackArchive(unconvertedPalette(racing3())));
    mUnconverted.select("alpha");
    // The stop comes when no track is left to skip, so nothing was cut short and the ready text
    // must appear, not a "Stopped" one.
    mShell.stopAfter(1);
    press();
    EXPECT_THAT(mOk.texts(), ElementsAre("alpha"));
    EXPECT_THAT(mShell.statusTexts(), ElementsAre("Converting alpha: 1 of 1", MemoryShell::kReady));
}

TEST_F(SelectionConversionTest, keepingOriginalsConvertsAsConvertBackupDoes)
{
    const DatBuilder archive = n2TrackArchive(unconvertedPalette(racing3()));
    for (bool keep : {false, true}) {
        SCOPED_TRACE(keep);
        // Each round needs its own game and lists, since the first one converts alpha and moves
        // its name. Only the shell is shared.
        TempGame game;
        game.addTrack("alpha", archive);
        MemoryListBox unconverted;
        MemoryListBox ok;
        unconverted.addString("alpha");
        unconverted.select("alpha");
        PressOptions options;
        options.keepOriginals = keep;
        convertSelected(game.gameDirectory(), unconverted, ok, racing3(), mShell, options);
        EXPECT_THAT(ok.texts(), ElementsAre("alpha"));
        // Keeping originals must not change the result: the converted archive is the same in both
        // rounds.
        EXPECT_EQ(readFileBytes(game.trackFile("alpha", "alpha.dat")), n2TrackArchive(convertedPalette(racing3())).bytes());
        if (keep) {
            // The backup takes the archive's file name plus ".orig" and holds the bytes from
            // before the conversion.
            EXPECT_THAT(TrackBackup::backupsIn(game.trackDirectory("alpha")), ElementsAre("alpha.dat.orig"));
            EXPECT_EQ(readFileBytes(game.trackFile("alpha", "alpha.dat.orig")), archive.bytes());
        } else {
            EXPECT_THAT(TrackBackup::backupsIn(game.trackDirectory("alpha")), IsEmpty());
        }
    }
}

TEST_F(SelectionConversionTest, aTrackChangedByAnotherProgramAfterItsWriteFailsKeepsThatVersionAndGoesBackSelected)
{
    const DatBuilder archive = n2TrackArchive(unconvertedPalette(racing3()));
    for (const char* name : {"alpha", "bravo", "charlie", "delta"}) {
        addTrack(name, archive);
        mUnconverted.select(name);
    }
    const std::string bravo = mGame.trackFile("bravo", "bravo.dat");
    Bytes edited = archive.bytes();
    // One extra byte is enough to make the file differ from the archive that the conversion read.
    edited.push_back(0);
    // Once bravo is written, before the batch commits it.
    mShell.onProgress([&](const std::string& text) {
        if (text == "Converting charlie: 3 of 4") {
            // The stream closes at the end of this block, so the edited bytes are in the file
            // before the press goes on to charlie.
            std::ofstream out(bravo, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(edited.data()), std::streamsize(edited.size()));
        }
    });
    press();
    EXPECT_THAT(mShell.messages(), ElementsAre("bravo: The file " + bravo + " has changed since it was read"));
    // charlie and delta share the batch with bravo, and its failure must not hold them back. bravo
    // had already left the unconverted list and has to return to it.
    EXPECT_THAT(mOk.texts(), ElementsAre("alpha", "charlie", "delta"));
    EXPECT_THAT(mUnconverted.texts(), ElementsAre("bravo"));
    EXPECT_THAT(mUnconverted.selectedTexts(), ElementsAre("bravo"));
    // The other program's version wins: neither the converted archive nor the original may replace
    // it.
    EXPECT_EQ(readFileBytes(bravo), edited);
    // The new file prepared for bravo must be gone as well, leaving just the archive.
    EXPECT_THAT(trackFolderNames(mGame.trackDirectory("bravo")), ElementsAre("bravo.dat"));
    for (const char* name : {"alpha", "charlie", "delta"})
        EXPECT_EQ(readFileBytes(mGame.trackFile(name, std::string(name) + ".dat")),
            n2TrackArchive(convertedPalette(racing3())).bytes()) << name;
    EXPECT_EQ(mShell.statusTexts().back(), MemoryShell::kReady);
}

TEST_F(SelectionConversionTest, failuresAndAStopInTheSecondBatchAreCountedAndEveryFolderIsLeftWhole)
{
    // More tracks than one batch holds: t40 fails in the first, t65 in the second.
    const DatBuilder archive = n2TrackArchive(unconvertedPalette(racing3()));
    DatBuilder noPalette;
    noPalette.add("WALL.3DO", tdoIdStub());
    std::vector<std::string> names;
    for (int n = 0; n < 70; ++n) {
        // The leading zero makes the sorted list follow the numbers; without it "t10" would come
        // before "t2", and the stop would skip other tracks.
        const std::string name = (n < 10 ? "t0" : "t") + std::to_string(n);
        names.push_back(name);
        addTrack(name, name == "t40" || name == "t65" ? noPalette : archive);
        mUnconverted.select(name);
    }
    // t68 and t69 are not begun.
    mShell.stopAfter(68);
    press();
    // Failed tracks count as begun but not as converted: 68 begun, less t40 and t65, gives 66.
    EXPECT_EQ(mShell.statusTexts().back(), "Stopped: 66 of 70 converted");
    // at counts from 0, so 67 is the 68th and last progress text.
    EXPECT_EQ(mShell.statusTexts().at(67), "Converting t67: 68 of 70");
    EXPECT_THAT(mShell.messages(), ElementsAre("t40: A programming assumption was invalid: N2 subfile not found\n"
                                               "t65: A programming assumption was invalid: N2 subfile not found"));
    // Two failed and two not begun; with the 66 converted ones they make up all 70.
    EXPECT_THAT(mUnconverted.texts(), ElementsAre("t40", "t65", "t68", "t69"));
    EXPECT_THAT(mUnconverted.selectedTexts(), ElementsAre("t40", "t65", "t68", "t69"));
    EXPECT_EQ(mOk.count(), 66);
    const Bytes converted = n2TrackArchive(convertedPalette(racing3())).bytes();
    for (const std::string& name : names) {
        const bool left = name == "t40" || name == "t65" || name == "t68" || name == "t69";
        // The failed names are tested first because left is true for them too, and they keep the
        // archive without a palette. Then come the tracks not begun, with the original archive,
        // and the converted rest.
        const Bytes expected = name == "t40" || name == "t65" ? noPalette.bytes() : left ? archive.bytes() : converted;
        EXPECT_EQ(readFileBytes(mGame.trackFile(name, name + ".dat")), expected) << name;
        // In both batches, and for every outcome, no working file may stay behind in the track's
        // folder.
        EXPECT_THAT(trackFolderNames(mGame.trackDirectory(name)), ElementsAre(name + ".dat")) << name;
    }
    EXPECT_EQ(mShell.waitDepth(), 0);
}

TEST_F(SelectionConversionTest, nothingSelectedShowsNoProgress)
{
    addTrack("alpha", n2TrackArchive(unconvertedPalette(racing3())));
    press();
    // The list does hold a track, so it's the empty selection that brings up this message. The
    // press ends there, without even a ready text.
    EXPECT_THAT(mShell.messages(), ElementsAre("No tracks are currently selected for conversion."));
    EXPECT_THAT(mShell.statusTexts(), IsEmpty());
}

} // namespace
