/*
 * Turns a UTF-8 path into a std::filesystem::path, going through widePath() for long ones.
 */
#include "platform/SystemPath.h"

#include "platform/windows/WideText.h"

std::filesystem::path systemPath(const std::string& path)
{
    return std::filesystem::path(widePath(path));
}
