#include "cli/TrackLocation.h"

#include "archive/N2FileFactory.h"
#include "cli/CommandUsageError.h"
#include "foundation/FilePath.h"
#include "platform/IsDirectory.h"

namespace {

bool equalIgnoringCase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    const auto upper = [](char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; };
    for (std::size_t i = 0; i < a.size(); ++i)
        if (upper(a[i]) != upper(b[i]))
            return false;
    return true;
}

/// A directory path names itself, any other path its parent.
DirectoryPath directoryOf(const std::string& path)
{
    const DirectoryPath directory(path);
    if (isDirectory(path))
        return directory;
    // File names match without regard to letter case, as the games' do.
    if (!equalIgnoringCase(FilePath(path).fullPath(), N2FileFactory::archivePath(directory)))
        throw CommandUsageError(path + " is neither a track directory nor its archive (" + directory.name() + ".dat)");
    return directory;
}

} // namespace

TrackLocation::TrackLocation(const std::string& path) : mDirectory(directoryOf(path))
{
}
