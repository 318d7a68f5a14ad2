#pragma once

#include "platform/NameCase.h"

#include <string>

/// Whether name matches pattern, where '*' stands for any run of characters
/// and '?' for any one, letters compared without regard to case.
bool matchesWildcard(const std::string& pattern, const std::string& name);

/// Whether path names something that exists, following links.
bool pathExists(const std::string& path);
