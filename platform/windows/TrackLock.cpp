#include "platform/TrackLock.h"

#include "platform/FileRefusal.h"
#include "platform/windows/FolderFile.h"
#include "platform/windows/WideText.h"

#include <chrono>
#include <system_error>

#include <windows.h>

namespace {

/// The byte every Corvane program locks; the native build locks the same one.
constexpr DWORD kLockedByte = 0;

/// Shared reads and writes, so that every program may open the file and try
/// the lock; no delete: the file stays while anyone holds it open.
constexpr DWORD kShare = FILE_SHARE_READ | FILE_SHARE_WRITE;

[[noreturn]] void fail(DWORD error)
{
    throw std::system_error(int(error), std::system_category());
}

/// What an attempt to open the lock file met.
enum class Opened { Handle, Held, Denied, Nothing };

/// Opens the lock file, made when it is missing, without following a link;
/// for reading only when this user may not write it. Held: another program
/// keeps it from being opened (a 1.0.0 program holds it unshared); Denied:
/// this user may not open it, or it is being deleted (a 1.0.0 program's
/// lock file as it lets go); Nothing: it is missing and this user may not make it.
Opened openLockFile(const std::string& path, HANDLE& handle)
{
    // A link that leads nowhere is neither opened nor made: a new file is
    // made only where nothing at all stands under the name.
    for (int round = 0; round < 3; ++round) {
        handle = openFolderFile(path, GENERIC_READ | GENERIC_WRITE, kShare, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL);
        if (handle != INVALID_HANDLE_VALUE)
            return Opened::Handle;
        DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND) {
            handle = openFolderFile(path, GENERIC_READ | GENERIC_WRITE, kShare, CREATE_NEW, FILE_ATTRIBUTE_HIDDEN);
            if (handle != INVALID_HANDLE_VALUE)
                return Opened::Handle;
            error = GetLastError();
            if (error == ERROR_FILE_EXISTS)
                continue;
            if (error == ERROR_ACCESS_DENIED || error == ERROR_WRITE_PROTECT)
                return Opened::Nothing;
            fail(error);
        }
        if (error == ERROR_SHARING_VIOLATION)
            return Opened::Held;
        if (error != ERROR_ACCESS_DENIED && error != ERROR_WRITE_PROTECT)
            fail(error);
        // A lock file this user may not write, on a disk that may not be
        // written, a directory, or a file being deleted.
        handle = openFolderFile(path, GENERIC_READ, kShare, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL);
        if (handle != INVALID_HANDLE_VALUE)
            return Opened::Handle;
        error = GetLastError();
        const DWORD attributes = GetFileAttributesW(widePath(path).c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
            throw std::system_error(fileRefusal(FileRefusal::Directory));
        if (error == ERROR_SHARING_VIOLATION)
            return Opened::Held;
        if (error == ERROR_ACCESS_DENIED)
            return Opened::Denied;
        if (error == ERROR_FILE_NOT_FOUND)
            continue;
        fail(error);
    }
    throw std::system_error(fileRefusal(FileRefusal::Link));
}

/// Locks the byte; false when another holder has it.
bool lockByte(HANDLE handle)
{
    OVERLAPPED at{};
    at.Offset = kLockedByte;
    if (LockFileEx(handle, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &at))
        return true;
    const DWORD error = GetLastError();
    if (error == ERROR_LOCK_VIOLATION || error == ERROR_IO_PENDING)
        return false;
    CloseHandle(handle);
    fail(error);
}

} // namespace

TrackLock::TrackLock(const std::string& directory, Wait wait) : mHandle(-1)
{
    const std::string path = directory + "\\" + kLockFileName;
    const Waiting limits = waiting();
    const auto until = std::chrono::steady_clock::now() + limits.limit;
    // A file that refuses access for longer than a deletion takes refuses it for good.
    int deniedLeft = 50;
    for (;;) {
        HANDLE handle = INVALID_HANDLE_VALUE;
        const Opened opened = openLockFile(path, handle);
        if (opened == Opened::Nothing)
            return;
        if (opened == Opened::Handle) {
            if (lockByte(handle)) {
                mHandle = std::intptr_t(handle);
                return;
            }
            CloseHandle(handle);
        } else if (opened == Opened::Denied) {
            if (--deniedLeft == 0)
                fail(ERROR_ACCESS_DENIED);
            Sleep(DWORD(limits.pause.count()));
            continue;
        }
        if (wait == Wait::Never || std::chrono::steady_clock::now() >= until)
            throw Busy();
        Sleep(DWORD(limits.pause.count()));
    }
}

TrackLock::~TrackLock()
{
    if (mHandle != -1)
        CloseHandle(HANDLE(mHandle));
}
