#include "app/transaction/ConversionBatch.h"

#include "app/transaction/TrackPaths.h"
#include "app/transaction/TrackTransaction.h"
#include "platform/FileOperations.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <system_error>
#include <utility>

namespace {

using Transactions = std::vector<std::unique_ptr<TrackTransaction>>;

/// Runs one step for the tracks still open; a track whose step raises takes
/// the error as its outcome and ends, as it was.
template <typename Step>
void eachOpen(Transactions& open, std::vector<ConversionBatch::Outcome>& outcomes, const std::vector<std::size_t>& tracks,
    Step&& step)
{
    for (const std::size_t track : tracks) {
        if (!open[track])
            continue;
        try {
            step(*open[track]);
        } catch (...) {
            outcomes[track].error = std::current_exception();
            open[track].reset();
        }
    }
}

/// Puts the new files of tracks in place: all flushed, then each committed,
/// then the folders flushed before the marks go; then the tracks end.
void settle(Transactions& open, std::vector<ConversionBatch::Outcome>& outcomes, std::vector<std::size_t>& tracks,
    const ConversionBatch::Observer& observer)
{
    eachOpen(open, outcomes, tracks, [](TrackTransaction& transaction) { transaction.flushNewFiles(); });
    eachOpen(open, outcomes, tracks, [](TrackTransaction& transaction) { transaction.commitDeferred(); });
    eachOpen(open, outcomes, tracks, [](TrackTransaction& transaction) {
        if (transaction.committedUnflushed())
            transaction.flushFolder();
    });
    eachOpen(open, outcomes, tracks, [](TrackTransaction& transaction) { transaction.endCommitted(); });
    // The marks' removals reach the disk with the system's own writeback: a
    // mark that comes back after a crash only makes the next open look again.
    for (const std::size_t track : tracks)
        open[track].reset();
    if (observer.ended) {
        for (const std::size_t track : tracks)
            observer.ended(track, outcomes[track]);
    }
    tracks.clear();
}

} // namespace

std::vector<ConversionBatch::Outcome> ConversionBatch::convert(const std::string& gameDirectory,
    const std::vector<std::string>& trackNames, const ReferencePalette& reference, const ConvertOptions& options,
    const std::function<void(std::size_t)>& starting)
{
    Observer observer;
    observer.starting = starting;
    return run(gameDirectory, trackNames, reference, options, observer);
}

std::vector<ConversionBatch::Outcome> ConversionBatch::run(const std::string& gameDirectory,
    const std::vector<std::string>& trackNames, const ReferencePalette& reference, const ConvertOptions& options,
    const Observer& observer)
{
    if (options.dryRun)
        throw std::logic_error("a dry run in a batch");
    std::vector<Outcome> outcomes(trackNames.size());
    // By the track's index; each batch ends its own.
    Transactions open(trackNames.size());
    // From the first track not begun on, once a stop is asked for.
    std::size_t stoppedAt = trackNames.size();
    for (std::size_t first = 0, end = 0; first < trackNames.size(); first = end) {
        // Asked before a batch's first track, so that no batch is opened for nothing.
        if (observer.stopping && observer.stopping()) {
            stoppedAt = first;
            break;
        }
        std::vector<std::size_t> tracks;
        // One folder under two names is the same track: its second name goes
        // to the next batch, which finds it converted.
        std::vector<std::pair<std::uint64_t, std::uint64_t>> folders;
        for (end = first; end < trackNames.size() && end - first < kTrackLimit; ++end) {
            const std::string directory = trackDirectory(gameDirectory, trackNames[end]);
            try {
                const FileIdentity identity = FileOperations::current().identityOf(directory);
                const std::pair<std::uint64_t, std::uint64_t> folder{identity.volume, identity.file};
                if (std::find(folders.begin(), folders.end(), folder) != folders.end())
                    break;
                folders.push_back(folder);
            } catch (const std::system_error&) {
                // Not found: the track's own open says why.
            }
            const std::size_t track = end;
            try {
                open[track] = std::make_unique<TrackTransaction>(directory, options.registry, TrackTransaction::Batched{});
                tracks.push_back(track);
            } catch (...) {
                outcomes[track].error = std::current_exception();
            }
        }
        // Every mark on the disk before the first new file.
        eachOpen(open, outcomes, tracks, [](TrackTransaction& transaction) { transaction.flushFolder(); });

        std::vector<std::size_t> written;
        std::uint64_t bytes = 0;
        std::size_t files = 0;
        for (std::size_t track = first; track < end; ++track) {
            if (track != first && observer.stopping && observer.stopping()) {
                stoppedAt = track;
                break;
            }
            if (observer.starting)
                observer.starting(track);
            if (!open[track]) {
                if (observer.ended)
                    observer.ended(track, outcomes[track]);
                continue;
            }
            try {
                ConvertOptions trackOptions = options;
                trackOptions.transaction = open[track].get();
                outcomes[track].result = convertTrack(gameDirectory, trackNames[track], reference, trackOptions);
                for (const auto& file : open[track]->newFiles())
                    bytes += file->written();
                files += open[track]->newFiles().size();
                written.push_back(track);
            } catch (...) {
                outcomes[track].error = std::current_exception();
                open[track].reset();
                if (observer.ended)
                    observer.ended(track, outcomes[track]);
            }
            if (!outcomes[track].error && observer.written)
                observer.written(track);
            if (bytes >= kByteLimit || files >= kFileLimit) {
                settle(open, outcomes, written, observer);
                bytes = 0;
                files = 0;
            }
        }
        settle(open, outcomes, written, observer);
        if (stoppedAt != trackNames.size()) {
            // The tracks of the batch not begun: their marks go, and they stay as they were.
            for (std::size_t track = stoppedAt; track < end; ++track)
                open[track].reset();
            break;
        }
    }
    for (std::size_t track = stoppedAt; track < trackNames.size(); ++track)
        outcomes[track] = Outcome{ConvertResult::Converted, nullptr, true};
    return outcomes;
}
