#pragma once

#include <optional>
#include <string>

/// A path as the system expands it, and its last component.
struct FullPath {
    std::string path;
    /// The text after the last separator of path; empty when path ends with one.
    std::string lastComponent;
};

/// Expands path as GetFullPathNameA does: a relative path against the current
/// directory, "." and ".." components folded, repeated separators merged; the
/// path need not exist. The system's separators separate components (on
/// Windows '\' and '/', elsewhere only '/'); the result uses the system's own. No length limit of our own: a path of any
/// length the system allows expands. Empty when the path is empty or the
/// expansion fails.
std::optional<FullPath> expandFullPath(const std::string& path);

/// full without the separators that end it, unless they belong to a root
/// ("C:\", "/"); its last component is then the one they followed.
FullPath withoutTrailingSeparator(const FullPath& full);
