#include "platform/TrackLock.h"

#include "platform/windows/WideText.h"

#include <system_error>

#include <windows.h>

TrackLock::TrackLock(const std::string& directory) : mHandle(0)
{
    const std::string path = directory + "\\" + kLockFileName;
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
        // Held by another: wait for it.
        if (error != ERROR_SHARING_VIOLATION && (error != ERROR_ACCESS_DENIED || --deniedLeft == 0))
            throw std::system_error(int(error), std::system_category());
        Sleep(20);
    }
}

TrackLock::~TrackLock()
{
    CloseHandle(HANDLE(mHandle));
}
