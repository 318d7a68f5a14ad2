#pragma once

#include <string>

/// The path under which an existing file or directory can be opened. File
/// names on Windows match without regard to letter case, and game data copied
/// from there keeps names such as OVAL.DAT. Where the system matches exactly,
/// the path itself is returned when it exists; otherwise each missing
/// component is replaced by the first entry of its parent (in byte order)
/// that equals it ignoring ASCII letter case. A path that cannot be resolved
/// is returned unchanged, so opening it fails as it would have.
std::string resolvePath(const std::string& path);
