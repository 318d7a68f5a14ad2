#include "platform/FullPath.h"

#include "platform/windows/WideText.h"

#include <windows.h>

#include <vector>

std::optional<FullPath> expandFullPath(const std::string& path)
{
    if (path.empty())
        return std::nullopt;
    // The wide call, so that a path of any length the system allows expands;
    // the narrow one stops at MAX_PATH.
    const std::wstring wide = wideText(path);
    std::vector<wchar_t> buffer(MAX_PATH);
    wchar_t* filePart = nullptr;
    DWORD length = 0;
    for (;;) {
        length = GetFullPathNameW(wide.c_str(), DWORD(buffer.size()), buffer.data(), &filePart);
        if (length == 0)
            return std::nullopt;
        // A result that does not fit reports the size it needs, its terminating zero included.
        if (length < buffer.size())
            break;
        buffer.resize(length);
    }
    FullPath full;
    full.path = narrowText(std::wstring(buffer.data(), length));
    if (filePart != nullptr)
        full.lastComponent = narrowText(filePart);
    return full;
}
