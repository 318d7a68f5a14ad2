#include "platform/FullPath.h"

#include <windows.h>

std::optional<FullPath> expandFullPath(const std::string& path)
{
    char buffer[kFullPathLimit];
    char* filePart = nullptr;
    const DWORD length = GetFullPathNameA(path.c_str(), DWORD(kFullPathLimit), buffer, &filePart);
    // A result that does not fit reports the size it needs, its terminating zero included.
    if (length == 0 || length >= kFullPathLimit)
        return std::nullopt;
    FullPath full;
    full.path.assign(buffer, length);
    if (filePart != nullptr)
        full.lastComponent = filePart;
    return full;
}
