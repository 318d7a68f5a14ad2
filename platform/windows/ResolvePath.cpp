#include "platform/ResolvePath.h"

// The file system already matches names without regard to letter case.
std::string resolvePath(const std::string& path)
{
    return path;
}
