/*
 * Builds the path from the string's bytes, which POSIX takes unconverted.
 */
#include "platform/SystemPath.h"

std::filesystem::path systemPath(const std::string& path)
{
    return std::filesystem::path(path);
}
