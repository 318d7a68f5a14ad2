/*
 * Rewrites a file through a temporary sibling and times the whole sequence, setup and folder flush
 * included. Each step relies on the one before it, so the first failed call throws and no time is
 * returned.
 */
#include "bench/DurableReplace.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <vector>

namespace {

void check(bool done, const char* what)
{
    if (!done)
        throw std::runtime_error(std::string("durable replace: ") + what + " failed");
}

} // namespace

double durableReplace(const std::string& path, bool earlyWriteback)
{
    const auto start = std::chrono::steady_clock::now();
    const std::string temporary = path + ".replacing";
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash);

    const int in = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    check(in >= 0, "open");
    const int out = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    check(out >= 0, "create");
    std::vector<char> block(std::size_t(1) << 20);
    off_t offset = 0;
    // Only 0, the end of the file, ends the loop; -1 enters the body so that check throws.
    for (ssize_t got; (got = ::read(in, block.data(), block.size())) != 0;) {
        check(got > 0, "read");
        check(::write(out, block.data(), std::size_t(got)) == got, "write");
        // This only starts the writeback without waiting, so the fsync below is still needed.
        if (earlyWriteback)
            check(::sync_file_range(out, offset, got, SYNC_FILE_RANGE_WRITE) == 0, "sync_file_range");
        offset += got;
    }
    // Flushed before the rename, or a crash could leave the original name on incomplete data.
    check(::fsync(out) == 0, "fsync");
    ::close(out);
    ::close(in);
    check(::rename(temporary.c_str(), path.c_str()) == 0, "rename");
    // The rename itself is an entry in the folder, which the file's own fsync does not cover.
    const int directory = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    check(directory >= 0, "open folder");
    check(::fsync(directory) == 0, "fsync folder");
    ::close(directory);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}
