/*
 * Takes a snapshot of a file's identity and judges whether its time stamp is old enough for a
 * later change to get a different one.
 */
#include "platform/PathIdentity.h"

#include <sys/stat.h>

#include <ctime>

namespace {

constexpr std::int64_t kSecond = 1'000'000'000;
constexpr std::int64_t kFineStep = kSecond / 10;
constexpr std::int64_t kCoarseStep = 2 * kSecond;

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
    // A stamp on a whole second may come from a coarse clock. One of 5.0 s must be over 2 s old,
    // one of 5.3 s only over 0.1 s.
    const std::int64_t step = identity.modified % kSecond == 0 ? kCoarseStep : kFineStep;
    return identity.modified < nanoseconds - step;
}
