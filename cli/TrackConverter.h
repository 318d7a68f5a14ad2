#pragma once

#include "app/transaction/TrackConversion.h"
#include "cli/GameTracks.h"
#include "cli/TrackResult.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

/// Converts tracks of one game directory through the library's conversion,
/// or with dryRun only checks them. A track whose palette already conforms
/// is skipped and not touched; a failing track comes back as Failed with
/// the error's text.
class TrackConverter {
public:
    /// Called as the members of the current track are done.
    using Progress = std::function<void(std::size_t membersDone, std::size_t memberCount)>;

    /// keepOriginals: convert --backup.
    TrackConverter(const GameTracks& tracks, bool dryRun, bool keepOriginals = false)
        : mTracks(tracks), mDryRun(dryRun), mKeepOriginals(keepOriginals)
    {
    }

    TrackResult convert(const std::string& name, const Progress& progress) const;
    /// Converts the named tracks as convert does each, a batch sharing their
    /// flushes (a dry run goes one by one); starting is called with a track's
    /// index as its conversion begins. One result a track, in order.
    std::vector<TrackResult> convertAll(const std::vector<std::string>& names,
        const std::function<void(std::size_t)>& starting, const Progress& progress) const;

    /// The reason given for a track that is not converted because it needs nothing.
    static constexpr const char* kAlreadyConforms = "already conforms";

private:
    /// The result of a track that needs no conversion or cannot have one, as
    /// the listing shows it; false when it is to be converted.
    bool settled(const std::string& name, TrackResult& result) const;
    ConvertOptions options(const Progress& progress) const;

    const GameTracks& mTracks;
    bool mDryRun;
    bool mKeepOriginals;
};
