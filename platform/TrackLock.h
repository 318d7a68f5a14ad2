#pragma once

#include <chrono>
#include <cstdint>
#include <stdexcept>
#include <string>

/// The lock of a track folder, held from construction to destruction, that
/// every program changing the track takes first, in this process or another,
/// native or under Wine: one byte of the folder's lock file, locked by an
/// open-file-description lock natively and by LockFileEx on Windows, which
/// exclude each other. The lock file is made by the first taker and stays.
/// Raises std::system_error with the system's reason when the lock cannot be
/// taken, with fileRefusal() when a link or no regular file stands under the
/// lock file's name (left as it is). A lock file this user may not write is
/// locked for reading, which still excludes every writer; where there is no
/// lock file and this user may not make one, no one else is excluded: such a
/// folder cannot change through this user anyway. A crashed holder's lock is
/// released by the system.
class TrackLock {
public:
    /// How a taker meets a lock that another holds.
    enum class Wait {
        /// Tries once: a scan lists the track as busy and goes on.
        Never,
        /// Tries again until the waiting limit has passed: a conversion or a restore.
        Bounded,
    };

    /// Raised when another holder keeps the lock: at once for Wait::Never,
    /// after the waiting limit for Wait::Bounded.
    class Busy : public std::runtime_error {
    public:
        Busy() : std::runtime_error("being converted by another program") {}
    };

    /// How long Wait::Bounded goes on trying, and the pause between tries.
    struct Waiting {
        std::chrono::milliseconds limit{30000};
        std::chrono::milliseconds pause{20};
    };

    TrackLock(const std::string& directory, Wait wait);
    ~TrackLock();
    TrackLock(const TrackLock&) = delete;
    TrackLock& operator=(const TrackLock&) = delete;

    /// The waiting in force; tests make it short.
    static Waiting waiting();
    /// Puts waiting in force and returns the one that was.
    static Waiting setWaiting(Waiting waiting);

    /// The lock file's name in the track folder; the catalogue and the game never open it.
    static constexpr const char* kLockFileName = "corvane.lock";

private:
    /// A descriptor on POSIX, a handle on Windows; -1 when nothing is locked.
    std::intptr_t mHandle;
};
