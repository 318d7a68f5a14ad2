#include "platform/FullPath.h"

#include "platform/PathSeparator.h"

#include <unistd.h>

#include <string_view>

namespace {

/// Appends the components of text to path, each after a '/', folding "." and
/// "..". ".." at the root stays at the root, as on Windows.
void addComponents(std::string_view text, bool backslashSeparates, std::string& path)
{
    std::size_t begin = 0;
    while (begin <= text.size()) {
        std::size_t end = begin;
        while (end < text.size() && text[end] != '/' && !(backslashSeparates && text[end] == '\\'))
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

} // namespace

std::optional<FullPath> expandFullPath(const std::string& path)
{
    // The ANSI GetFullPathNameA accepts names of fewer than MAX_PATH characters only.
    if (path.empty() || path.size() >= kFullPathLimit)
        return std::nullopt;
    FullPath full;
    if (!isPathSeparator(path[0])) {
        // On the stack: a buffer from the heap would be allocated and cleared
        // for every relative path expanded.
        char current[4096];
        if (::getcwd(current, sizeof current) == nullptr)
            return std::nullopt;
        // The current directory is a name of this system: only '/' separates it.
        addComponents(current, false, full.path);
    }
    addComponents(path, true, full.path);

    if (full.path.empty() || isPathSeparator(path.back()))
        full.path += '/';
    else
        full.lastComponent = full.path.substr(full.path.rfind('/') + 1);
    if (full.path.size() >= kFullPathLimit)
        return std::nullopt;
    return full;
}
