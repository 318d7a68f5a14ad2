#include "platform/PathIdentity.h"

#include <sys/stat.h>

#include <ctime>

namespace {

constexpr std::int64_t kSettledNanoseconds = 2'000'000'000;

} // namespace

std::optional<FileIdentity> pathIdentity(const std::string& path)
{
    struct stat status;
    if (path.empty() || ::stat(path.c_str(), &status) != 0)
        return std::nullopt;
    FileIdentity identity;
    identity.volume = std::uint64_t(status.st_dev);
    identity.file = std::uint64_t(status.st_ino);
    identity.size = std::uint64_t(status.st_size);
    identity.modified = std::int64_t(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec;
    return identity;
}

bool changesWouldShow(const FileIdentity& identity)
{
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const std::int64_t nanoseconds = std::int64_t(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
    return identity.modified < nanoseconds - kSettledNanoseconds;
}
