#pragma once

#include <string>

/// A file's full path and its name split at the last dot. The file need not
/// exist. A trailing separator is ignored.
class FilePath {
public:
    /// Raises XAssumption "GetFullPathName failed" as DirectoryPath does.
    explicit FilePath(const std::string& path);

    std::string fullPath() const { return mFullPath; }
    std::string fileName() const { return mFileName; }
    std::string baseName() const { return mBaseName; }
    std::string extension() const { return mExtension; }

private:
    std::string mFullPath;
    std::string mFileName;
    std::string mBaseName;
    std::string mExtension;
};
