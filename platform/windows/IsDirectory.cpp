/*
 * Tells whether a path names an existing directory.
 */
#include "platform/IsDirectory.h"

#include "platform/windows/WideText.h"

#include <windows.h>

bool isDirectory(const std::string& path)
{
    if (path.empty())
        return false;
    const DWORD attributes = GetFileAttributesW(widePath(path).c_str());
    // INVALID_FILE_ATTRIBUTES has every bit set, so it would pass the directory test by itself.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}
