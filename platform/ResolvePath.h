#pragma once

#include <optional>
#include <string>

/// The path under which an existing file or directory can be opened. File
/// names on Windows match without regard to letter case, and game data copied
/// from there keeps names such as OVAL.DAT. Where the system matches exactly,
/// the path itself is returned when it exists; otherwise each missing
/// component is replaced by the first entry of its parent (in byte order)
/// that equals it ignoring ASCII letter case. A path that cannot be resolved
/// is returned unchanged, so opening it fails as it would have.
std::string resolvePath(const std::string& path);

/// The path resolvePath gives when something may exist under it; nothing when
/// the system can tell that nothing exists under the path in any letter case,
/// so that no open need be tried.
std::optional<std::string> resolveExistingPath(const std::string& path);

/// resolveExistingPath for a path that is most often missing, such as a loose
/// file looked for beside an archive: its directory is listed at once rather
/// than the path looked up as written first, which costs as much again when
/// it is not there.
std::optional<std::string> resolveLikelyMissingPath(const std::string& path);
