/*
 * Keeps a yes/no setting as a REG_DWORD named mName under the current user's key kKey. Reading
 * never creates the key and falls back to mDefault when the value is missing or has another type
 * or size; storing creates the key when needed.
 */
#include "platform/UserSetting.h"

#include <windows.h>

bool UserSetting::value() const
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, kKey, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return mDefault;
    DWORD data = 0;
    DWORD size = sizeof(data);
    DWORD type = REG_NONE;
    const LONG result = RegQueryValueExW(key, mName.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(&data), &size);
    RegCloseKey(key);
    if (result != ERROR_SUCCESS || type != REG_DWORD || size != sizeof(data))
        return mDefault;
    // Any nonzero number reads as true, though store() writes only 1 or 0.
    return data != 0;
}

bool UserSetting::store(bool value) const
{
    HKEY key = nullptr;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, kKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) != ERROR_SUCCESS)
        return false;
    const DWORD data = value ? 1 : 0;
    const LONG result =
        RegSetValueExW(key, mName.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&data), sizeof(data));
    RegCloseKey(key);
    return result == ERROR_SUCCESS;
}
