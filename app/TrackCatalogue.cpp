#include "app/TrackCatalogue.h"

#include "app/ScannedTracks.h"
#include "app/TrackNames.h"
#include "app/TrackOrder.h"
#include "app/TrackPaths.h"
#include "app/TrackStatus.h"

#include <algorithm>
#include <exception>
#include <utility>
#include <vector>

namespace {

/// A track that could not be read, and why.
struct TrackError {
    std::string name;
    std::string text;
};

/// Keeps a list from repainting while it is filled; repaints it once at the
/// end, also after an error.
class ListFill {
public:
    explicit ListFill(ListBox& list) : mList(list) { mList.setRedraw(false); }
    ~ListFill() { mList.setRedraw(true); }
    ListFill(const ListFill&) = delete;
    ListFill& operator=(const ListFill&) = delete;

private:
    ListBox& mList;
};

/// Shows the wait cursor once the work has run longer than a moment, and
/// takes it away when the work ends.
class DelayedWaitCursor {
public:
    DelayedWaitCursor(Shell& shell, std::chrono::milliseconds after)
        : mShell(shell), mDeadline(std::chrono::steady_clock::now() + after)
    {
    }
    ~DelayedWaitCursor() { end(); }
    DelayedWaitCursor(const DelayedWaitCursor&) = delete;
    DelayedWaitCursor& operator=(const DelayedWaitCursor&) = delete;

    void check()
    {
        if (!mShown && std::chrono::steady_clock::now() >= mDeadline) {
            mShell.beginWaitCursor();
            mShown = true;
        }
    }
    void end()
    {
        if (mShown)
            mShell.endWaitCursor();
        mShown = false;
    }

private:
    Shell& mShell;
    std::chrono::steady_clock::time_point mDeadline;
    bool mShown = false;
};

std::string errorMessage(std::vector<TrackError> errors)
{
    std::sort(errors.begin(), errors.end(),
        [](const TrackError& a, const TrackError& b) { return TrackOrder()(a.name, b.name); });
    std::string message;
    const std::size_t listed = std::min(errors.size(), std::size_t(kMaxListedTrackErrors));
    for (std::size_t i = 0; i < listed; ++i) {
        if (!message.empty())
            message += '\n';
        message += errors[i].name + ": " + errors[i].text;
    }
    if (errors.size() > listed)
        message += "\nand " + std::to_string(errors.size() - listed) + " more";
    return message;
}

} // namespace

void scanTracks(const std::string& gameDirectory, ListBox& unconverted, ListBox& ok, const ReferencePalette& reference,
    Shell& shell, const ScanOptions& options)
{
    std::vector<TrackError> errors;
    std::string listingError;
    {
        const ListFill unconvertedFill(unconverted);
        const ListFill okFill(ok);
        unconverted.resetContent();
        ok.resetContent();
        if (gameDirectory.empty())
            return;

        std::vector<std::string> names;
        try {
            names = trackNames(gameDirectory);
            if (options.reported != nullptr)
                options.reported->forget(joinPath(gameDirectory, "tracks"));
        } catch (const std::exception& e) {
            listingError = e.what();
        }
        int bytes = 0;
        for (const std::string& name : names)
            bytes += int(name.size()) + 1;
        // Either list may get every track.
        unconverted.reserve(int(names.size()), bytes);
        ok.reserve(int(names.size()), bytes);

        DelayedWaitCursor waitCursor(shell, options.waitCursorAfter);
        ScannedTracks scanned(joinPath(gameDirectory, "tracks"), reference);
        for (const std::string& name : names) {
            waitCursor.check();
            const std::string path = trackDirectory(gameDirectory, name);
            // The enumeration has just said it is a directory.
            const TrackStatus status = scanned.status(name, path);
            if (status.state == TrackStatus::State::Error) {
                if (options.reported == nullptr || options.reported->record(path, status.error))
                    errors.push_back({name, status.error});
                continue;
            }
            (status.state == TrackStatus::State::Ok ? ok : unconverted).addString(name);
            if (options.reported != nullptr)
                options.reported->forget(path);
        }
    }
    // After the lists are shown whole, so the box does not hide half a list.
    if (!listingError.empty()) {
        // Shown once while it stays the same, as a track's error is.
        if (options.reported == nullptr || options.reported->record(joinPath(gameDirectory, "tracks"), listingError))
            shell.messageBox(listingError);
    }
    else if (!errors.empty())
        shell.messageBox(errorMessage(std::move(errors)));
}
