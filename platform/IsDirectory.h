#pragma once

#include <string>

/// Whether path names an existing directory (matched as ResolvePath.h says).
bool isDirectory(const std::string& path);
