#include "platform/FolderId.h"

#include "platform/windows/WideText.h"

#include <windows.h>

bool FolderId::of(const std::string& path, FolderId& id)
{
    if (path.empty())
        return false;
    // Only the attributes are asked for, and every kind of sharing allowed:
    // a folder another program works in is not disturbed.
    const HANDLE folder = CreateFileW(widePath(path).c_str(), FILE_READ_ATTRIBUTES,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                      FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (folder == INVALID_HANDLE_VALUE)
        return false;
    BY_HANDLE_FILE_INFORMATION information;
    const bool got = GetFileInformationByHandle(folder, &information) != 0 &&
                     (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    CloseHandle(folder);
    if (!got)
        return false;
    id.volume = information.dwVolumeSerialNumber;
    id.file = (std::uint64_t(information.nFileIndexHigh) << 32) | information.nFileIndexLow;
    return true;
}
