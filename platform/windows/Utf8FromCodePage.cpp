/*
 * Converts a name from the system's ANSI code page to UTF-8, by way of UTF-16. The code page is
 * looked up at each call: first in the registry, then from the system's default locale, and last
 * from GetACP(), which may give the process's own.
 */
#include "platform/Utf8FromCodePage.h"

#include "platform/windows/WideText.h"

#include <windows.h>

#include <cwchar>

namespace {

/// The system's ANSI code page, the one the narrow calls of a program
/// without a code page of its own use: a manifest's UTF-8 changes only this
/// process's.
UINT systemCodePage()
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"SYSTEM\\CurrentControlSet\\Control\\Nls\\CodePage", 0, KEY_QUERY_VALUE, &key) ==
        ERROR_SUCCESS) {
        wchar_t value[16] = {};
        // One element is held back, so the zeroed last one still ends the string for wcstoul when
        // the stored text has no terminator.
        DWORD size = sizeof value - sizeof(wchar_t);
        DWORD type = REG_NONE;
        const LONG result = RegQueryValueExW(key, L"ACP", nullptr, &type, reinterpret_cast<BYTE*>(value), &size);
        RegCloseKey(key);
        const unsigned long codePage = result == ERROR_SUCCESS && type == REG_SZ ? std::wcstoul(value, nullptr, 10) : 0;
        if (codePage != 0 && IsValidCodePage(UINT(codePage)))
            return UINT(codePage);
    }
    DWORD codePage = 0;
    // With LOCALE_RETURN_NUMBER the call writes a DWORD instead of text, yet its size is still
    // counted in wchar_t: 4 / 2 = 2.
    if (GetLocaleInfoW(LOCALE_SYSTEM_DEFAULT, LOCALE_IDEFAULTANSICODEPAGE | LOCALE_RETURN_NUMBER,
                       reinterpret_cast<wchar_t*>(&codePage), sizeof codePage / sizeof(wchar_t)) != 0 &&
        codePage != 0 && IsValidCodePage(codePage))
        return codePage;
    return GetACP();
}

} // namespace

std::string utf8FromCodePage(const std::string& name)
{
    if (name.empty())
        return {};
    const UINT codePage = systemCodePage();
    const int length = MultiByteToWideChar(codePage, 0, name.data(), int(name.size()), nullptr, 0);
    // This first call only measures; when it fails, the name goes back unconverted.
    if (length <= 0)
        return name;
    std::wstring wide(std::size_t(length), L'\0');
    MultiByteToWideChar(codePage, 0, name.data(), int(name.size()), wide.data(), length);
    return narrowText(wide);
}
