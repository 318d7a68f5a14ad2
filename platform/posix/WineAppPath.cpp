/*
 * Finds a program's directory from its App Paths key in a Wine prefix, without running Wine.
 * appPath picks the prefix from the environment and wineAppPath opens its system.reg. registryPath
 * scans that text line by line, with unescape for key names and pathValue for values, and
 * translate turns the Windows path it finds into a local one, each component looked up by
 * entryLike. A missing file, key, value or drive gives an empty string, while a missing directory
 * just keeps its given name.
 */
#include "platform/posix/WineAppPath.h"

#include "platform/AppPaths.h"
#include "platform/NameCase.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string_view>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// system.reg names its keys relative to HKEY_LOCAL_MACHINE.
constexpr std::string_view kNativeKey = "software\\microsoft\\windows\\currentversion\\app paths\\";
// Both key constants must stay in lower case and end in a backslash: registryPath lowers each key
// it reads and compares it with the constant plus the program's name.
constexpr std::string_view kWow32Key = "software\\wow6432node\\microsoft\\windows\\currentversion\\app paths\\";
constexpr std::string_view kExpandStringPrefix = "str(2):";
// Counted in UTF-16 code units with the terminating zero, so a value of 255 units passes and one
// of 256 is refused.
constexpr std::size_t kBufferSize = 256;

// No locale is asked and only A to Z change, so the bytes of a UTF-8 sequence, which all lie above
// 0x7F, pass through intact.
char lowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string lowerAscii(std::string_view text)
{
    std::string lower(text);
    for (char& c : lower)
        c = lowerAscii(c);
    return lower;
}

// Gives -1 for other characters, which tells unescape where the digits of a \x escape stop.
int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    c = lowerAscii(c);
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

/// Decodes Wine's escaped text from position up to the unescaped closing
/// character, leaving position after it. Wine writes UTF-16 code units: ASCII
/// as is, C escapes, octal escapes of up to three digits and \x escapes of up
/// to four hex digits. Empty when the closing character is missing.
std::optional<std::u16string> unescape(std::string_view line, std::size_t& position, char close)
{
    std::u16string text;
    while (position < line.size()) {
        const char c = line[position++];
        if (c == close)
            return text;
        // A backslash that ends the line escapes nothing and is kept as text; the loop then ends
        // with no closing character found.
        if (c != '\\' || position == line.size()) {
            // A plain char may be signed: without the cast a byte such as 0xE9 would widen to
            // 0xFFE9.
            text.push_back(static_cast<unsigned char>(c));
            continue;
        }
        // The escaped character is consumed here, before it can be compared with close, so an
        // escaped quote or bracket does not end the text.
        const char e = line[position++];
        switch (e) {
        case 'a': text.push_back(u'\a'); break;
        case 'b': text.push_back(u'\b'); break;
        case 'e': text.push_back(0x1b); break;
        case 'f': text.push_back(u'\f'); break;
        case 'n': text.push_back(u'\n'); break;
        case 'r': text.push_back(u'\r'); break;
        case 't': text.push_back(u'\t'); break;
        case 'v': text.push_back(u'\v'); break;
        case 'x': {
            unsigned value = 0;
            int digits = 0;
            // Stops at the first character that is no hex digit: \x41g gives 0x41 and leaves the g
            // to be read as plain text.
            while (digits < 4 && position < line.size() && hexDigit(line[position]) >= 0) {
                value = value * 16 + static_cast<unsigned>(hexDigit(line[position++]));
                ++digits;
            }
            text.push_back(digits == 0 ? u'x' : static_cast<char16_t>(value));
            break;
        }
        default:
            if (e >= '0' && e <= '7') {
                unsigned value = static_cast<unsigned>(e - '0');
                // The first digit is already in value, so two more may follow: \101 gives 1, 8,
                // then 65. The largest, \777, is 511 and fits one code unit.
                for (int digits = 1; digits < 3 && position < line.size() && line[position] >= '0' && line[position] <= '7'; ++digits)
                    value = value * 8 + static_cast<unsigned>(line[position++] - '0');
                text.push_back(static_cast<char16_t>(value));
            } else {
                // Any other character stands for itself, so a doubled backslash gives a single
                // one.
                text.push_back(static_cast<unsigned char>(e));
            }
        }
    }
    return std::nullopt;
}

std::string toUtf8(std::u16string_view text)
{
    std::string utf8;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        // A high surrogate followed by a low one makes one character, and ++i steps over the
        // second unit: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000)
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        if (c < 0x80) {
            utf8.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            utf8.push_back(static_cast<char>(0xC0 | (c >> 6)));
            utf8.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            // Three bytes carry 4, 6 and 6 bits: 0x20AC becomes E2 82 AC.
            utf8.push_back(static_cast<char>(0xE0 | (c >> 12)));
            utf8.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            utf8.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            utf8.push_back(static_cast<char>(0xF0 | (c >> 18)));
            utf8.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            utf8.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            utf8.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return utf8;
}

/// The text of a "Path" value line, or empty when the line is another value,
/// is not a string (REG_SZ or REG_EXPAND_SZ), or would not fit the buffer.
std::optional<std::string> pathValue(std::string_view line)
{
    std::size_t position = 0;
    // Key headers, blank lines and the unnamed value, which starts with @, stop here. From now on
    // position moves forward through the line with each part that is accepted.
    if (line.empty() || line[position++] != '"')
        return std::nullopt;
    const auto name = unescape(line, position, '"');
    if (!name || !equalIgnoringCase(toUtf8(*name), "Path"))
        return std::nullopt;
    if (position == line.size() || line[position++] != '=')
        return std::nullopt;
    // REG_EXPAND_SZ text is written as str(2):"..." and REG_SZ as a bare quoted string. Other
    // types have a different prefix and fail the quote test that follows.
    if (line.substr(position).starts_with(kExpandStringPrefix))
        position += kExpandStringPrefix.size();
    if (position == line.size() || line[position++] != '"')
        return std::nullopt;
    auto value = unescape(line, position, '"');
    // The text and its terminating zero must fit; an earlier zero ends the text.
    if (!value || value->size() + 1 > kBufferSize)
        return std::nullopt;
    // Without a zero, find gives npos, the largest value, and min keeps the whole text.
    value->resize(std::min(value->size(), value->find(u'\0')));
    return toUtf8(*value);
}

/// The Windows path of the key, 32-bit view first, from the text of system.reg.
std::optional<std::string> registryPath(std::istream& reg, const std::string& exeName)
{
    const std::string wow32Key = std::string(kWow32Key) + lowerAscii(exeName);
    const std::string nativeKey = std::string(kNativeKey) + lowerAscii(exeName);
    // Index 0 holds the 32-bit view's value and 1 the native one's; view is the index of the key
    // being read, or -1 inside an unrelated key.
    std::optional<std::string> found[2];
    int view = -1;
    std::string line;
    // The whole file is read even after a native value is found, because the preferred 32-bit key
    // may come later.
    while (std::getline(reg, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.starts_with('[')) {
            std::size_t position = 1;
            // Reading stops at the closing bracket, so whatever follows it on the header line is
            // ignored. Unescaping also turns the doubled backslashes of the file into the single
            // ones of the key constants.
            const auto key = unescape(line, position, ']');
            const std::string name = key ? lowerAscii(toUtf8(*key)) : std::string();
            view = name == wow32Key ? 0 : name == nativeKey ? 1 : -1;
        } else if (view >= 0 && !found[view]) {
            // Lines that are not a usable Path value leave the slot empty, so later lines of the
            // key are still tried; the first usable one stays.
            found[view] = pathValue(line);
        }
    }
    return found[0] ? found[0] : found[1];
}

/// The entry of directory named like name without regard to ASCII case, the
/// exact name first; name itself when there is none.
fs::path entryLike(const fs::path& directory, const std::string& name)
{
    std::error_code error;
    if (fs::exists(directory / name, error))
        return directory / name;
    // The error_code forms do not throw: a directory that cannot be read just ends the search, and
    // the name is used as given.
    for (fs::directory_iterator it(directory, error), end; !error && it != end; it.increment(error)) {
        if (equalIgnoringCase(it->path().filename().string(), name))
            return it->path();
    }
    return directory / name;
}

std::string translate(const fs::path& prefix, const std::string& windowsPath)
{
    // Only paths with a drive letter can be mapped, so a network path such as \\server\share gives
    // an empty result.
    if (windowsPath.size() < 2 || windowsPath[1] != ':')
        return {};
    const char drive = lowerAscii(windowsPath[0]);
    if (drive < 'a' || drive > 'z')
        return {};
    std::error_code error;
    // The braces make a two-character string such as "c:"; parentheses would mean a count and a
    // fill character. canonical follows the link and fails when it is missing, and root then
    // serves as the limit for "..".
    const fs::path root = fs::canonical(prefix / "dosdevices" / std::string{drive, ':'}, error);
    if (error)
        return {};
    fs::path directory = root;
    std::size_t start = 2;
    // With "C:\Games\..\Saves" the components are empty, "Games", ".." and "Saves", so directory
    // goes from root to Games, back to root and on to Saves. The <= lets a bare "C:" make one
    // empty pass and give the root.
    while (start <= windowsPath.size()) {
        std::size_t end = windowsPath.find_first_of("\\/", start);
        if (end == std::string::npos)
            end = windowsPath.size();
        const std::string component = windowsPath.substr(start, end - start);
        if (component == "..") {
            // As on Windows, ".." at the root of a drive stays there.
            if (directory != root)
                directory = directory.parent_path();
        }
        else if (!component.empty() && component != ".")
            directory = entryLike(directory, component);
        // After the last component end is the size of the path, so start passes it and the loop
        // ends.
        start = end + 1;
    }
    return directory.string();
}

} // namespace

std::string wineAppPath(const std::string& prefix, const std::string& exeName)
{
    std::ifstream reg(fs::path(prefix) / "system.reg", std::ios::binary);
    if (!reg)
        return {};
    const auto windowsPath = registryPath(reg, exeName);
    return windowsPath ? translate(prefix, *windowsPath) : std::string();
}

std::string appPath(const std::string& exeName)
{
    const char* prefix = std::getenv("WINEPREFIX");
    // An empty variable counts as unset, here and for HOME; otherwise the prefix would become a
    // path relative to the current directory.
    if (prefix != nullptr && *prefix != '\0')
        return wineAppPath(prefix, exeName);
    const char* home = std::getenv("HOME");
    if (home == nullptr || *home == '\0')
        return {};
    return wineAppPath((fs::path(home) / ".wine").string(), exeName);
}
