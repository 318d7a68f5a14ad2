/*
 * Owns the descriptor of one regular file and reads and writes it at explicit offsets, so no
 * shared file position is involved. The constructor does not throw on a failed open: it leaves the
 * object without a handle and, where it can, records in mKind what stood at the path. A handle of
 * -1 means closed, and moves, close and the destructor all rely on that.
 */
#include "platform/SystemFile.h"

#include "platform/posix/FileKindOfMode.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace {

FileIdentity identityOf(const struct stat& status)
{
    FileIdentity identity;
    identity.volume = std::uint64_t(status.st_dev);
    identity.file = std::uint64_t(status.st_ino);
    identity.size = std::uint64_t(status.st_size);
    identity.modified = std::int64_t(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
    return identity;
}

} // namespace

SystemFile::SystemFile(const std::string& path, Mode mode)
{
    int flags = O_CLOEXEC | O_NOCTTY;
    switch (mode) {
    case Mode::Read:
        flags |= O_RDONLY;
        break;
    case Mode::ReadWrite:
        flags |= O_RDWR;
        break;
    case Mode::Create:
        flags |= O_RDWR | O_CREAT | O_TRUNC;
        break;
    }
    // Without waiting: opening a FIFO for reading would wait for a writer.
    const int descriptor = ::open(path.c_str(), flags | O_NONBLOCK, 0666);
    if (descriptor < 0) {
        // A socket cannot be opened at all; say so rather than "missing".
        struct stat status;
        // errno is tested first because stat may overwrite it. A regular file that was refused
        // leaves mKind as it was.
        if (errno != ENOENT && ::stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode))
            mKind = fileKindOfMode(status.st_mode);
        return;
    }
    struct stat status;
    if (::fstat(descriptor, &status) != 0) {
        ::close(descriptor);
        return;
    }
    // Taken from the descriptor, so it describes what was opened even if the path now names
    // something else. It is kept when the file is not regular and gets closed.
    mKind = fileKindOfMode(status.st_mode);
    if (mKind != FileKind::Regular) {
        ::close(descriptor);
        return;
    }
    // The flag stays: reads and writes of a regular file never wait anyway.
    mHandle = descriptor;
    mOpenedAs = identityOf(status);
}

SystemFile::~SystemFile()
{
    close();
}

// The source is left with -1, so its destructor does not close the descriptor that moved here.
SystemFile::SystemFile(SystemFile&& other) noexcept
    : mHandle(std::exchange(other.mHandle, -1)), mKind(std::exchange(other.mKind, FileKind::Missing)),
      mOpenedAs(other.mOpenedAs)
{
}

SystemFile& SystemFile::operator=(SystemFile&& other) noexcept
{
    // Without this test, a self-assignment would close the file it is meant to keep.
    if (this != &other) {
        close();
        mHandle = std::exchange(other.mHandle, -1);
        mKind = std::exchange(other.mKind, FileKind::Missing);
        mOpenedAs = other.mOpenedAs;
    }
    return *this;
}

bool SystemFile::isOpen() const
{
    return mHandle >= 0;
}

// Asks the system anew, so size and times are current, while mOpenedAs keeps those seen at
// opening. On false the argument is unchanged.
bool SystemFile::identity(FileIdentity& identity) const
{
    struct stat status;
    if (mHandle < 0 || ::fstat(int(mHandle), &status) != 0)
        return false;
    identity = identityOf(status);
    return true;
}

// Returns the bytes read, fewer than count at the end of the file: asking for 100 with 40 left
// gives 40. An error gives -1.
std::int64_t SystemFile::read(std::uint64_t offset, void* destination, std::size_t count) const
{
    char* to = static_cast<char*>(destination);
    std::size_t done = 0;
    while (done < count) {
        const ssize_t got = ::pread(int(mHandle), to + done, count - done, off_t(offset + done));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return -1;
        }
        done += std::size_t(got);
        // A regular file reads short only at its end.
        if (got == 0 || done < count)
            break;
    }
    return std::int64_t(done);
}

// Short writes are continued from where they stopped. A false result may leave the first part of
// the data in the file.
bool SystemFile::write(std::uint64_t offset, const void* source, std::size_t count) const
{
    const char* from = static_cast<const char*>(source);
    std::size_t done = 0;
    while (done < count) {
        const ssize_t put = ::pwrite(int(mHandle), from + done, count - done, off_t(offset + done));
        if (put < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        done += std::size_t(put);
    }
    return true;
}

void SystemFile::close()
{
    // The handle becomes -1 as it is closed, so a second call does nothing.
    if (mHandle >= 0)
        ::close(int(std::exchange(mHandle, -1)));
}
