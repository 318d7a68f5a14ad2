/*
 * Converts the selected tracks one at a time and moves each name between the lists straight after
 * its conversion, so tracks finished before an error stay moved.
 */
#include "app/SelectionConversion.h"

#include "app/SystemReason.h"
#include "app/TrackConversion.h"

#include <exception>
#include <vector>

namespace {

std::string progressText(const std::string& track, int done, int count)
{
    return "Converting " + track + ": " + std::to_string(done) + " of " + std::to_string(count);
}

} // namespace

void convertSelected(const std::string& gameDirectory, ListBox& unconverted, ListBox& ok, const ReferencePalette& reference,
    Shell& shell)
{
    // Taken once, so the total in the progress text holds while the selection shrinks.
    const int selected = unconverted.selCount();
    if (selected <= 0) {
        shell.messageBox(Shell::Message::NoTracksSelected);
        return;
    }
    shell.beginWaitCursor();
    try {
        for (int n = 0; n < selected; ++n) {
            // Asked again each time, since a deletion shifts later indices: with 2 and 5 selected,
            // the second track is found at 4.
            const std::vector<int> first = unconverted.selItems(1);
            if (first.empty())
                break;
            const std::string track = unconverted.text(first[0]);
            // Also repaints the lists as the track before this one left them.
            shell.showProgress(progressText(track, n + 1, selected));
            convertTrack(gameDirectory, track, reference);
            ok.addString(track);
            unconverted.deleteString(first[0]);
        }
    } catch (const std::exception& e) {
        // The wait cursor and progress text end before the message box opens.
        shell.endWaitCursor();
        shell.showReady();
        shell.messageBox(withSystemReason(e));
        return;
    }
    shell.endWaitCursor();
    shell.showReady();
}
