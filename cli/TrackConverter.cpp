/*
 * Converts tracks and reports one TrackResult for each. settled first answers from the track's
 * listed status; what it leaves open goes to convertTrack, or in convertAll to one ConversionBatch
 * whose outcomes are put back in the order of the names. Standard exceptions thrown by a
 * conversion become Failed results, so one bad track does not end the run.
 */
#include "cli/TrackConverter.h"

#include "app/transaction/ConversionBatch.h"
#include "app/catalogue/SystemReason.h"
#include "platform/TrackLock.h"

#include <exception>

// Fills result only when it returns true; on false the caller still has to convert the track and
// set the result itself.
bool TrackConverter::settled(const std::string& name, TrackResult& result) const
{
    if (!mTracks.isTrack(name)) {
        result = {name, TrackResult::Kind::Failed, GameTracks::kNoSuchTrack};
        return true;
    }
    const TrackStatus status = mTracks.status(name);
    switch (status.state) {
    case TrackStatus::State::Ok:
        result = {name, TrackResult::Kind::Skipped, kAlreadyConforms};
        return true;
    case TrackStatus::State::Error:
        // Another program's conversion in progress: the conversion waits for it as its lock says.
        if (status.error != TrackLock::Busy().what()) {
            result = {name, TrackResult::Kind::Failed, status.error};
            return true;
        }
        break;
    case TrackStatus::State::Unconverted:
        break;
    }
    return false;
}

ConvertOptions TrackConverter::options(const Progress& progress) const
{
    ConvertOptions options;
    options.dryRun = mDryRun;
    options.keepOriginals = mKeepOriginals;
    // Captures progress by value, so the callback stays valid after this method returns. The
    // member index becomes a number done: index 0 of 5 is reported as 1 of 5.
    options.progress = [progress](std::uint32_t index, std::uint32_t count) {
        if (progress)
            progress(std::size_t(index) + 1, count);
    };
    return options;
}

TrackResult TrackConverter::convert(const std::string& name, const Progress& progress) const
{
    TrackResult result;
    if (settled(name, result))
        return result;
    try {
        // Read again under the track's lock: another run may have converted it since it was listed.
        if (convertTrack(mTracks.gameDirectory(), name, mTracks.reference(), options(progress)) == ConvertResult::AlreadyConforms)
            return {name, TrackResult::Kind::Skipped, kAlreadyConforms};
    } catch (const std::exception& e) {
        return {name, TrackResult::Kind::Failed, withSystemReason(e)};
    }
    // With dryRun, reaching this point means that the checks passed, not that the track was
    // changed.
    return {name, mDryRun ? TrackResult::Kind::WouldConvert : TrackResult::Kind::Converted, {}};
}

std::vector<TrackResult> TrackConverter::convertAll(const std::vector<std::string>& names,
    const std::function<void(std::size_t)>& starting, const Progress& progress) const
{
    std::vector<TrackResult> results(names.size());
    // Here starting is called for every name, settled ones included; in the batch below it is
    // called only for tracks handed to the batch.
    if (mDryRun) {
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (starting)
                starting(i);
            results[i] = convert(names[i], progress);
        }
        return results;
    }
    // The tracks' states first: the batch holds their locks, under which a listing finds them busy.
    std::vector<std::string> batch;
    // Maps a place in the batch to a place in names. If the second of three names is settled, the
    // batch holds the first and third, positions is {0, 2}, and outcome 1 belongs in results[2].
    std::vector<std::size_t> positions;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (!settled(names[i], results[i])) {
            batch.push_back(names[i]);
            positions.push_back(i);
        }
    }
    const std::vector<ConversionBatch::Outcome> outcomes = ConversionBatch::convert(mTracks.gameDirectory(), batch,
        mTracks.reference(), options(progress), [&](std::size_t track) {
            if (starting)
                starting(positions[track]);
        });
    // Relies on outcomes having one entry for each batch track, in batch order. The settled tracks
    // already have their results and are not visited.
    for (std::size_t track = 0; track < batch.size(); ++track) {
        TrackResult& result = results[positions[track]];
        const ConversionBatch::Outcome& outcome = outcomes[track];
        if (outcome.error) {
            // An exception_ptr gives access to its exception only by rethrowing it.
            try {
                std::rethrow_exception(outcome.error);
            } catch (const std::exception& e) {
                result = {batch[track], TrackResult::Kind::Failed, withSystemReason(e)};
            }
        } else if (outcome.result == ConvertResult::AlreadyConforms) {
            result = {batch[track], TrackResult::Kind::Skipped, kAlreadyConforms};
        } else {
            result = {batch[track], TrackResult::Kind::Converted, {}};
        }
    }
    return results;
}
