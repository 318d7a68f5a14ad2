#pragma once

#include <string>

/// A directory's full path and last component. Built from the path of a
/// directory, or of a file or a missing entry, which names its parent (the
/// root itself, with an empty name, for an entry at the root). A trailing
/// separator is ignored.
class DirectoryPath {
public:
    /// Raises XAssumption "GetFullPathName failed" when the path cannot be
    /// expanded or its expansion needs 260 characters or more.
    explicit DirectoryPath(const std::string& path);

    std::string name() const { return mName; }
    std::string fullPath() const { return mFullPath; }

private:
    std::string mName;
    std::string mFullPath;
};
