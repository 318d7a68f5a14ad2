#pragma once

#include "app/remap/ReferencePalette.h"
#include "app/catalogue/TrackStatus.h"
#include "platform/FileIdentity.h"

#include <optional>
#include <string>
#include <unordered_map>

/// What the scans of this run have read of one tracks folder against one
/// reference: each track's status with the identities of the files it was
/// read from (the track folder, its archive, its loose palette), so that a
/// rescan reads again only the tracks whose files changed, and the memory
/// kept is that of the statuses, not of the tracks' files. An object serves
/// one scan: it takes what the scans before it kept for the folder and, when
/// it goes, keeps what this one read or found unchanged, so tracks gone from
/// the folder are forgotten. The run keeps the last few folders scanned.
class ScannedTracks {
public:
    ScannedTracks(const std::string& tracksFolder, const ReferencePalette& reference);
    ~ScannedTracks();
    ScannedTracks(const ScannedTracks&) = delete;
    ScannedTracks& operator=(const ScannedTracks&) = delete;

    /// The track's status (TrackStatus::afterRecovery), from what an earlier
    /// scan read when none of the track's files changed since, else read
    /// again. An error is never kept: that track is read again by every scan, as is one
    /// whose files changed too short a time ago for a later change to show
    /// (changesWouldShow), or one that was recovered.
    TrackStatus status(const std::string& name, const std::string& trackDirectory);

    /// What one track was read as.
    struct Known {
        TrackStatus::State state = TrackStatus::State::Error;
        std::string archive;
        std::string loosePalette;
        FileIdentity folderIdentity;
        FileIdentity archiveIdentity;
        FileIdentity paletteIdentity;
    };
    using Tracks = std::unordered_map<std::string, Known>;

private:
    std::string mKey;
    const ReferencePalette& mReference;
    Tracks mBefore;
    Tracks mNow;
};
