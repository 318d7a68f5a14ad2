#include "platform/ResolvePath.h"

#include "platform/windows/WideText.h"

#include <windows.h>

// The file system already matches names without regard to letter case.
std::string resolvePath(const std::string& path)
{
    return path;
}

std::optional<std::string> resolveExistingPath(const std::string& path)
{
    if (path.empty())
        return std::nullopt;
    // Only an answer that nothing is there counts; any other failure is left
    // to the open to report.
    if (GetFileAttributesW(widePath(path).c_str()) == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
            return std::nullopt;
    }
    return path;
}

std::optional<std::string> resolveLikelyMissingPath(const std::string& path)
{
    return resolveExistingPath(path);
}
