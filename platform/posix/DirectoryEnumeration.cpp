#include "platform/DirectoryEnumeration.h"

#include "platform/ResolvePath.h"
#include "platform/posix/NameMatching.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>
#include <system_error>
#include <vector>

struct DirectoryEnumeration::State {
    std::vector<Entry> entries;
    std::size_t next = 0;
    bool open = false;
    std::string error;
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

/// The system's reason for errno, or empty when it means that nothing is there.
std::string listingError(int error)
{
    if (error == 0 || error == ENOENT || error == ENOTDIR)
        return {};
    return std::generic_category().message(error);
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
    if (listing == nullptr) {
        mState->error = listingError(errno);
        return;
    }
    // Windows lists "." and ".." first; not every file system here lists them.
    for (const char* own : {".", ".."}) {
        if (matchesWildcard(wildcard, own))
            mState->entries.push_back({own, true});
    }
    for (;;) {
        // Only a change of errno tells the end of the listing from a failure.
        errno = 0;
        const dirent* entry = ::readdir(listing);
        if (entry == nullptr) {
            mState->error = errno == 0 ? std::string() : std::generic_category().message(errno);
            break;
        }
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

const std::string& DirectoryEnumeration::error() const
{
    return mState->error;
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
