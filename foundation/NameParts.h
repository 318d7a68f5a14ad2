#pragma once

#include <string>

/// A name split into its last component and that component's two parts.
struct NameParts {
    /// The text after the last '\' or '/' (both, on every system), or the
    /// whole name when it has neither.
    std::string fileName;
    /// fileName before its last dot; all of fileName when it has no dot.
    std::string baseName;
    /// fileName after its last dot; empty when it has no dot.
    std::string extension;
};

NameParts splitName(const std::string& name);
