#include "platform/ResolvePath.h"

// The file system already matches names without regard to letter case.
std::string resolvePath(const std::string& path)
{
    return path;
}

// Whether the file exists is left to the open.
std::optional<std::string> resolveExistingPath(const std::string& path)
{
    if (path.empty())
        return std::nullopt;
    return path;
}

std::optional<std::string> resolveLikelyMissingPath(const std::string& path)
{
    return resolveExistingPath(path);
}
