#include "platform/ResolvePath.h"

#include "platform/posix/NameMatching.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <string_view>

namespace {

/// Calls visit with the name of every entry of the directory; false when
/// the directory cannot be listed.
template <class Visit>
bool listDirectory(const std::string& directory, Visit visit)
{
    const char* path = directory.empty() ? "." : directory.c_str();
#ifdef __linux__
    // The system's own listing call into a buffer on the stack: a directory
    // stream would allocate and free a buffer of its own, and ask the system
    // about the directory, for every listing.
    const int descriptor = ::open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    alignas(dirent64) char buffer[8192];
    for (;;) {
        const ssize_t got = ::getdents64(descriptor, buffer, sizeof buffer);
        if (got <= 0)
            break;
        for (ssize_t at = 0; at < got;) {
            const dirent64* entry = reinterpret_cast<const dirent64*>(buffer + at);
            visit(std::string_view(entry->d_name));
            at += entry->d_reclen;
        }
    }
    ::close(descriptor);
#else
    DIR* listing = ::opendir(path);
    if (listing == nullptr)
        return false;
    while (const dirent* entry = ::readdir(listing))
        visit(std::string_view(entry->d_name));
    ::closedir(listing);
#endif
    return true;
}

/// What a search of one directory found.
struct Search {
    /// False when the directory could not be listed.
    bool listed = false;
    /// The entry equal to the name ignoring case; the first in byte order
    /// when several are, so the choice does not depend on the order in which
    /// the file system lists them. Empty when none is.
    std::string match;
    /// Whether the name itself, as written, is among the entries.
    bool exact = false;
};

Search findIgnoringCase(const std::string& directory, std::string_view name)
{
    Search search;
    search.listed = listDirectory(directory, [&](std::string_view candidate) {
        if (!equalIgnoringCase(candidate, name))
            return;
        if (search.match.empty() || candidate < search.match)
            search.match = candidate;
        if (candidate == name)
            search.exact = true;
    });
    return search;
}

std::string join(const std::string& parent, std::string_view component)
{
    std::string joined = parent;
    if (!joined.empty() && joined.back() != '/')
        joined += '/';
    joined += component;
    return joined;
}

/// Walks the components, keeping each one that exists as written and
/// replacing any other by its match; nothing when one has no match.
std::optional<std::string> resolveComponents(const std::string& path)
{
    std::string resolved = path[0] == '/' ? "/" : "";
    std::size_t begin = 0;
    while (begin < path.size()) {
        std::size_t end = path.find('/', begin);
        if (end == std::string::npos)
            end = path.size();
        const std::string_view component(path.data() + begin, end - begin);
        begin = end + 1;
        if (component.empty())
            continue;
        const std::string exact = join(resolved, component);
        if (component == "." || component == ".." || pathExists(exact)) {
            resolved = exact;
            continue;
        }
        const Search search = findIgnoringCase(resolved, component);
        if (search.match.empty())
            return std::nullopt;
        resolved = join(resolved, search.match);
    }
    return resolved;
}

/// resolveExistingPath once the path is known to be missing as written, or
/// likely to be.
std::optional<std::string> resolveMissingPath(const std::string& path)
{
    // Most often only the last component is missing as written (a loose
    // file looked for beside an archive): then its directory alone is
    // searched, rather than every component looked up again. A directory
    // that cannot be listed is missing as written, or cannot be searched.
    // The name as written is preferred when it can be opened, which a
    // listing alone cannot tell (a link may lead nowhere).
    const std::size_t slash = path.rfind('/');
    if (slash != std::string::npos && slash + 1 < path.size()) {
        const std::string parent = slash == 0 ? "/" : path.substr(0, slash);
        const Search search = findIgnoringCase(parent, std::string_view(path).substr(slash + 1));
        if (search.listed) {
            if (search.match.empty())
                return std::nullopt;
            if (search.exact && pathExists(path))
                return path;
            return join(parent, search.match);
        }
    }
    if (pathExists(path))
        return path;

    std::optional<std::string> resolved = resolveComponents(path);
    // Every component as written, yet the whole path was not there.
    if (resolved && *resolved == path)
        return std::nullopt;
    return resolved;
}

} // namespace

std::optional<std::string> resolveExistingPath(const std::string& path)
{
    if (path.empty())
        return std::nullopt;
    if (pathExists(path))
        return path;
    return resolveMissingPath(path);
}

std::optional<std::string> resolveLikelyMissingPath(const std::string& path)
{
    if (path.empty())
        return std::nullopt;
    return resolveMissingPath(path);
}

std::string resolvePath(const std::string& path)
{
    const std::optional<std::string> resolved = resolveExistingPath(path);
    return resolved ? *resolved : path;
}
