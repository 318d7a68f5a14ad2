/*
 * Turns a failed path expansion into an exception and strips the trailing separator from a
 * successful one.
 */
#include "foundation/ExpandedPath.h"

#include "foundation/XAssumption.h"

namespace {
const char* const kExpansionFailed = "GetFullPathName failed";
}

FullPath expandedPath(const std::string& path)
{
    const std::optional<FullPath> full = expandFullPath(path);
    if (!full)
        throw XAssumption(kExpansionFailed);
    return withoutTrailingSeparator(*full);
}
