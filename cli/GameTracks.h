#pragma once

#include "app/remap/ReferencePalette.h"
#include "app/catalogue/TrackStatus.h"

#include <string>
#include <vector>

/// The tracks of one game directory: the subdirectories of its "tracks"
/// folder, each read through the library's factory registry.
class GameTracks {
public:
    GameTracks(std::string gameDirectory, const ReferencePalette& reference);

    const std::string& gameDirectory() const { return mGameDirectory; }
    const ReferencePalette& reference() const { return mReference; }
    std::string tracksDirectory() const;
    std::string trackDirectory(const std::string& name) const;
    bool hasTracksFolder() const;

    /// The track names in the order the window's sorted lists show them:
    /// compared without regard to ASCII letter case, equal names in byte order.
    /// Raises UnreadableTracksFolder when the folder cannot be listed.
    std::vector<std::string> names() const;
    /// Whether name is one directory of the tracks folder (never a path).
    bool isTrack(const std::string& name) const;
    /// The error of a name that isTrack refuses.
    static constexpr const char* kNoSuchTrack = "no such track";

    /// The track's state (see TrackStatus::afterRecovery: a commit that did
    /// not end is finished or undone first); name is one of names, or one
    /// that isTrack accepts.
    TrackStatus status(const std::string& name) const;
    /// status of every track, in names order; raises as names does.
    std::vector<TrackStatus> statuses() const;
    /// Whether the track keeps the originals of a conversion (convert
    /// --backup); raises when its folder cannot be listed.
    bool hasBackup(const std::string& name) const;

private:
    std::string mGameDirectory;
    const ReferencePalette& mReference;
};
