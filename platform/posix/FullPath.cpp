#include "platform/FullPath.h"

#include "platform/PathSeparator.h"

#include <unistd.h>

#include <cerrno>
#include <string_view>
#include <vector>

namespace {

/// Appends the components of text to path, each after a '/', folding "." and
/// "..". ".." at the root stays at the root, as on Windows. Only '/'
/// separates: a '\' is part of a name here.
void addComponents(std::string_view text, std::string& path)
{
    std::size_t begin = 0;
    while (begin <= text.size()) {
        std::size_t end = begin;
        while (end < text.size() && text[end] != '/')
            ++end;
        const std::string_view component = text.substr(begin, end - begin);
        begin = end + 1;
        if (component.empty() || component == ".")
            continue;
        if (component == "..") {
            // Every component added begins with '/'.
            path.erase(path.empty() ? 0 : path.rfind('/'));
            continue;
        }
        path += '/';
        path += component;
    }
}

/// Adds the components of the current directory to path; false when the
/// system cannot give it.
bool addCurrentDirectory(std::string& path)
{
    // On the stack first: a buffer from the heap would be allocated and
    // cleared for every relative path expanded.
    char current[4096];
    if (::getcwd(current, sizeof current) != nullptr) {
        addComponents(current, path);
        return true;
    }
    // Deeper than the usual limit: the system allows it, so the buffer grows.
    for (std::size_t size = 2 * sizeof current; errno == ERANGE; size *= 2) {
        std::vector<char> buffer(size);
        if (::getcwd(buffer.data(), buffer.size()) != nullptr) {
            addComponents(buffer.data(), path);
            return true;
        }
    }
    return false;
}

} // namespace

std::optional<FullPath> expandFullPath(const std::string& path)
{
    if (path.empty())
        return std::nullopt;
    FullPath full;
    if (!isPathSeparator(path[0]) && !addCurrentDirectory(full.path))
        return std::nullopt;
    addComponents(path, full.path);

    if (full.path.empty() || isPathSeparator(path.back()))
        full.path += '/';
    else
        full.lastComponent = full.path.substr(full.path.rfind('/') + 1);
    return full;
}
