#include "platform/OpenFileLimit.h"

#include <sys/resource.h>

void raiseOpenFileLimit()
{
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur >= limit.rlim_max)
        return;
    const rlim_t wanted = limit.rlim_max;
    limit.rlim_cur = wanted;
    // Some systems refuse an unlimited soft limit even when the hard limit is
    // unlimited; a large finite one is then as good.
    if (setrlimit(RLIMIT_NOFILE, &limit) != 0 && wanted == RLIM_INFINITY) {
        limit.rlim_cur = 65536;
        setrlimit(RLIMIT_NOFILE, &limit);
    }
}
