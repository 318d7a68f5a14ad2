/*
 * Reads a path's size and last write time without opening it, and judges whether that time is old
 * enough for a later change to get a different one.
 */
#include "platform/PathIdentity.h"

#include "platform/windows/WideText.h"

#include <windows.h>

namespace {

/// In the 100-nanosecond units of the system's file times.
constexpr std::int64_t kSecond = 10'000'000;
constexpr std::int64_t kFineStep = kSecond / 10;
constexpr std::int64_t kCoarseStep = 2 * kSecond;

std::int64_t ticks(const FILETIME& time)
{
    return std::int64_t((std::uint64_t(time.dwHighDateTime) << 32) | time.dwLowDateTime);
}

} // namespace

std::optional<FileIdentity> pathIdentity(const std::string& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (path.empty() || !GetFileAttributesExW(widePath(path).c_str(), GetFileExInfoStandard, &data))
        return std::nullopt;
    FileIdentity identity;
    identity.size = (std::uint64_t(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    identity.modified = ticks(data.ftLastWriteTime);
    return identity;
}

bool changesWouldShow(const FileIdentity& identity)
{
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    // A time on an exact second may come from a file system with coarse steps, such as FAT with
    // its 2 seconds, so it must be more than 2 seconds old; otherwise 0.1 second is enough.
    const std::int64_t step = identity.modified % kSecond == 0 ? kCoarseStep : kFineStep;
    return identity.modified < ticks(now) - step;
}
