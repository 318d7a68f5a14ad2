/*
 * Splits a name at its last separator, then at the last dot; both public functions share one
 * routine and differ only in which characters separate.
 */
#include "foundation/NameParts.h"

#include "platform/PathSeparator.h"

namespace {

NameParts split(const std::string& name, bool (*separates)(char))
{
    NameParts parts;
    std::size_t begin = name.size();
    while (begin > 0 && !separates(name[begin - 1]))
        --begin;
    parts.fileName = name.substr(begin);
    // Only the last component is searched, so "a.b/c" has no extension, while ".x" gives an empty
    // baseName.
    const std::size_t dot = parts.fileName.rfind('.');
    if (dot == std::string::npos) {
        parts.baseName = parts.fileName;
    } else {
        parts.baseName = parts.fileName.substr(0, dot);
        parts.extension = parts.fileName.substr(dot + 1);
    }
    return parts;
}

} // namespace

NameParts splitName(const std::string& name)
{
    return split(name, isNameSeparator);
}

NameParts splitPath(const std::string& path)
{
    return split(path, isPathSeparator);
}
