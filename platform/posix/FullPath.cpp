#include "platform/FullPath.h"

#include "platform/PathSeparator.h"

#include <unistd.h>

#include <vector>

namespace {

/// Appends the components of text to parts, folding "." and "..". ".." at
/// the root stays at the root, as on Windows.
void addComponents(const std::string& text, bool backslashSeparates, std::vector<std::string>& parts)
{
    std::size_t begin = 0;
    while (begin <= text.size()) {
        std::size_t end = begin;
        while (end < text.size() && text[end] != '/' && !(backslashSeparates && text[end] == '\\'))
            ++end;
        const std::string component = text.substr(begin, end - begin);
        begin = end + 1;
        if (component.empty() || component == ".")
            continue;
        if (component == "..") {
            if (!parts.empty())
                parts.pop_back();
            continue;
        }
        parts.push_back(component);
    }
}

std::optional<std::string> currentDirectory()
{
    // On the stack: a buffer from the heap would be allocated and cleared for
    // every relative path expanded.
    char buffer[4096];
    if (::getcwd(buffer, sizeof buffer) == nullptr)
        return std::nullopt;
    return std::string(buffer);
}

} // namespace

std::optional<FullPath> expandFullPath(const std::string& path)
{
    // The ANSI GetFullPathNameA accepts names of fewer than MAX_PATH characters only.
    if (path.empty() || path.size() >= kFullPathLimit)
        return std::nullopt;
    std::vector<std::string> parts;
    if (!isPathSeparator(path[0])) {
        const std::optional<std::string> current = currentDirectory();
        if (!current)
            return std::nullopt;
        // The current directory is a name of this system: only '/' separates it.
        addComponents(*current, false, parts);
    }
    addComponents(path, true, parts);

    FullPath full;
    for (const std::string& part : parts)
        full.path += '/' + part;
    if (parts.empty() || isPathSeparator(path.back()))
        full.path += '/';
    else
        full.lastComponent = parts.back();
    if (full.path.size() >= kFullPathLimit)
        return std::nullopt;
    return full;
}
