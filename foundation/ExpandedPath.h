#pragma once

#include "platform/FullPath.h"

#include <string>

/// The full form of a path, without a trailing separator ("C:\games\tracks\"
/// names the same directory as "C:\games\tracks"). Raises XAssumption
/// "GetFullPathName failed" when the path cannot be expanded (it is empty,
/// or the system gives no current directory); any length the system allows
/// expands.
FullPath expandedPath(const std::string& path);
