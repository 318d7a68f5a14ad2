#include "platform/ResolvePath.h"

#include "platform/posix/NameMatching.h"

#include <dirent.h>

#include <optional>

namespace {

/// The entry of directory equal to name ignoring case; the first in byte
/// order when several are, so the choice does not depend on the order in
/// which the file system lists them.
std::optional<std::string> findIgnoringCase(const std::string& directory, const std::string& name)
{
    DIR* listing = ::opendir(directory.empty() ? "." : directory.c_str());
    if (listing == nullptr)
        return std::nullopt;
    std::optional<std::string> best;
    while (const dirent* entry = ::readdir(listing)) {
        const std::string candidate = entry->d_name;
        if (equalIgnoringCase(candidate, name) && (!best || candidate < *best))
            best = candidate;
    }
    ::closedir(listing);
    return best;
}

std::string join(const std::string& parent, const std::string& component)
{
    return parent.empty() || parent.back() == '/' ? parent + component : parent + '/' + component;
}

} // namespace

std::string resolvePath(const std::string& path)
{
    if (path.empty() || pathExists(path))
        return path;

    // Most often only the last component is missing as written (a loose
    // file looked for beside an archive): then its directory alone is searched,
    // rather than every component looked up again.
    const std::size_t slash = path.rfind('/');
    if (slash != std::string::npos && slash + 1 < path.size()) {
        const std::string parent = slash == 0 ? "/" : path.substr(0, slash);
        if (pathExists(parent)) {
            const std::optional<std::string> match = findIgnoringCase(parent, path.substr(slash + 1));
            return match ? join(parent, *match) : path;
        }
    }

    // Walk the components, keeping each one that exists as written.
    std::string resolved = path[0] == '/' ? "/" : "";
    std::size_t begin = 0;
    while (begin < path.size()) {
        std::size_t end = path.find('/', begin);
        if (end == std::string::npos)
            end = path.size();
        const std::string component = path.substr(begin, end - begin);
        begin = end + 1;
        if (component.empty())
            continue;
        const std::string exact = join(resolved, component);
        if (component == "." || component == ".." || pathExists(exact)) {
            resolved = exact;
            continue;
        }
        const std::optional<std::string> match = findIgnoringCase(resolved, component);
        if (!match)
            return path;
        resolved = join(resolved, *match);
    }
    return resolved;
}
