/*
 * Identifies a folder by device and inode, so different spellings of its path, or links to it,
 * give equal ids.
 */
#include "platform/FolderId.h"

#include "platform/ResolvePath.h"

#include <sys/stat.h>

#include <optional>

bool FolderId::of(const std::string& path, FolderId& id)
{
    if (path.empty())
        return false;
    struct stat status;
    bool found = ::stat(path.c_str(), &status) == 0;
    if (!found) {
        const std::optional<std::string> resolved = resolveExistingPath(path);
        found = resolved && ::stat(resolved->c_str(), &status) == 0;
    }
    if (!found || !S_ISDIR(status.st_mode))
        return false;
    // Written only on success; a false return leaves id untouched.
    id.volume = std::uint64_t(status.st_dev);
    id.file = std::uint64_t(status.st_ino);
    return true;
}
