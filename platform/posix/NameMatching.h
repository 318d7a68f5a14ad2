#pragma once

#include <string>

/// Names compared as Windows compares file names: ASCII letters without
/// regard to case, every other byte exactly.
bool equalIgnoringCase(const std::string& a, const std::string& b);

/// Whether name matches pattern, where '*' stands for any run of characters
/// and '?' for any one, letters compared without regard to case.
bool matchesWildcard(const std::string& pattern, const std::string& name);

/// Whether path names something that exists, following links.
bool pathExists(const std::string& path);
