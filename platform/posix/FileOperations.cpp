#include "platform/FileOperations.h"

#include <cerrno>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

#ifdef __linux__
/// The writeback of a new file starts in steps of this many bytes.
constexpr off_t kWritebackChunk = off_t(1) << 20;
#endif

[[noreturn]] void fail(int error)
{
    throw std::system_error(error, std::generic_category());
}

[[noreturn]] void failWithErrno()
{
    fail(errno);
}

std::string parentOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

} // namespace

FileOperations::File FileOperations::create(const std::string& path, const std::string& model)
{
    struct stat original;
    const bool hasModel = !model.empty() && ::stat(model.c_str(), &original) == 0;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        failWithErrno();
    if (hasModel) {
        // The owner first: a change of owner clears the set-id bits that the mode then restores.
        if (::geteuid() == 0 && ::fchown(fd, original.st_uid, original.st_gid) != 0) {
            // Kept by whoever converts it: the file is still theirs to read.
        }
        if (::fchmod(fd, original.st_mode & 07777) != 0) {
            const int error = errno;
            ::close(fd);
            ::unlink(path.c_str());
            fail(error);
        }
    }
    return File(fd);
}

void FileOperations::write(File file, const void* bytes, std::size_t count)
{
    const char* next = static_cast<const char*>(bytes);
    while (count > 0) {
        const ssize_t written = ::write(int(file), next, count);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            failWithErrno();
        }
        next += written;
        count -= std::size_t(written);
    }
#ifdef __linux__
    // The disk starts on each whole MiB once it is written, while the caller
    // makes the next bytes, so the flush at the end has little left to wait
    // for.
    const std::size_t written = std::size_t(next - static_cast<const char*>(bytes));
    const off_t end = written == 0 ? -1 : ::lseek(int(file), 0, SEEK_CUR);
    if (end > 0) {
        const off_t from = (end - off_t(written)) & ~(kWritebackChunk - 1);
        const off_t to = end & ~(kWritebackChunk - 1);
        // Only a start: an error shows again, and is reported, at the flush.
        if (to > from)
            ::sync_file_range(int(file), from, to - from, SYNC_FILE_RANGE_WRITE);
    }
#endif
}

void FileOperations::flush(File file)
{
    if (::fsync(int(file)) != 0)
        failWithErrno();
}

void FileOperations::startWriteback([[maybe_unused]] File file) noexcept
{
#ifdef __linux__
    ::sync_file_range(int(file), 0, 0, SYNC_FILE_RANGE_WRITE);
#endif
}

void FileOperations::close(File file) noexcept
{
    ::close(int(file));
}

void FileOperations::replace(const std::string& from, const std::string& to)
{
    if (::rename(from.c_str(), to.c_str()) != 0)
        failWithErrno();
    // A rename is on the disk once the folder that holds the names is.
    FileOperations::flushDirectory(parentOf(to));
}

void FileOperations::rename(const std::string& from, const std::string& to)
{
    if (::rename(from.c_str(), to.c_str()) != 0)
        failWithErrno();
}

void FileOperations::remove(const std::string& path)
{
    if (::unlink(path.c_str()) != 0 && errno != ENOENT)
        failWithErrno();
}

void FileOperations::keepBackup(const std::string& path, const std::string& backup)
{
    try {
        hardLink(path, backup);
    } catch (const std::system_error& linking) {
        const int error = linking.code().value();
        // A file system without hard links (FAT, some network shares), or a file at its link limit: the original moves.
        if (error != EPERM && error != ENOTSUP && error != EOPNOTSUPP && error != EMLINK && error != EXDEV)
            throw;
        if (::rename(path.c_str(), backup.c_str()) != 0)
            failWithErrno();
    }
    FileOperations::flushDirectory(parentOf(backup));
}

void FileOperations::checkReplaceable(const std::string& path)
{
    if (::access(path.c_str(), F_OK) == 0 && ::access(path.c_str(), W_OK) != 0)
        failWithErrno();
    if (::access(parentOf(path).c_str(), W_OK) != 0)
        failWithErrno();
}

void FileOperations::checkSpace(const std::string& directory, std::uint64_t count)
{
    struct statvfs status;
    if (::statvfs(directory.c_str(), &status) != 0)
        return;
    // What an ordinary user may still use; root's reserve is not counted on.
    if (std::uint64_t(status.f_bavail) * status.f_frsize < count)
        fail(ENOSPC);
}

void FileOperations::checkReadable(const std::string& path)
{
    // Without waiting: a FIFO under the name would block an open for reading.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        failWithErrno();
    ::close(fd);
}
