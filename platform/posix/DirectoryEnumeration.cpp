#include "platform/DirectoryEnumeration.h"

#include "platform/ResolvePath.h"
#include "platform/posix/NameMatching.h"

#include <dirent.h>
#include <sys/stat.h>

#include <vector>

struct DirectoryEnumeration::State {
    std::vector<Entry> entries;
    std::size_t next = 0;
    bool open = false;
};

namespace {

bool isDirectoryEntry(const std::string& directory, const dirent& entry)
{
#ifdef DT_DIR
    if (entry.d_type == DT_DIR)
        return true;
    if (entry.d_type != DT_UNKNOWN && entry.d_type != DT_LNK)
        return false;
#endif
    struct stat status;
    const std::string path = directory == "/" ? directory + entry.d_name : directory + '/' + entry.d_name;
    return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

/// The directory part of the pattern: "." when it has none, "/" for "/*".
std::string directoryOf(const std::string& pattern, std::size_t separator)
{
    if (separator == std::string::npos)
        return ".";
    if (separator == 0)
        return "/";
    return pattern.substr(0, separator);
}

} // namespace

DirectoryEnumeration::DirectoryEnumeration(const std::string& pattern) : mState(new State)
{
    const std::size_t separator = pattern.rfind('/');
    const std::string wildcard = separator == std::string::npos ? pattern : pattern.substr(separator + 1);
    const std::string directory = resolvePath(directoryOf(pattern, separator));

    // The whole listing is read here, so the directory is closed at once and
    // later changes to it do not disturb the enumeration.
    DIR* listing = ::opendir(directory.c_str());
    if (listing == nullptr)
        return;
    // Windows lists "." and ".." first; not every file system here lists them.
    for (const char* own : {".", ".."}) {
        if (matchesWildcard(wildcard, own))
            mState->entries.push_back({own, true});
    }
    while (const dirent* entry = ::readdir(listing)) {
        const std::string name = entry->d_name;
        if (name == "." || name == ".." || !matchesWildcard(wildcard, name))
            continue;
        mState->entries.push_back({name, isDirectoryEntry(directory, *entry)});
    }
    ::closedir(listing);
    mState->open = !mState->entries.empty();
}

DirectoryEnumeration::~DirectoryEnumeration() = default;

bool DirectoryEnumeration::isOpen() const
{
    return mState->open;
}

bool DirectoryEnumeration::next(Entry& entry)
{
    if (!mState->open || mState->next >= mState->entries.size())
        return false;
    entry = mState->entries[mState->next++];
    return true;
}

void DirectoryEnumeration::close()
{
    mState->open = false;
    mState->entries.clear();
    mState->next = 0;
}
