#include "platform/IsDirectory.h"

#include "platform/ResolvePath.h"

#include <sys/stat.h>

bool isDirectory(const std::string& path)
{
    if (path.empty())
        return false;
    // The path as written first: found, it is what resolvePath would give.
    struct stat status;
    if (::stat(path.c_str(), &status) == 0)
        return S_ISDIR(status.st_mode);
    const std::optional<std::string> resolved = resolveExistingPath(path);
    return resolved && ::stat(resolved->c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}
