#pragma once

#include "app/remap/ReferencePalette.h"
#include "app/transaction/TrackConversion.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <string>
#include <vector>

/// Converts several tracks of one game as convertTrack converts each, sharing
/// the flushes between them. Up to kTrackLimit tracks at a time: each track's
/// lock is taken and its mark of a change in progress made, then the marks
/// are flushed; the tracks' new files are written (up to kByteLimit bytes or
/// kFileLimit files of them, which stay open until then, before they are
/// put in place), then flushed; then each track's files
/// read are checked unchanged and its new file renamed in place, the folders
/// are flushed, and the marks removed. Each track's lock is held from its
/// mark to its end, so another program's open of the track finds it busy and
/// never takes its new files for a dead writer's. A track that fails (a file
/// changed since it was read among them) ends as it was, the others go on;
/// after a crash at any moment each track is as it was or converted.
class ConversionBatch {
public:
    static constexpr std::size_t kTrackLimit = 64;
    static constexpr std::uint64_t kByteLimit = std::uint64_t(256) << 20;
    /// With the locks of a batch's tracks, well under a limit of 256 open files.
    static constexpr std::size_t kFileLimit = 128;

    /// What came of one track: its result, or the error it raised.
    struct Outcome {
        ConvertResult result = ConvertResult::Converted;
        std::exception_ptr error;
        /// The run was stopped before the track began: it is as it was.
        bool stopped = false;
    };

    /// What a caller follows of a run as it goes; each may be empty.
    struct Observer {
        /// Called with a track's index as its conversion begins.
        std::function<void(std::size_t)> starting;
        /// Asked before each track begins; true stops the run there: the
        /// tracks written so far are committed as usual, those not begun end
        /// as they were (their outcomes stopped), and it is not asked again.
        std::function<bool()> stopping;
        /// Called as a track's new files are written, before the commit that
        /// its batch makes of them: the track is converted unless it ends failed.
        std::function<void(std::size_t)> written;
        /// Called once a track that began has its outcome, which is final.
        std::function<void(std::size_t, const Outcome&)> ended;
    };

    /// Converts the named tracks of the game folder, in order, with options
    /// (a dry run is not batched: options.dryRun must be false; options.progress
    /// is told of each track's files as convertTrack tells it). starting is
    /// called with a track's index as its conversion begins. One outcome a
    /// track, in the order of the names.
    static std::vector<Outcome> convert(const std::string& gameDirectory, const std::vector<std::string>& trackNames,
        const ReferencePalette& reference, const ConvertOptions& options, const std::function<void(std::size_t)>& starting);
    /// convert, the run followed (and possibly stopped) through observer.
    static std::vector<Outcome> run(const std::string& gameDirectory, const std::vector<std::string>& trackNames,
        const ReferencePalette& reference, const ConvertOptions& options, const Observer& observer);
};
