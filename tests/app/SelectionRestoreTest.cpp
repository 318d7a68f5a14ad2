/*
 * Restores converted tracks through list boxes and checks the dialogs, the status text, the lists
 * and the bytes on disk together. GameLists really converts a track in a temporary game folder
 * before listing it under OK, so a test can start from the state a conversion leaves. The fixture
 * hands both games to one restoreSelected call with one shell, so the messages of both games land
 * in the same place. A test selects names, calls restore() and then reads the shell, the two lists
 * and the archives.
 */
#include "app/view/SelectionRestore.h"

#include "app/view/SelectionConversion.h"
#include "app/transaction/TrackBackup.h"
#include "app/transaction/TrackConversion.h"
#include "tests/app/TrackPalettes.h"
#include "tests/fixtures/DatBuilder.h"
#include "tests/fixtures/N2Track.h"
#include "tests/fixtures/TempGame.h"
#include "tests/fixtures/Unprivileged.h"
#include "tests/support/MemoryListBox.h"
#include "tests/support/MemoryShell.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

const ReferencePalette& racing3() { return ReferencePalette::nascarRacing3(); }
const ReferencePalette& legends() { return ReferencePalette::nascarLegends(); }

/// One game whose tracks are converted, some with their originals kept, and
/// listed as OK.
struct GameLists {
    TempGame game;
    MemoryListBox unconverted;
    MemoryListBox ok;

    std::string archive(const std::string& name) const { return game.trackFile(name, name + ".dat"); }

    // The track is listed under OK only after its conversion, so list and folder agree. With
    // keepOriginals false the archive is converted just the same but has no backup, which is what
    // later yields a "no backup" line.
    void addConverted(const std::string& name, const ReferencePalette& reference, bool keepOriginals)
    {
        game.addTrack(name, n2TrackArchive(unconvertedPalette(reference)));
        ConvertOptions options;
        options.keepOriginals = keepOriginals;
        convertTrack(game.gameDirectory(), name, reference, options);
        ok.addString(name);
    }
};

class SelectionRestoreTest : public testing::Test {
protected:
    // Racing 3 stands first, which fixes the order of names in the boxes. The game titles appear
    // behind the names only when tracks of both games are selected: "alpha (NASCAR Racing 3)"
    // there, plain "alpha" when one game is concerned.
    void restore() { restoreSelected({{mRacing3.game.gameDirectory(), "NASCAR Racing 3", mRacing3.ok, mRacing3.unconverted},
                                      {mLegends.game.gameDirectory(), "NASCAR Legends", mLegends.ok, mLegends.unconverted}},
                                     mShell); }

    GameLists mRacing3;
    GameLists mLegends;
    MemoryShell mShell;
};

TEST_F(SelectionRestoreTest, tracksWithBackupsAreRestoredByteForByteAndMoveBackToUnconverted)
{
    mRacing3.addConverted("alpha", racing3(), true);
    mRacing3.addConverted("bravo", racing3(), true);
    mRacing3.addConverted("charlie", racing3(), true);
    // bravo stays unselected as the control: it has a backup too, and must keep both its place in
    // the OK list and its converted bytes.
    mRacing3.ok.select("alpha");
    mRacing3.ok.select("charlie");
    restore();
    // Exactly one box is expected. When every selected track is restored, the outcome goes to the
    // status text alone and no result box follows the question.
    EXPECT_THAT(mShell.messages(),
        ElementsAre("Put back the original files of these tracks, undoing their conversion?\nalpha\ncharlie"));
    EXPECT_THAT(mRacing3.ok.texts(), ElementsAre("bravo"));
    EXPECT_THAT(mRacing3.unconverted.texts(), ElementsAre("alpha", "charlie"));
    EXPECT_THAT(mShell.statusTexts(), ElementsAre("Restored 2 of 2 tracks."));
    for (const char* name : {"alpha", "charlie"}) {
        EXPECT_EQ(readFileBytes(mRacing3.archive(name)), n2TrackArchive(unconvertedPalette(racing3())).bytes()) << name;
        // A restore uses the backups up, so none may be left for a second one.
        EXPECT_THAT(TrackBackup::backupsIn(mRacing3.game.trackDirectory(name)), IsEmpty()) << name;
    }
    EXPECT_EQ(readFileBytes(mRacing3.archive("bravo")), n2TrackArchive(convertedPalette(racing3())).bytes());
    // The wait state must be left again once the restore is done, or the depth would stay above
    // zero.
    EXPECT_EQ(mShell.waitDepth(), 0);
}

TEST_F(SelectionRestoreTest, theResultBoxNamesTracksWithoutBackupAndThoseRestoredOverLaterChangesOfBothGames)
{
    mRacing3.addConverted("alpha", racing3(), true);
    mRacing3.addConverted("bravo", racing3(), false);
    mLegends.addConverted("alpha", legends(), true);
    // A track author's update copied over it since: the restore undoes that too.
    mLegends.game.addTrack("alpha", n2TrackArchive(convertedPalette(racing3())));
    for (const char* name : {"alpha", "bravo"})
        mRacing3.ok.select(name);
    mLegends.ok.select("alpha");
    restore();
    // The question names only the two tracks that have a backup, while the result counts all three
    // selected ones. A track restored over later changes counts as restored, hence 2 of 3, and is
    // still named.
    EXPECT_THAT(mShell.messages(),
        ElementsAre("Put back the original files of these tracks, undoing their conversion?\n"
                    "alpha (NASCAR Racing 3)\nalpha (NASCAR Legends)",
            "Restored 2 of 3 tracks.\n"
            "bravo (NASCAR Racing 3): no backup\n"
            "alpha (NASCAR Legends): replaced later changes"));
    EXPECT_THAT(mRacing3.ok.texts(), ElementsAre("bravo"));
    // A track that was not restored keeps its selection as well as its place in the list.
    EXPECT_THAT(mRacing3.ok.selectedTexts(), ElementsAre("bravo"));
    EXPECT_THAT(mRacing3.unconverted.texts(), ElementsAre("alpha"));
    EXPECT_THAT(mLegends.ok.texts(), IsEmpty());
    EXPECT_THAT(mLegends.unconverted.texts(), ElementsAre("alpha"));
    // The bytes are those of the Legends original, neither the converted file nor the copy put
    // over it.
    EXPECT_EQ(readFileBytes(mLegends.archive("alpha")), n2TrackArchive(unconvertedPalette(legends())).bytes());
}

TEST_F(SelectionRestoreTest, noSelectionNoBackupAndANoChangeNothing)
{
    mRacing3.addConverted("alpha", racing3(), true);
    mRacing3.addConverted("bravo", racing3(), false);
    // Taken before the first restore, so the comparison at the end covers all three attempts.
    const Bytes converted = readFileBytes(mRacing3.archive("alpha"));

    restore();
    EXPECT_THAT(mShell.messages(), ElementsAre("No tracks are currently selected in the OK lists."));

    // Without a backup nothing is asked.
    mShell.clearMessages();
    mRacing3.ok.select("bravo");
    restore();
    EXPECT_THAT(mShell.messages(), ElementsAre("Restored 0 of 1 track.\nbravo: no backup"));

    mShell.clearMessages();
    // bravo is still selected from the step above, yet the question names alpha alone because only
    // alpha can be restored.
    mRacing3.ok.select("alpha");
    mShell.answerQuestions(false);
    restore();
    EXPECT_THAT(mShell.messages(),
        ElementsAre("Put back the original files of these tracks, undoing their conversion?\nalpha"));
    EXPECT_THAT(mRacing3.ok.texts(), ElementsAre("alpha", "bravo"));
    EXPECT_EQ(readFileBytes(mRacing3.archive("alpha")), converted);
    // A declined question ends the restore without any status text.
    EXPECT_THAT(mShell.statusTexts(), IsEmpty());
}

TEST_F(SelectionRestoreTest, aPressKeepingOriginalsIsUndoneByARestoreOfItsTracks)
{
    // Kept in a variable because the same bytes are written first and expected back at the end.
    const DatBuilder archive = n2TrackArchive(unconvertedPalette(racing3()));
    for (const char* name : {"alpha", "bravo"}) {
        mRacing3.game.addTrack(name, archive);
        mRacing3.unconverted.addString(name);
    }
    mRacing3.unconverted.selectAll();
    PressOptions options;
    options.keepOriginals = true;
    convertSelected(mRacing3.game.gameDirectory(), mRacing3.unconverted, mRacing3.ok, racing3(), mShell, options);
    // The rest selects and restores these names from the OK list, so the test stops here if the
    // conversion did not move them.
    ASSERT_THAT(mRacing3.ok.texts(), ElementsAre("alpha", "bravo"));
    mRacing3.ok.selectAll();
    restore();
    EXPECT_THAT(mRacing3.unconverted.texts(), ElementsAre("alpha", "bravo"));
    for (const char* name : {"alpha", "bravo"})
        EXPECT_EQ(readFileBytes(mRacing3.archive(name)), archive.bytes()) << name;
}

#ifndef _WIN32
TEST_F(SelectionRestoreTest, aTrackThatCannotBeRestoredIsNamedWithTheSystemsReasonAndStaysSelected)
{
    // The refusal below is only meaningful if the system really checks this user's writes.
    ASSERT_TRUE(unprivilegedWritesAreChecked());
    namespace fs = std::filesystem;
    mRacing3.addConverted("alpha", racing3(), true);
    mRacing3.addConverted("bravo", racing3(), true);
    const std::string alpha = mRacing3.game.trackDirectory("alpha");
    giveToUnprivilegedUser(mRacing3.game.gameDirectory());
    // The owner may still list and enter the folder but not create or replace anything in it, so
    // the backup is found and the restore itself fails.
    fs::permissions(alpha, fs::perms::owner_read | fs::perms::owner_exec);
    // Everything to be checked is folded into one string, the only result the lambda hands back.
    const std::string seen = runUnprivileged([&] {
        mRacing3.ok.selectAll();
        restore();
        std::string text;
        for (const std::string& message : mShell.messages())
            text += "box " + message + "; ";
        for (const std::string& name : mRacing3.ok.selectedTexts())
            text += "selected OK " + name + "; ";
        for (const std::string& name : mRacing3.unconverted.texts())
            text += "U " + name + "; ";
        return text;
    });
    // The folder becomes writable again, so that it can be removed with the rest of the game.
    fs::permissions(alpha, fs::perms::owner_all);
    // The refusal of alpha does not stop the run: bravo, which comes after it, is still restored
    // and moved.
    EXPECT_EQ(seen, "box Put back the original files of these tracks, undoing their conversion?\nalpha\nbravo; "
                    "box Restored 1 of 2 tracks.\nalpha: Couldn't write file alpha.dat: Permission denied; "
                    "selected OK alpha; U bravo; ");
    EXPECT_EQ(readFileBytes(mRacing3.archive("alpha")), n2TrackArchive(convertedPalette(racing3())).bytes());
}
#endif

} // namespace
