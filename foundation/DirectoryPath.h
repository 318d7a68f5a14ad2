#pragma once

#include <string>

/// A directory's full path and last component. Built from the path of a
/// directory, or of a file or a missing entry, which names its parent (the
/// root itself, with an empty name, for an entry at the root). A trailing
/// separator is ignored.
class DirectoryPath {
public:
    /// Raises XAssumption "GetFullPathName failed" when the path cannot be
    /// expanded, as expandedPath does.
    explicit DirectoryPath(const std::string& path);

    /// Marks a path the caller knows to name a directory: an entry that a
    /// directory enumeration has just reported as one.
    struct KnownDirectory {};
    /// What the other constructor gives for a directory, without asking the
    /// system again whether the path names one.
    DirectoryPath(const std::string& path, KnownDirectory);

    std::string name() const { return mName; }
    std::string fullPath() const { return mFullPath; }

private:
    std::string mName;
    std::string mFullPath;
};
