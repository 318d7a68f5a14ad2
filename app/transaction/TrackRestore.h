#pragma once

#include <string>

class FileFactoryRegistry;

/// How restoreTrack runs.
struct RestoreOptions {
    /// Check that the backups can be put back, and write nothing.
    bool dryRun = false;
    /// The registry that keeps the track's factory; the process's own when
    /// null. Both forget it once the track is restored.
    FileFactoryRegistry* registry = nullptr;
};

/// What restoreTrack did.
enum class RestoreResult {
    Restored,
    /// Restored, but a file it replaced was no longer the one the conversion
    /// with backups wrote: changes made since then are gone.
    RestoredOverLaterChanges,
    /// The track keeps no backup: nothing written.
    NoBackup,
};

/// Puts every backup of the track (NAME.orig, kept by a conversion with
/// keepOriginals) back in place of its file, in one commit under the track's
/// lock, even across a crash, and removes the backups and their note. A file
/// that cannot be replaced stops it before any change, with the system's
/// reason nested (see withSystemReason).
RestoreResult restoreTrack(const std::string& gameDirectory, const std::string& trackName, const RestoreOptions& options = {});
