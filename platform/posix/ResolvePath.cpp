#include "platform/ResolvePath.h"

#include <dirent.h>
#include <sys/stat.h>

#include <optional>

namespace {

bool exists(const std::string& path)
{
    struct stat status;
    return ::stat(path.c_str(), &status) == 0;
}

char foldCase(char c)
{
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

bool equalIgnoringCase(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (foldCase(a[i]) != foldCase(b[i]))
            return false;
    }
    return true;
}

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

} // namespace

std::string resolvePath(const std::string& path)
{
    if (path.empty() || exists(path))
        return path;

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
        const std::string parent = resolved;
        const std::string joined = parent.empty() || parent.back() == '/' ? parent + component : parent + '/' + component;
        if (exists(joined) || component == "." || component == "..") {
            resolved = joined;
            continue;
        }
        const std::optional<std::string> match = findIgnoringCase(parent, component);
        if (!match)
            return path;
        resolved = parent.empty() || parent.back() == '/' ? parent + *match : parent + '/' + *match;
    }
    return resolved;
}
