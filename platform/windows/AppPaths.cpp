#include "platform/AppPaths.h"

#include <windows.h>

#include <cstring>

namespace {

constexpr const char* kAppPathsKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\";
constexpr DWORD kBufferSize = 256;

/// The value in one view of the registry, or false when it is not there.
bool readPath(const std::string& keyName, REGSAM view, std::string& path)
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, keyName.c_str(), 0, KEY_QUERY_VALUE | view, &key) != ERROR_SUCCESS)
        return false;
    char buffer[kBufferSize];
    DWORD size = kBufferSize;
    DWORD type = REG_NONE;
    const LONG result = RegQueryValueExA(key, "Path", nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size);
    RegCloseKey(key);
    if (result != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ))
        return false;
    // A value that fills the buffer without a terminating zero was cut short.
    const void* end = std::memchr(buffer, '\0', size);
    if (end == nullptr)
        return false;
    path.assign(buffer, static_cast<std::size_t>(static_cast<const char*>(end) - buffer));
    return true;
}

} // namespace

std::string appPath(const std::string& exeName)
{
    const std::string keyName = kAppPathsKey + exeName;
    std::string path;
    if (readPath(keyName, KEY_WOW64_32KEY, path) || readPath(keyName, 0, path))
        return path;
    return {};
}
