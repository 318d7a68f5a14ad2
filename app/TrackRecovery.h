#pragma once

#include <memory>
#include <string>

class DirectoryPath;
class FileFactoryRegistry;
class TrackLock;

/// Brings a track folder back to one whole state before it is read: a
/// conversion that reached its commit record is finished (its new files put
/// in place), the leftovers of one that did not are removed. A folder without
/// the mark a conversion leaves from its first new file to the end of its
/// commit costs one lookup and takes no lock; otherwise the track's lock
/// is taken first, so a conversion in progress is waited for, not undone.
/// Raises XFileWrite (or XFileOpen for the lock) with the system's reason
/// nested when a commit cannot be finished; the record then stays for the
/// next open.
void recoverTrack(const std::string& directory);

/// recoverTrack by a caller that already holds the track's lock.
void recoverLockedTrack(const std::string& directory);

/// recoverTrack before a scan reads the track through the registry, unless
/// the registry serves it from what it read before, which a rescan does.
void recoverTrackToRead(FileFactoryRegistry& registry, const DirectoryPath& directory);

/// For a conversion or a restore: the track's lock, taken before any
/// interrupted commit is finished or undone, so nothing else changes the
/// track until the lock is released. XFileOpen naming the folder, with the
/// system's reason nested, when the lock cannot be taken. A dry run changes
/// nothing of its own: it takes no lock and only recovers.
std::unique_ptr<TrackLock> lockRecoveredTrack(const std::string& directory, bool dryRun);
