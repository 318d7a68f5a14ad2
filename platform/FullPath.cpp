/*
 * Trims the trailing separators from an expanded path and works out its last component again.
 */
#include "platform/FullPath.h"

#include "platform/PathSeparator.h"

FullPath withoutTrailingSeparator(const FullPath& full)
{
    std::size_t end = full.path.size();
    while (end > 0 && isPathSeparator(full.path[end - 1]))
        --end;
    // Unchanged when nothing was trimmed, only separators were there, or a drive root such as
    // "C:\" would lose its separator.
    if (end == full.path.size() || end == 0 || full.path[end - 1] == ':')
        return full;
    FullPath trimmed;
    trimmed.path = full.path.substr(0, end);
    // For "/a/b/" end is 4 and begin stops at 3, giving "b".
    std::size_t begin = end;
    while (begin > 0 && !isPathSeparator(trimmed.path[begin - 1]))
        --begin;
    trimmed.lastComponent = trimmed.path.substr(begin);
    return trimmed;
}
