#include "platform/IsDirectory.h"

#include "platform/ResolvePath.h"

#include <sys/stat.h>

bool isDirectory(const std::string& path)
{
    struct stat status;
    return !path.empty() && ::stat(resolvePath(path).c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}
