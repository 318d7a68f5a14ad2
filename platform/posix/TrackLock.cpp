#include "platform/TrackLock.h"

#include <cerrno>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

TrackLock::TrackLock(const std::string& directory) : mHandle(-1)
{
    // Read access is enough for flock, so a folder the user may not write can still be locked.
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        throw std::system_error(errno, std::generic_category());
    while (::flock(fd, LOCK_EX) != 0) {
        if (errno == EINTR)
            continue;
        const int error = errno;
        ::close(fd);
        throw std::system_error(error, std::generic_category());
    }
    mHandle = fd;
}

TrackLock::~TrackLock()
{
    ::close(int(mHandle));
}
