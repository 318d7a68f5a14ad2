#pragma once

#include <cstdint>
#include <string>

/// The file system's number for a folder: its volume and its file number,
/// the same whichever spelling of its path reaches it (letter case, a
/// trailing separator, a relative form) and however its contents change.
struct FolderId {
    std::uint64_t volume = 0;
    std::uint64_t file = 0;

    bool operator==(const FolderId&) const = default;

    /// The id of the folder at path; false when there is none there or the
    /// system does not say (then id is left as it was).
    static bool of(const std::string& path, FolderId& id);
};
