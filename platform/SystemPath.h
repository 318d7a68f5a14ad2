#pragma once

#include <filesystem>
#include <string>

/// The form of path to open a file or a directory under. On Windows the
/// narrow calls stop at 260 characters, so the path becomes wide text, and a
/// long one its full "\\?\" form, which the wide calls take at any length
/// the file system allows; elsewhere it is the path's own bytes. File
/// streams take it as they take a string.
std::filesystem::path systemPath(const std::string& path);
