#pragma once

#include <string>

/// The separator this system puts between path components.
#ifdef _WIN32
inline constexpr char kPathSeparator = '\\';
#else
inline constexpr char kPathSeparator = '/';
#endif

/// Whether c ends a component of a path of this system, one that names come
/// into from the file system or the user: '/', and on Windows '\' as well.
/// Elsewhere a '\' is a byte of a name like any other ("a\b" is one folder).
constexpr bool isPathSeparator(char c)
{
#ifdef _WIN32
    return c == '\\' || c == '/';
#else
    return c == '/';
#endif
}

/// Names from the games' files (archive members) are Windows names: '\' and
/// '/' both end a component on every system, so such a name with a directory
/// part never keeps that part when split.
constexpr bool isNameSeparator(char c)
{
    return c == '\\' || c == '/';
}

/// directory, the separator and name.
inline std::string joinPath(const std::string& directory, const std::string& name)
{
    return directory + kPathSeparator + name;
}
