/*
 * Asks fcntl about each descriptor below the soft limit, capped at 65536, or below 1024 when that
 * limit is infinite or cannot be read.
 */
#include "tests/support/OpenFileCount.h"

#include <fcntl.h>
#include <sys/resource.h>

std::size_t openFileCount()
{
    rlimit limit{};
    int highest = 1024;
    if (getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        highest = limit.rlim_cur < 65536 ? int(limit.rlim_cur) : 65536;
    std::size_t count = 0;
    for (int descriptor = 0; descriptor < highest; ++descriptor)
        if (::fcntl(descriptor, F_GETFD) != -1)
            ++count;
    return count;
}
