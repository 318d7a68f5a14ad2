#pragma once

#include <cstdint>

/// What tells one version of a file from another without reading it: the
/// file system's number for the file, its length and its last modification.
/// A file replaced, rewritten or grown since it was seen differs in one of them.
struct FileIdentity {
    std::uint64_t volume = 0;
    std::uint64_t file = 0;
    std::uint64_t size = 0;
    /// In the system's own units (nanoseconds on POSIX, 100 ns on Windows).
    std::int64_t modified = 0;
    /// The last change of the file's data or attributes, in the same units;
    /// given by FileOperations::identityOf only, 0 elsewhere.
    std::int64_t changed = 0;

    bool operator==(const FileIdentity&) const = default;
};
