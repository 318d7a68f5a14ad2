#include "platform/TrackLock.h"

#include "platform/FileRefusal.h"
#include "platform/posix/FileKindOfMode.h"

#include <cerrno>
#include <chrono>
#include <system_error>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

/// The byte every Corvane program locks; the Windows build locks the same one.
constexpr off_t kLockedByte = 0;

[[noreturn]] void fail(int error)
{
    throw std::system_error(error, std::generic_category());
}

/// Raises the refusal of what stands at path when it is no regular file;
/// a missing path passes.
void refuseUnlessRegular(const std::string& path)
{
    struct stat status;
    if (::lstat(path.c_str(), &status) != 0)
        return;
    if (S_ISLNK(status.st_mode))
        throw std::system_error(fileRefusal(FileRefusal::Link));
    if (!S_ISREG(status.st_mode))
        throw std::system_error(fileRefusal(refusalOf(fileKindOfMode(status.st_mode))));
}

/// The lock file opened without following a link and without waiting (a
/// FIFO would wait for a writer), for writing when the user may write it;
/// -1 when it is missing and this user may not make it.
int openLockFile(const std::string& path, bool& writable)
{
    refuseUnlessRegular(path);
    const int flags = O_CLOEXEC | O_NOCTTY | O_NOFOLLOW | O_NONBLOCK;
    writable = true;
    int fd = ::open(path.c_str(), flags | O_RDWR | O_CREAT, 0666);
    if (fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS)) {
        // Made by another user, or in a folder or on a disk this user may only read.
        writable = false;
        fd = ::open(path.c_str(), flags | O_RDONLY);
        if (fd < 0 && errno == ENOENT)
            return -1;
    }
    if (fd < 0) {
        const int error = errno;
        refuseUnlessRegular(path);
        if (error == ELOOP)
            throw std::system_error(fileRefusal(FileRefusal::Link));
        fail(error);
    }
    // What was opened, not what the name showed a moment before.
    struct stat status;
    if (::fstat(fd, &status) != 0) {
        const int error = errno;
        ::close(fd);
        fail(error);
    }
    if (!S_ISREG(status.st_mode)) {
        ::close(fd);
        throw std::system_error(fileRefusal(refusalOf(fileKindOfMode(status.st_mode))));
    }
    return fd;
}

/// Takes the byte with a lock of type; false when another holder's lock is in the way.
bool lockRegion(int fd, short type)
{
    struct flock region{};
    region.l_type = type;
    region.l_whence = SEEK_SET;
    region.l_start = kLockedByte;
    region.l_len = 1;
    for (;;) {
        if (::fcntl(fd, F_OFD_SETLK, &region) == 0)
            return true;
        if (errno == EINTR)
            continue;
        if (errno == EAGAIN || errno == EACCES)
            return false;
        fail(errno);
    }
}

/// Locks the byte; false when another holder has it. A descriptor opened
/// for reading takes a read lock, which excludes every holder of the write
/// lock, and a whole-file lock besides, which excludes every other holder
/// that could open the file only for reading: read locks alone would let
/// two of them in at once.
bool lockByte(int fd, bool writable)
{
    if (!lockRegion(fd, writable ? F_WRLCK : F_RDLCK))
        return false;
    if (writable)
        return true;
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            return true;
        if (errno == EINTR)
            continue;
        if (errno == EWOULDBLOCK)
            return false;
        fail(errno);
    }
}

} // namespace

TrackLock::TrackLock(const std::string& directory, Wait wait) : mHandle(-1)
{
    const std::string path = directory + "/" + kLockFileName;
    const Waiting limits = waiting();
    const auto until = std::chrono::steady_clock::now() + limits.limit;
    for (;;) {
        bool writable = false;
        const int fd = openLockFile(path, writable);
        if (fd < 0)
            return;
        bool locked = false;
        try {
            locked = lockByte(fd, writable);
        } catch (...) {
            ::close(fd);
            throw;
        }
        if (locked) {
            mHandle = fd;
            return;
        }
        ::close(fd);
        if (wait == Wait::Never || std::chrono::steady_clock::now() >= until)
            throw Busy();
        std::this_thread::sleep_for(limits.pause);
    }
}

TrackLock::~TrackLock()
{
    if (mHandle >= 0)
        ::close(int(mHandle));
}
