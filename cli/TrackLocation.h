#pragma once

#include "foundation/DirectoryPath.h"

#include <string>

/// The track directory a command line names: the directory itself, or the
/// directory of the DAT archive named (the archive the directory's N2
/// factory opens, so its name must be the directory's name and ".dat").
class TrackLocation {
public:
    /// Raises CommandUsageError when path is neither a directory nor the
    /// archive of its directory.
    explicit TrackLocation(const std::string& path);

    const DirectoryPath& directory() const { return mDirectory; }

private:
    DirectoryPath mDirectory;
};
