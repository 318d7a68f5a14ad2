#pragma once

#include <string>

/// The separator this system puts between path components.
#ifdef _WIN32
inline constexpr char kPathSeparator = '\\';
#else
inline constexpr char kPathSeparator = '/';
#endif

/// Names from game files and from Windows installations use '\', paths built
/// here use kPathSeparator: both end a component on every system, so a name
/// with a directory part never keeps that part when split.
constexpr bool isPathSeparator(char c)
{
    return c == '\\' || c == '/';
}

/// directory, the separator and name.
inline std::string joinPath(const std::string& directory, const std::string& name)
{
    return directory + kPathSeparator + name;
}
