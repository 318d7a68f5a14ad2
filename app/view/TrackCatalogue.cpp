#include "app/view/TrackCatalogue.h"

#include "app/catalogue/ScannedTracks.h"
#include "app/catalogue/TrackNames.h"
#include "app/catalogue/TrackOrder.h"
#include "app/transaction/TrackPaths.h"
#include "app/catalogue/TrackStatus.h"
#include "platform/FolderId.h"

#include <algorithm>
#include <exception>
#include <unordered_set>
#include <utility>
#include <vector>

namespace {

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

/// The tracks folder's file id as a key of ReportedErrors, so that every
/// spelling of the game directory finds what was shown; the folder's path
/// where the system gives no id.
std::string reportedFolderKey(const std::string& tracksFolder)
{
    FolderId id;
    if (!FolderId::of(tracksFolder, id))
        return tracksFolder;
    return "folder " + std::to_string(id.volume) + ":" + std::to_string(id.file);
}

std::string reportedTrackKey(const std::string& folderKey, const std::string& name)
{
    return joinPath(folderKey, name);
}

} // namespace

bool scanTracks(const std::string& gameDirectory, ListBox& unconverted, ListBox& ok, const ReferencePalette& reference,
    Shell& shell, const ScanOptions& options)
{
    UnreadableTracks unreadable;
    std::vector<std::string> names;
    {
        const ListFill unconvertedFill(unconverted);
        const ListFill okFill(ok);
        unconverted.resetContent();
        ok.resetContent();
        if (options.unreadable != nullptr)
            *options.unreadable = {};
        if (gameDirectory.empty())
            return true;

        try {
            names = trackNames(gameDirectory);
        } catch (const std::exception& e) {
            unreadable.folderError = e.what();
        }
        int bytes = 0;
        for (const std::string& name : names)
            bytes += int(name.size()) + 1;
        // Either list may get every track.
        unconverted.reserve(int(names.size()), bytes);
        ok.reserve(int(names.size()), bytes);

        DelayedWaitCursor waitCursor(shell, options.waitCursorAfter);
        ScannedTracks scanned(tracksFolder(gameDirectory), reference);
        for (const std::string& name : names) {
            if (options.giveWay && options.giveWay()) {
                unconverted.resetContent();
                ok.resetContent();
                return false;
            }
            waitCursor.check();
            const std::string path = trackDirectory(gameDirectory, name);
            // The enumeration has just said it is a directory.
            const TrackStatus status = scanned.status(name, path);
            if (status.state == TrackStatus::State::Error) {
                unreadable.tracks.push_back({name, status.error, true});
                continue;
            }
            (status.state == TrackStatus::State::Ok ? ok : unconverted).addString(name);
        }
    }
    std::sort(unreadable.tracks.begin(), unreadable.tracks.end(),
        [](const UnreadableTracks::Track& a, const UnreadableTracks::Track& b) { return TrackOrder()(a.name, b.name); });

    // What was shown before, by the folder's id; a track read without error
    // is news again when it next fails.
    if (options.reported != nullptr) {
        const std::string folderKey = reportedFolderKey(tracksFolder(gameDirectory));
        if (!unreadable.folderError.empty()) {
            unreadable.folderErrorIsNew = options.reported->record(folderKey, unreadable.folderError);
        } else {
            options.reported->forget(folderKey);
            std::unordered_set<std::string> failed;
            for (UnreadableTracks::Track& track : unreadable.tracks) {
                track.isNew = options.reported->record(reportedTrackKey(folderKey, track.name), track.error);
                failed.insert(track.name);
            }
            for (const std::string& name : names)
                if (failed.count(name) == 0)
                    options.reported->forget(reportedTrackKey(folderKey, name));
        }
    }

    if (options.unreadable != nullptr) {
        *options.unreadable = std::move(unreadable);
        return true;
    }
    // After the lists are shown whole, so the box does not hide half a list.
    if (!unreadable.folderError.empty()) {
        if (unreadable.folderErrorIsNew)
            shell.messageBox(unreadable.folderError);
        return true;
    }
    std::vector<UnreadableTracks::Track> shown;
    for (const UnreadableTracks::Track& track : unreadable.tracks)
        if (track.isNew)
            shown.push_back(track);
    if (!shown.empty())
        shell.messageBox(UnreadableTracks::trackLines(shown));
    return true;
}
