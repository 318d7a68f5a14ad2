/*
 * Lists a folder by handing each entry except "." and ".." to a callback, with a flag telling
 * whether it is a directory. Linux takes the type from the listing where it can; otherwise
 * isDirectoryEntry asks stat, which follows links.
 */
#include "platform/FolderListing.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool isDirectoryEntry(const std::string& directory, std::string_view name)
{
    std::string path = directory;
    if (path.empty() || path.back() != '/')
        path += '/';
    path += name;
    struct stat status;
    return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

} // namespace

bool listFolder(const std::string& directory, const std::function<void(const FolderEntry&)>& visit,
    std::optional<FileIdentity>* own)
{
    // No identity is filled in here, so a caller's old value must not survive.
    if (own != nullptr)
        own->reset();
    const char* path = directory.empty() ? "." : directory.c_str();
#ifdef __linux__
    // The system's own listing call into a buffer on the stack: a directory
    // stream would allocate one and ask the system about the directory.
    const int descriptor = ::open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    alignas(dirent64) char buffer[8192];
    bool listed = true;
    for (;;) {
        const ssize_t got = ::getdents64(descriptor, buffer, sizeof buffer);
        // Entries already visited stay visited; the false result tells the caller that the list
        // may be incomplete.
        if (got < 0)
            listed = false;
        if (got <= 0)
            break;
        for (ssize_t at = 0; at < got;) {
            const dirent64* entry = reinterpret_cast<const dirent64*>(buffer + at);
            // Advanced before the name is tested, since the continue for "." would otherwise meet
            // the same record forever.
            at += entry->d_reclen;
            const std::string_view name(entry->d_name);
            if (name == "." || name == "..")
                continue;
            // A link's own type does not tell whether it leads to a directory, and some file
            // systems report no type.
            const bool known = entry->d_type != DT_UNKNOWN && entry->d_type != DT_LNK;
            // The name points into the buffer, which the next call refills, so visit must copy
            // what it keeps.
            visit({name, known ? entry->d_type == DT_DIR : isDirectoryEntry(directory, name), nullptr});
        }
    }
    ::close(descriptor);
    return listed;
#else
    DIR* listing = ::opendir(path);
    if (listing == nullptr)
        return false;
    while (const dirent* entry = ::readdir(listing)) {
        const std::string_view name(entry->d_name);
        if (name != "." && name != "..")
            visit({name, isDirectoryEntry(directory, name), nullptr});
    }
    ::closedir(listing);
    return true;
#endif
}

bool listingTellsIdentities()
{
    return false;
}

bool namesMatchWithoutCase()
{
    return false;
}
