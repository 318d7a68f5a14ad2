#include "app/view/SelectionConversion.h"

#include "app/catalogue/SystemReason.h"
#include "app/transaction/ConversionBatch.h"
#include "app/view/TrackLines.h"

#include <cstddef>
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

    // The selected tracks, lowest first; the failed ones and those not begun stay selected.
    const std::vector<int> items = unconverted.selItems(selected);
    std::vector<std::string> tracks;
    for (const int index : items)
        tracks.push_back(unconverted.text(index));
    // Whether each has left the Unconverted list.
    std::vector<bool> moved(tracks.size(), false);
    // Where the track is in the Unconverted list: its place at the start, less
    // the tracks before it that left; found by its name should the list differ.
    const auto unconvertedIndex = [&](std::size_t track) {
        int index = items[track];
        for (std::size_t before = 0; before < track; ++before)
            index -= moved[before] ? 1 : 0;
        if (index < unconverted.count() && unconverted.text(index) == tracks[track])
            return index;
        for (index = 0; index < unconverted.count(); ++index) {
            if (unconverted.text(index) == tracks[track])
                return index;
        }
        return -1;
    };
    // A track moves to the OK list as its new files are written, and back,
    // selected, when its commit then fails.
    const auto moveToOk = [&](std::size_t track) {
        const int index = unconvertedIndex(track);
        if (index < 0)
            return;
        unconverted.deleteString(index);
        ok.addString(tracks[track]);
        moved[track] = true;
    };
    const auto moveBack = [&](std::size_t track) {
        for (int index = 0; index < ok.count(); ++index) {
            if (ok.text(index) == tracks[track]) {
                ok.deleteString(index);
                break;
            }
        }
        unconverted.setSel(unconverted.addString(tracks[track]), true);
        moved[track] = false;
    };
    // By track, in the order of the tracks.
    std::vector<std::string> errors(tracks.size());

    ConversionBatch::Observer observer;
    observer.stopping = [&] { return shell.stopRequested(); };
    // Also repaints the lists as the track before this one left them.
    observer.starting = [&](std::size_t track) {
        shell.showProgress(progressText(tracks[track], int(track) + 1, selected));
    };
    observer.written = moveToOk;
    observer.ended = [&](std::size_t track, const ConversionBatch::Outcome& outcome) {
        if (!outcome.error)
            return;
        try {
            std::rethrow_exception(outcome.error);
        } catch (const std::exception& e) {
            errors[track] = tracks[track] + ": " + withSystemReason(e);
        }
        if (moved[track])
            moveBack(track);
    };
    shell.beginWaitCursor();
    std::vector<ConversionBatch::Outcome> outcomes;
    try {
        outcomes = ConversionBatch::run(gameDirectory, tracks, reference, convertOptions, observer);
    } catch (...) {
        shell.endWaitCursor();
        throw;
    }
    shell.endWaitCursor();

    std::vector<std::string> failures;
    int converted = 0;
    bool stopped = false;
    for (std::size_t track = 0; track < outcomes.size(); ++track) {
        if (outcomes[track].stopped)
            stopped = true;
        else if (outcomes[track].error)
            failures.push_back(errors[track]);
        else
            ++converted;
    }
    if (options.finished)
        options.finished();
    if (stopped)
        shell.showProgress(stoppedText(converted, selected));
    else
        shell.showReady();
    if (!failures.empty())
        shell.messageBox(trackLines(failures));
}
