#pragma once

#include <string>

/// The "Path" value of the App Paths key of exeName in the Wine prefix at
/// prefix, read from its system.reg, as a directory of this system: the drive
/// letter is replaced by the target of the prefix's dosdevices link and each
/// further component is matched without regard to ASCII letter case, as Wine
/// itself does. The key of the 32-bit view (under Wow6432Node in a 64-bit
/// prefix) wins over the native one. Empty when the prefix, the key, the value
/// or the drive is missing, or when the value would not fit a 256-byte buffer.
std::string wineAppPath(const std::string& prefix, const std::string& exeName);
