/*
 * Checks the wording a list of unreadable tracks gives for a box, by running a table of cases
 * through message() and comparing the whole text. A helper builds lists of tracks, and two further
 * lists carry a folder error instead, once new and once already shown. The flag given to message()
 * picks between new errors and the full list. The same cases also tie hasNew() to message(), so
 * the two cannot drift apart.
 */
#include "app/view/UnreadableTracks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// firstShown is the index from which tracks count as already shown: tracks(3, 1) makes t10 new and
// t11 and t12 old. The default -1 makes the whole list new, and 0 makes none of it new.
UnreadableTracks tracks(int count, int firstShown = -1)
{
    UnreadableTracks unreadable;
    for (int i = 0; i < count; ++i) {
        std::string name = "t";
        name += std::to_string(10 + i);
        unreadable.tracks.push_back({name, "Busy", firstShown < 0 || i < firstShown});
    }
    return unreadable;
}

TEST(UnreadableTracksTest, aGamesPartNamesItAndEachTrackWithItsErrorAtMostTenThenCountsTheRest)
{
    UnreadableTracks folder;
    folder.folderError = "cannot read tracks folder C:\\g\\tracks: Access denied";
    UnreadableTracks shownFolder = folder;
    shownFolder.folderErrorIsNew = false;
    const struct {
        const char* name;
        UnreadableTracks unreadable;
        bool onlyNew;
        std::string message;
    } cases[] = {
        {"none", tracks(0), false, ""},
        {"one", tracks(1), false, "NASCAR Legends: 1 track could not be read:\nt10: Busy"},
        {"two", tracks(2), true, "NASCAR Legends: 2 tracks could not be read:\nt10: Busy\nt11: Busy"},
        {"ten", tracks(10), false,
         "NASCAR Legends: 10 tracks could not be read:\nt10: Busy\nt11: Busy\nt12: Busy\nt13: Busy\nt14: Busy\n"
         "t15: Busy\nt16: Busy\nt17: Busy\nt18: Busy\nt19: Busy"},
        {"twelve", tracks(12), false,
         "NASCAR Legends: 12 tracks could not be read:\nt10: Busy\nt11: Busy\nt12: Busy\nt13: Busy\nt14: Busy\n"
         "t15: Busy\nt16: Busy\nt17: Busy\nt18: Busy\nt19: Busy\nand 2 more"},
        {"new ones of three", tracks(3, 1), true, "NASCAR Legends: 1 track could not be read:\nt10: Busy"},
        {"all of three", tracks(3, 1), false,
         "NASCAR Legends: 3 tracks could not be read:\nt10: Busy\nt11: Busy\nt12: Busy"},
        {"none new", tracks(2, 0), true, ""},
        {"folder", folder, true, "NASCAR Legends: cannot read tracks folder C:\\g\\tracks: Access denied"},
        {"folder shown", shownFolder, true, ""},
        {"folder shown, asked for", shownFolder, false,
         "NASCAR Legends: cannot read tracks folder C:\\g\\tracks: Access denied"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.unreadable.message("NASCAR Legends", c.onlyNew), c.message) << c.name;
        // An empty text in the only-new form has to mean that nothing is new, whatever title is
        // passed.
        EXPECT_EQ(c.unreadable.hasNew(), !c.unreadable.message("x", true).empty()) << c.name;
    }
}

} // namespace
