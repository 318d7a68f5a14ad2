#pragma once

#include <cstdint>
#include <string>

/// An exclusive lock on a track folder, held from construction to
/// destruction; a second holder, in this process or another, waits. It locks
/// what a conversion never replaces: the folder itself on POSIX (flock), a
/// lock file in it on Windows, opened without sharing and deleted on close.
/// Raises std::system_error with the system's reason when the lock cannot be
/// taken. A crashed holder's lock is released by the system.
class TrackLock {
public:
    explicit TrackLock(const std::string& directory);
    ~TrackLock();
    TrackLock(const TrackLock&) = delete;
    TrackLock& operator=(const TrackLock&) = delete;

    /// The lock file's name on Windows; the catalogue and the game never open it.
    static constexpr const char* kLockFileName = "corvane.lock";

private:
    std::intptr_t mHandle;
};
