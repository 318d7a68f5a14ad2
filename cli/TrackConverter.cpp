#include "cli/TrackConverter.h"

#include "app/SystemReason.h"
#include "app/TrackConversion.h"
#include "platform/TrackLock.h"

#include <exception>

TrackResult TrackConverter::convert(const std::string& name, const Progress& progress) const
{
    if (!mTracks.isTrack(name))
        return {name, TrackResult::Kind::Failed, kNoSuchTrack};
    const TrackStatus status = mTracks.status(name);
    switch (status.state) {
    case TrackStatus::State::Ok:
        return {name, TrackResult::Kind::Skipped, kAlreadyConforms};
    case TrackStatus::State::Error:
        // Another program's conversion in progress: the conversion waits for it as its lock says.
        if (status.error != TrackLock::Busy().what())
            return {name, TrackResult::Kind::Failed, status.error};
        break;
    case TrackStatus::State::Unconverted:
        break;
    }
    try {
        ConvertOptions options;
        options.dryRun = mDryRun;
        options.keepOriginals = mKeepOriginals;
        options.progress = [&](std::uint32_t index, std::uint32_t count) {
            if (progress)
                progress(std::size_t(index) + 1, count);
        };
        // Read again under the track's lock: another run may have converted it since it was listed.
        if (convertTrack(mTracks.gameDirectory(), name, mTracks.reference(), options) == ConvertResult::AlreadyConforms)
            return {name, TrackResult::Kind::Skipped, kAlreadyConforms};
    } catch (const std::exception& e) {
        return {name, TrackResult::Kind::Failed, withSystemReason(e)};
    }
    return {name, mDryRun ? TrackResult::Kind::WouldConvert : TrackResult::Kind::Converted, {}};
}
