#include "foundation/DirectoryPath.h"

#include "foundation/ExpandedPath.h"
#include "platform/IsDirectory.h"
#include "platform/PathSeparator.h"

namespace {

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
    FullPath full = expandedPath(path);
    // A file, or nothing, under that name: its parent is the directory meant.
    if (!isDirectory(path))
        full = expandedPath(parentOf(full));
    mName = full.lastComponent;
    mFullPath = full.path;
}

DirectoryPath::DirectoryPath(const std::string& path, KnownDirectory)
{
    const FullPath full = expandedPath(path);
    mName = full.lastComponent;
    mFullPath = full.path;
}
