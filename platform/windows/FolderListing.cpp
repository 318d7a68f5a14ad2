/*
 * Lists a folder through the Win32 wide search and hands each entry except "." and ".." to the
 * callback, with its name in UTF-8, a directory flag and an identity. Identities come from the
 * search data itself, so no entry is opened for them, and the folder's own is taken from its "."
 * entry.
 */
#include "platform/FolderListing.h"

#include "platform/PathSeparator.h"
#include "platform/windows/WideText.h"

#include <windows.h>

#include <string>

namespace {

FileIdentity identityOf(const WIN32_FIND_DATAW& data)
{
    // Only size and last write time are set, the same two fields and units that pathIdentity()
    // sets.
    FileIdentity identity;
    identity.size = (std::uint64_t(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
    identity.modified
        = std::int64_t((std::uint64_t(data.ftLastWriteTime.dwHighDateTime) << 32) | data.ftLastWriteTime.dwLowDateTime);
    return identity;
}

} // namespace

bool listFolder(const std::string& directory, const std::function<void(const FolderEntry&)>& visit,
    std::optional<FileIdentity>* own)
{
    if (own != nullptr)
        own->reset();
    // The wide search, so that a folder of any length the system allows is
    // listed; each entry comes with its attributes, length and times.
    WIN32_FIND_DATAW data;
    const HANDLE find = FindFirstFileW(widePath(joinPath(directory, "*")).c_str(), &data);
    if (find == INVALID_HANDLE_VALUE)
        return false;
    do {
        const FileIdentity identity = identityOf(data);
        if (data.cFileName[0] == L'.' && data.cFileName[1] == 0) {
            if (own != nullptr)
                *own = identity;
            continue;
        }
        if (data.cFileName[0] == L'.' && data.cFileName[1] == L'.' && data.cFileName[2] == 0)
            continue;
        const std::string name = narrowText(data.cFileName);
        // The entry points at a local of this loop pass, so the pointer is good only until visit
        // returns.
        visit({name, (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0, &identity});
    } while (FindNextFileW(find, &data));
    // Read before FindClose, which may change the last error. Any code but ERROR_NO_MORE_FILES
    // means the search broke off, after visit has already seen some entries.
    const DWORD error = GetLastError();
    FindClose(find);
    return error == ERROR_NO_MORE_FILES;
}

bool listingTellsIdentities()
{
    return true;
}

bool namesMatchWithoutCase()
{
    return true;
}
