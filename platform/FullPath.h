#pragma once

#include <cstddef>
#include <optional>
#include <string>

/// A path as the system expands it, and its last component.
struct FullPath {
    std::string path;
    /// The text after the last separator of path; empty when path ends with one.
    std::string lastComponent;
};

/// Expansions of this many characters or more do not fit the buffer Windows
/// programs pass, and count as failures on every system.
inline constexpr std::size_t kFullPathLimit = 260;

/// Expands path as GetFullPathNameA does: a relative path against the current
/// directory, "." and ".." components folded, repeated separators merged; the
/// path need not exist. Both '\' and '/' separate components; the result uses
/// the system's own separator. Empty when the expansion fails, or when the
/// path or its expansion has kFullPathLimit characters or more.
std::optional<FullPath> expandFullPath(const std::string& path);

/// full without the separators that end it, unless they belong to a root
/// ("C:\", "/"); its last component is then the one they followed.
FullPath withoutTrailingSeparator(const FullPath& full);
