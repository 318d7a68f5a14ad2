#include "foundation/FilePath.h"

#include "foundation/NameParts.h"
#include "foundation/XAssumption.h"
#include "platform/FullPath.h"

namespace {
const char* const kExpansionFailed = "GetFullPathName failed";
}

FilePath::FilePath(const std::string& path)
{
    const std::optional<FullPath> full = expandFullPath(path);
    if (!full)
        throw XAssumption(kExpansionFailed);
    const FullPath trimmed = withoutTrailingSeparator(*full);
    mFullPath = trimmed.path;
    const NameParts parts = splitName(trimmed.lastComponent);
    mFileName = parts.fileName;
    mBaseName = parts.baseName;
    mExtension = parts.extension;
}
