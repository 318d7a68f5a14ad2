#include "platform/TrackLock.h"

#include <cerrno>
#include <chrono>
#include <system_error>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

TrackLock::TrackLock(const std::string& directory, Wait wait) : mHandle(-1)
{
    // Read access is enough for flock, so a folder the user may not write can still be locked.
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        throw std::system_error(errno, std::generic_category());
    const Waiting limits = waiting();
    const auto until = std::chrono::steady_clock::now() + limits.limit;
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        if (error == EINTR)
            continue;
        if (error == EWOULDBLOCK && wait == Wait::Bounded && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(limits.pause);
            continue;
        }
        ::close(fd);
        if (error == EWOULDBLOCK)
            throw Busy();
        throw std::system_error(error, std::generic_category());
    }
    mHandle = fd;
}

TrackLock::~TrackLock()
{
    ::close(int(mHandle));
}
