#include "platform/AppPaths.h"

#include "platform/windows/WideText.h"

#include <windows.h>

#include <cwchar>

namespace {

constexpr const char* kAppPathsKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\";
/// In characters: the wide value holds as many as the narrow one's bytes.
constexpr DWORD kBufferSize = 256;

/// The value in one view of the registry, or false when it is not there.
bool readPath(const std::string& keyName, REGSAM view, std::string& path)
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, wideText(keyName).c_str(), 0, KEY_QUERY_VALUE | view, &key) != ERROR_SUCCESS)
        return false;
    wchar_t buffer[kBufferSize];
    DWORD size = sizeof buffer;
    DWORD type = REG_NONE;
    const LONG result = RegQueryValueExW(key, L"Path", nullptr, &type, reinterpret_cast<BYTE*>(buffer), &size);
    RegCloseKey(key);
    if (result != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ))
        return false;
    // A value that fills the buffer without a terminating zero was cut short.
    const wchar_t* end = std::wmemchr(buffer, L'\0', size / sizeof(wchar_t));
    if (end == nullptr)
        return false;
    path = narrowText(std::wstring(buffer, std::size_t(end - buffer)));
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
