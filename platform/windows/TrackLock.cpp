#include "platform/TrackLock.h"

#include "platform/windows/WideText.h"

#include <chrono>
#include <system_error>

#include <windows.h>

TrackLock::TrackLock(const std::string& directory, Wait wait) : mHandle(0)
{
    const std::string path = directory + "\\" + kLockFileName;
    const Waiting limits = waiting();
    const auto until = std::chrono::steady_clock::now() + limits.limit;
    // A file being deleted by its last holder refuses access for a moment;
    // a folder where no file may be made refuses it for good.
    int deniedLeft = 100;
    for (;;) {
        const HANDLE handle = CreateFileW(widePath(path).c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
            FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
        if (handle != INVALID_HANDLE_VALUE) {
            mHandle = std::intptr_t(handle);
            return;
        }
        const DWORD error = GetLastError();
        const bool held = error == ERROR_SHARING_VIOLATION || (error == ERROR_ACCESS_DENIED && --deniedLeft > 0);
        if (!held)
            throw std::system_error(int(error), std::system_category());
        if (wait == Wait::Never || std::chrono::steady_clock::now() >= until)
            throw Busy();
        Sleep(DWORD(limits.pause.count()));
    }
}

TrackLock::~TrackLock()
{
    CloseHandle(HANDLE(mHandle));
}
