/*
 * Expands a path once, then splits only its last component, so dots in directory names play no
 * part.
 */
#include "foundation/FilePath.h"

#include "foundation/ExpandedPath.h"
#include "foundation/NameParts.h"

FilePath::FilePath(const std::string& path)
{
    const FullPath trimmed = expandedPath(path);
    mFullPath = trimmed.path;
    const NameParts parts = splitPath(trimmed.lastComponent);
    mFileName = parts.fileName;
    mBaseName = parts.baseName;
    mExtension = parts.extension;
}
