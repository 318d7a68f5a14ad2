#pragma once

#include <functional>
#include <string>
#include <string_view>

/// Calls visit with the name of every entry of the directory but "." and
/// "..", and whether it is a directory, in the order the system lists them:
/// one listing, and no call per entry where the listing tells the kind. False
/// when the directory cannot be listed.
bool listFolder(const std::string& directory, const std::function<void(std::string_view name, bool isDirectory)>& visit);
