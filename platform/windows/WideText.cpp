#include "platform/windows/WideText.h"

#include <windows.h>

#include <cwchar>
#include <vector>

namespace {

/// Below this length every call takes the path as written. Directories stop
/// 12 characters short of MAX_PATH, to leave room for an 8.3 file name.
constexpr std::size_t kShortPath = MAX_PATH - 12;

UINT fileCodePage()
{
    return AreFileApisANSI() ? CP_ACP : CP_OEMCP;
}

bool startsWith(const std::wstring& text, const wchar_t* prefix)
{
    return text.compare(0, std::wcslen(prefix), prefix) == 0;
}

/// path expanded to its full form by the wide call, which takes any length.
std::wstring fullWidePath(const std::wstring& path)
{
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        const DWORD length = GetFullPathNameW(path.c_str(), DWORD(buffer.size()), buffer.data(), nullptr);
        if (length == 0)
            return path;
        if (length < buffer.size())
            return std::wstring(buffer.data(), length);
        buffer.resize(length);
    }
}

} // namespace

std::wstring wideText(const std::string& text)
{
    if (text.empty())
        return {};
    const int length = MultiByteToWideChar(fileCodePage(), 0, text.data(), int(text.size()), nullptr, 0);
    std::wstring wide(std::size_t(length), L'\0');
    MultiByteToWideChar(fileCodePage(), 0, text.data(), int(text.size()), wide.data(), length);
    return wide;
}

std::string narrowText(const std::wstring& text)
{
    if (text.empty())
        return {};
    const int length = WideCharToMultiByte(fileCodePage(), 0, text.data(), int(text.size()), nullptr, 0, nullptr, nullptr);
    std::string narrow(std::size_t(length), '\0');
    WideCharToMultiByte(fileCodePage(), 0, text.data(), int(text.size()), narrow.data(), length, nullptr, nullptr);
    return narrow;
}

std::wstring widePath(const std::string& path)
{
    const std::wstring wide = wideText(path);
    if (wide.size() < kShortPath || startsWith(wide, L"\\\\?\\") || startsWith(wide, L"\\\\.\\"))
        return wide;
    // The long form is taken literally: it must be full, with '\' only and
    // no "." or ".." left, which the expansion sees to.
    const std::wstring full = fullWidePath(wide);
    if (full.size() < kShortPath)
        return full;
    if (startsWith(full, L"\\\\?\\") || startsWith(full, L"\\\\.\\"))
        return full;
    if (startsWith(full, L"\\\\"))
        return L"\\\\?\\UNC\\" + full.substr(2);
    return L"\\\\?\\" + full;
}

std::string systemReason(unsigned long error)
{
    char* text = nullptr;
    const DWORD length = FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, error, 0, reinterpret_cast<char*>(&text), 0, nullptr);
    std::string reason = length > 0 && text != nullptr ? std::string(text, length) : std::string();
    LocalFree(text);
    while (!reason.empty() && (reason.back() == '\r' || reason.back() == '\n' || reason.back() == ' ' || reason.back() == '.'))
        reason.pop_back();
    return reason.empty() ? "error " + std::to_string(error) : reason;
}
