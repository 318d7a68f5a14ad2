/*
 * Keeps the waiting limit and pause for the whole process as atomic millisecond counts, starting
 * from the defaults of Waiting (30000 and 20).
 */
#include "platform/TrackLock.h"

#include <atomic>

namespace {

std::atomic<std::int64_t> gLimit{TrackLock::Waiting{}.limit.count()};
std::atomic<std::int64_t> gPause{TrackLock::Waiting{}.pause.count()};

} // namespace

TrackLock::Waiting TrackLock::waiting()
{
    return Waiting{std::chrono::milliseconds(gLimit.load()), std::chrono::milliseconds(gPause.load())};
}

TrackLock::Waiting TrackLock::setWaiting(Waiting waiting)
{
    // Read before the stores, so the caller can put the old values back.
    const Waiting was = TrackLock::waiting();
    gLimit = waiting.limit.count();
    gPause = waiting.pause.count();
    return was;
}
