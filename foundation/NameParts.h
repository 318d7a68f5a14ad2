#pragma once

#include <string>

/// A name split into its last component and that component's two parts.
struct NameParts {
    /// The text after the last separator, or the whole name when it has none.
    std::string fileName;
    /// fileName before its last dot; all of fileName when it has no dot.
    std::string baseName;
    /// fileName after its last dot; empty when it has no dot.
    std::string extension;
};

/// A name from the games' files: '\' and '/' separate on every system.
NameParts splitName(const std::string& name);
/// A path of this system: only its own separators separate (only '/' on POSIX).
NameParts splitPath(const std::string& path);
