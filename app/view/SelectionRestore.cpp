/*
 * Puts the originals of the selected tracks back in one pass. The selection is copied first, each
 * track is checked for a backup, the user is asked once, and then the tracks are restored one by
 * one before the result is told. notes runs parallel to selected: an entry still empty at the end
 * means the track was restored with nothing to remark.
 */
#include "app/view/SelectionRestore.h"

#include "app/catalogue/SystemReason.h"
#include "app/transaction/TrackBackup.h"
#include "app/view/TrackLines.h"
#include "app/transaction/TrackPaths.h"
#include "app/transaction/TrackRestore.h"

#include <exception>

namespace {

/// A track selected in an OK list.
struct Selected {
    // Points into the caller's vector, which must outlive the selection; its address also serves
    // to tell the games apart.
    const RestoreLists* game;
    std::string name;
};

// Copies names rather than keeping row numbers, because rows shift once restored tracks are
// deleted from the list.
std::vector<Selected> selectedTracks(const std::vector<RestoreLists>& games)
{
    std::vector<Selected> tracks;
    for (const RestoreLists& game : games)
        for (int index : game.ok.selItems(game.ok.selCount()))
            tracks.push_back({&game, game.ok.text(index)});
    return tracks;
}

/// A track whose folder cannot be listed is tried, so its error is shown.
bool hasBackup(const Selected& track)
{
    try {
        return !TrackBackup::backupsIn(trackDirectory(track.game->gameDirectory, track.name)).empty();
    } catch (const std::exception&) {
        return true;
    }
}

// Exact, case-sensitive match; -1 when the text is not in the list.
int indexOf(const ListBox& list, const std::string& text)
{
    for (int i = 0; i < list.count(); ++i)
        if (list.text(i) == text)
            return i;
    return -1;
}

std::string countText(int restored, std::size_t selected)
{
    return "Restored " + std::to_string(restored) + " of " + std::to_string(selected) +
           (selected == 1 ? " track." : " tracks.");
}

} // namespace

void restoreSelected(const std::vector<RestoreLists>& games, Shell& shell)
{
    const std::vector<Selected> selected = selectedTracks(games);
    if (selected.empty()) {
        shell.messageBox(Shell::Message::NoTracksSelectedForRestore);
        return;
    }
    bool bothGames = false;
    for (const Selected& track : selected)
        bothGames = bothGames || track.game != selected.front().game;
    const auto label = [bothGames](const Selected& track) {
        return bothGames ? track.name + " (" + track.game->gameName + ")" : track.name;
    };

    // What each selected track ends as, when it is anything but restored.
    std::vector<std::string> notes(selected.size());
    // Indices into selected, not copies, so a later result lands in the right entry of notes.
    std::vector<std::size_t> withBackup;
    for (std::size_t i = 0; i < selected.size(); ++i) {
        if (hasBackup(selected[i]))
            withBackup.push_back(i);
        else
            notes[i] = "no backup";
    }
    int restored = 0;
    if (!withBackup.empty()) {
        std::vector<std::string> names;
        for (std::size_t i : withBackup)
            names.push_back(label(selected[i]));
        // Answering No leaves before any file or list is touched, and the tracks without a backup
        // are not reported either.
        if (!shell.confirm("Put back the original files of these tracks, undoing their conversion?\n" + trackLines(names)))
            return;

        shell.beginWaitCursor();
        for (std::size_t i : withBackup) {
            const Selected& track = selected[i];
            RestoreResult result;
            // Caught per track, so one failure becomes that track's note and the loop goes on to
            // the next.
            try {
                result = restoreTrack(track.game->gameDirectory, track.name);
            } catch (const std::exception& e) {
                notes[i] = withSystemReason(e);
                continue;
            }
            if (result == RestoreResult::NoBackup) {
                // Restored meanwhile, by another program.
                notes[i] = "no backup";
                continue;
            }
            // Still counts as restored: with one clean track, one like this and one without a
            // backup, the box says "Restored 2 of 3 tracks." above two lines.
            if (result == RestoreResult::RestoredOverLaterChanges)
                notes[i] = "replaced later changes";
            // Looked up afresh for each track, as every deletion moves the rows below it.
            const int index = indexOf(track.game->ok, track.name);
            if (index >= 0)
                track.game->ok.deleteString(index);
            track.game->unconverted.addString(track.name);
            ++restored;
        }
        shell.endWaitCursor();
    }
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < selected.size(); ++i)
        if (!notes[i].empty())
            lines.push_back(label(selected[i]) + ": " + notes[i]);
    if (restored > 0)
        shell.showProgress(countText(restored, selected.size()));
    if (!lines.empty())
        shell.messageBox(countText(restored, selected.size()) + "\n" + trackLines(lines));
}
