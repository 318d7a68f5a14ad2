#include "platform/windows/WideText.h"

#include <windows.h>

#include <cwchar>
#include <vector>

namespace {

/// Below this length every call takes the path as written. Directories stop
/// 12 characters short of MAX_PATH, to leave room for an 8.3 file name.
constexpr std::size_t kShortPath = MAX_PATH - 12;

bool startsWith(const std::wstring& text, const wchar_t* prefix)
{
    return text.compare(0, std::wcslen(prefix), prefix) == 0;
}

} // namespace

// Expands path against the current directory, or returns it unchanged when the system cannot.
std::wstring fullWidePath(const std::wstring& path)
{
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        const DWORD length = GetFullPathNameW(path.c_str(), DWORD(buffer.size()), buffer.data(), nullptr);
        if (length == 0)
            return path;
        // On success the length leaves out the terminating zero, so it is below the buffer size.
        // When the buffer is too small the length includes the zero, and the next round has just
        // enough room.
        if (length < buffer.size())
            return std::wstring(buffer.data(), length);
        buffer.resize(length);
    }
}

std::wstring wideText(const std::string& text)
{
    std::wstring wide;
    wide.reserve(text.size());
    const auto byteAt = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const auto continues = [&](std::size_t i) { return i < text.size() && (byteAt(i) & 0xC0) == 0x80; };
    std::size_t i = 0;
    while (i < text.size()) {
        const unsigned char lead = byteAt(i);
        char32_t code = 0;
        std::size_t length = 0;
        char32_t least = 0;
        if (lead < 0x80) {
            code = lead;
            length = 1;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            code = lead & 0x1Fu;
            length = 2;
            least = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            code = lead & 0x0Fu;
            length = 3;
            least = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            code = lead & 0x07u;
            length = 4;
            least = 0x10000;
        }
        bool valid = length > 0;
        for (std::size_t k = 1; valid && k < length; ++k) {
            valid = continues(i + k);
            if (valid)
                code = (code << 6) | (byteAt(i + k) & 0x3Fu);
        }
        // The value of least rejects overlong forms: E0 80 80 decodes to 0, below 0x800. Only one
        // byte is skipped after a failure, so decoding resumes at the very next byte and those
        // three bytes give three U+FFFD.
        if (!valid || code < least || code > 0x10FFFF) {
            wide += L'\xFFFD';
            ++i;
            continue;
        }
        i += length;
        // Above U+FFFF two units are needed: U+1F600 less 0x10000 is 0xF600, which splits into
        // D83D and DE00.
        if (code >= 0x10000) {
            code -= 0x10000;
            wide += wchar_t(0xD800 + (code >> 10));
            wide += wchar_t(0xDC00 + (code & 0x3FF));
        } else {
            // A surrogate on its own stays one: a file name may hold it.
            wide += wchar_t(code);
        }
    }
    return wide;
}

std::string narrowText(const std::wstring& text)
{
    std::string narrow;
    narrow.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t code = char16_t(text[i]);
        // Only a high surrogate followed by a low one is joined. A lone one falls to the
        // three-byte branch, D800 giving ED A0 80, which wideText() turns back into D800, so such
        // a file name survives the round trip.
        if (code >= 0xD800 && code <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            code = 0x10000 + ((code - 0xD800) << 10) + (char16_t(text[i + 1]) - 0xDC00);
            ++i;
        }
        if (code < 0x80) {
            narrow += char(code);
        } else if (code < 0x800) {
            narrow += char(0xC0 | (code >> 6));
            narrow += char(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            narrow += char(0xE0 | (code >> 12));
            narrow += char(0x80 | ((code >> 6) & 0x3F));
            narrow += char(0x80 | (code & 0x3F));
        } else {
            narrow += char(0xF0 | (code >> 18));
            narrow += char(0x80 | ((code >> 12) & 0x3F));
            narrow += char(0x80 | ((code >> 6) & 0x3F));
            narrow += char(0x80 | (code & 0x3F));
        }
    }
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
    // Expansion can also shorten a path by removing "..", and then no prefix is needed.
    if (full.size() < kShortPath)
        return full;
    if (startsWith(full, L"\\\\?\\") || startsWith(full, L"\\\\.\\"))
        return full;
    // A network path takes its own prefix in place of its two leading backslashes: \\server\share
    // becomes \\?\UNC\server\share.
    if (startsWith(full, L"\\\\"))
        return L"\\\\?\\UNC\\" + full.substr(2);
    return L"\\\\?\\" + full;
}

std::string systemReason(unsigned long error)
{
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::string reason = length > 0 && text != nullptr ? narrowText(std::wstring(text, length)) : std::string();
    // FormatMessageW allocated this buffer, so it is released here once copied; LocalFree accepts
    // null, which text still is after a failure.
    LocalFree(text);
    // System messages end in a full stop and a line break, which are trimmed so the reason can
    // stand inside a longer sentence. If nothing remains, the number is given, as in "error 5".
    while (!reason.empty() && (reason.back() == '\r' || reason.back() == '\n' || reason.back() == ' ' || reason.back() == '.'))
        reason.pop_back();
    return reason.empty() ? "error " + std::to_string(error) : reason;
}
