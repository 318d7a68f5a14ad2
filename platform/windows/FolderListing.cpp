#include "platform/FolderListing.h"

#include "platform/DirectoryEnumeration.h"
#include "platform/PathSeparator.h"

bool listFolder(const std::string& directory, const std::function<void(std::string_view name, bool isDirectory)>& visit)
{
    DirectoryEnumeration entries(joinPath(directory, "*"));
    // A folder lists at least "." and "..": one that does not start is missing or unreadable.
    if (!entries.isOpen())
        return false;
    DirectoryEnumeration::Entry entry;
    while (entries.next(entry))
        if (entry.name != "." && entry.name != "..")
            visit(entry.name, entry.isDirectory);
    return entries.error().empty();
}
