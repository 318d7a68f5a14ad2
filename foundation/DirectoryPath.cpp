#include "foundation/DirectoryPath.h"

#include "foundation/XAssumption.h"
#include "platform/IsDirectory.h"
#include "platform/FullPath.h"
#include "platform/PathSeparator.h"

namespace {

const char* const kExpansionFailed = "GetFullPathName failed";

FullPath expanded(const std::string& path)
{
    const std::optional<FullPath> full = expandFullPath(path);
    if (!full)
        throw XAssumption(kExpansionFailed);
    // "C:\games\tracks\" names the same directory as "C:\games\tracks".
    return withoutTrailingSeparator(*full);
}

/// The expansion's directory part: the text before the separator that
/// precedes its last component, keeping that separator when it is the
/// root's ("C:\x" gives "C:\", "/x" gives "/", where "C:" or "" would name
/// something else).
std::string parentOf(const FullPath& full)
{
    const std::size_t separator = full.path.size() - full.lastComponent.size() - 1;
    if (full.lastComponent.empty() || separator >= full.path.size())
        return full.path;
    std::string parent = full.path.substr(0, separator);
    if (parent.empty() || parent.back() == ':' || isPathSeparator(parent.back()))
        parent += full.path[separator];
    return parent;
}

} // namespace

DirectoryPath::DirectoryPath(const std::string& path)
{
    FullPath full = expanded(path);
    // A file, or nothing, under that name: its parent is the directory meant.
    if (!isDirectory(path))
        full = expanded(parentOf(full));
    mName = full.lastComponent;
    mFullPath = full.path;
}
