#include "app/view/SelectionConversion.h"

#include "app/catalogue/SystemReason.h"
#include "app/transaction/TrackConversion.h"
#include "app/view/TrackLines.h"

#include <exception>
#include <vector>

namespace {

std::string progressText(const std::string& track, int done, int count)
{
    return "Converting " + track + ": " + std::to_string(done) + " of " + std::to_string(count);
}

std::string stoppedText(int converted, int count)
{
    return "Stopped: " + std::to_string(converted) + " of " + std::to_string(count) + " converted";
}

} // namespace

void convertSelected(const std::string& gameDirectory, ListBox& unconverted, ListBox& ok, const ReferencePalette& reference,
    Shell& shell, const PressOptions& options)
{
    const int selected = unconverted.selCount();
    if (selected <= 0) {
        shell.messageBox(Shell::Message::NoTracksSelected);
        return;
    }
    ConvertOptions convertOptions;
    convertOptions.keepOriginals = options.keepOriginals;

    // The failed tracks stay selected, each before the tracks still to do.
    std::vector<std::string> failures;
    int converted = 0;
    bool stopped = false;
    shell.beginWaitCursor();
    for (int n = 0; n < selected; ++n) {
        if (shell.stopRequested()) {
            stopped = true;
            break;
        }
        const std::size_t failed = failures.size();
        const std::vector<int> next = unconverted.selItems(int(failed) + 1);
        if (next.size() <= failed)
            break;
        const int index = next[failed];
        const std::string track = unconverted.text(index);
        // Also repaints the lists as the track before this one left them.
        shell.showProgress(progressText(track, n + 1, selected));
        try {
            convertTrack(gameDirectory, track, reference, convertOptions);
        } catch (const std::exception& e) {
            failures.push_back(track + ": " + withSystemReason(e));
            continue;
        }
        ok.addString(track);
        unconverted.deleteString(index);
        ++converted;
    }
    shell.endWaitCursor();
    if (options.finished)
        options.finished();
    if (stopped)
        shell.showProgress(stoppedText(converted, selected));
    else
        shell.showReady();
    if (!failures.empty())
        shell.messageBox(trackLines(failures));
}
