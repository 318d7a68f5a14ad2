/*
 * Examines, links and reads directory entries by path and flushes the folders that hold them.
 * Failures become std::system_error carrying errno, except where a missing entry is an ordinary
 * answer: entryKind and readEntry return FileKind::Missing, and linkTarget returns an empty
 * string. readEntry opens first and then judges the descriptor, so kind, size and bytes all belong
 * to one file even if the name is replaced meanwhile.
 */
#include "platform/FileOperations.h"

#include "platform/posix/FileKindOfMode.h"

#include <cerrno>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

[[noreturn]] void failWithErrno()
{
    throw std::system_error(errno, std::generic_category());
}

std::int64_t nanoseconds(const struct timespec& time)
{
    // Seconds are widened before the multiplication, so 2 s and 5 ns give 2000000005 even where
    // time_t is narrow.
    return std::int64_t(time.tv_sec) * 1000000000 + time.tv_nsec;
}

} // namespace

void FileOperations::flushDirectory(const std::string& directory)
{
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        failWithErrno();
    const int result = ::fsync(fd);
    // Saved at once, because close may overwrite errno.
    const int error = errno;
    ::close(fd);
    // Some file systems cannot flush a folder; their changes are as durable as they get.
    if (result != 0 && error != EINVAL && error != ENOTSUP)
        throw std::system_error(error, std::generic_category());
}

void FileOperations::hardLink(const std::string& path, const std::string& name)
{
    if (::link(path.c_str(), name.c_str()) != 0)
        failWithErrno();
}

// lstat does not follow a final link, so a link is told as Link even when its target is gone.
FileKind FileOperations::entryKind(const std::string& path)
{
    struct stat status;
    if (::lstat(path.c_str(), &status) != 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return FileKind::Missing;
        failWithErrno();
    }
    return fileKindOfMode(status.st_mode);
}

std::string FileOperations::linkTarget(const std::string& path)
{
    std::string target(256, '\0');
    for (;;) {
        const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
        if (length < 0)
            return std::string();
        // readlink cuts a long target without an error, so a completely filled buffer may hold
        // only part of it. A target of 256 bytes is therefore read again with room for 512.
        if (std::size_t(length) < target.size()) {
            target.resize(std::size_t(length));
            return target;
        }
        target.resize(target.size() * 2);
    }
}

FileKind FileOperations::readEntry(const std::string& path, std::string& bytes, std::size_t limit)
{
    bytes.clear();
    // Never through a link, never waiting for a FIFO's writer.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR)
            return FileKind::Missing;
        if (error == ELOOP)
            return FileKind::Link;
        // A FIFO without a writer refuses O_NONBLOCK writes only; a device may refuse the open.
        const FileKind kind = entryKind(path);
        // The kind explains the refusal, as for a socket. For a regular or vanished entry it
        // explains nothing, so the error of open, saved before entryKind could change errno, is
        // thrown.
        if (kind != FileKind::Regular && kind != FileKind::Missing)
            return kind;
        throw std::system_error(error, std::generic_category());
    }
    struct stat status;
    if (::fstat(fd, &status) != 0) {
        const int error = errno;
        ::close(fd);
        throw std::system_error(error, std::generic_category());
    }
    const FileKind kind = fileKindOfMode(status.st_mode);
    if (kind != FileKind::Regular) {
        ::close(fd);
        return kind;
    }
    // Checked before the buffer is sized; a file of exactly limit bytes still passes.
    if (std::uint64_t(status.st_size) > limit) {
        ::close(fd);
        throw std::system_error(EFBIG, std::generic_category());
    }
    bytes.resize(std::size_t(status.st_size));
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t count = ::read(fd, bytes.data() + done, bytes.size() - done);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0) {
            const int error = errno;
            ::close(fd);
            throw std::system_error(error, std::generic_category());
        }
        // The file shrank after fstat; the resize below drops the unread tail of zeros.
        if (count == 0)
            break;
        done += std::size_t(count);
    }
    bytes.resize(done);
    ::close(fd);
    return FileKind::Regular;
}

// Uses stat, so a link yields the identity of the file it leads to.
FileIdentity FileOperations::identityOf(const std::string& path)
{
    struct stat status;
    if (::stat(path.c_str(), &status) != 0)
        failWithErrno();
    FileIdentity identity;
    identity.volume = std::uint64_t(status.st_dev);
    identity.file = std::uint64_t(status.st_ino);
    identity.size = std::uint64_t(status.st_size);
    identity.modified = nanoseconds(status.st_mtim);
    identity.changed = nanoseconds(status.st_ctim);
    return identity;
}
