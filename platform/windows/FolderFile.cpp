/*
 * Opens files by path and makes sure, through the open handle, that each is a regular file lying
 * directly in the folder its path names. openFolderFile opens without following a link and passes
 * the handle to checkFolderFile, which callers may also use on a handle of their own. That check
 * looks at the handle's type, then its attributes, then its resolved path, and closes the handle
 * before it raises. ntPath stands apart and rewrites a path in the system's NT form.
 */
#include "platform/windows/FolderFile.h"

#include "platform/FileRefusal.h"
#include "platform/windows/WideText.h"

#include <winternl.h>

#include <cwchar>
#include <optional>
#include <system_error>
#include <vector>

namespace {

// The error arrives by value, taken before CloseHandle could change the thread's last error.
[[noreturn]] void failClosing(HANDLE handle, std::error_code error)
{
    CloseHandle(handle);
    throw std::system_error(error);
}

std::error_code lastError()
{
    return std::error_code(int(GetLastError()), std::system_category());
}

std::size_t lastSeparator(const std::string& path)
{
    return path.find_last_of("\\/");
}

std::string folderOf(const std::string& path)
{
    const std::size_t separator = lastSeparator(path);
    // A bare name lies in the current directory.
    if (separator == std::string::npos)
        return ".";
    // "C:\x" lies in "C:\", "\x" in "\".
    if (separator == 0 || (separator == 2 && path[1] == ':'))
        return path.substr(0, separator + 1);
    return path.substr(0, separator);
}

std::wstring nameOf(const std::wstring& path)
{
    const std::size_t separator = path.find_last_of(L"\\/");
    return separator == std::wstring::npos ? path : path.substr(separator + 1);
}

/// The handle's path from the name of its object, "\??\Z:\..." made
/// "\\?\Z:\...": Wine's GetFinalPathNameByHandleW takes no path longer
/// than MAX_PATH and gives ERROR_MORE_DATA whatever the buffer, while the
/// object's name is the same path in its NT form. Empty when it is another.
std::wstring objectPathOf(HANDLE handle)
{
    using QueryObject = NTSTATUS(NTAPI*)(HANDLE, OBJECT_INFORMATION_CLASS, PVOID, ULONG, PULONG);
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    const auto queryObject = ntdll == nullptr ? nullptr
        : reinterpret_cast<QueryObject>(reinterpret_cast<void*>(GetProcAddress(ntdll, "NtQueryObject")));
    if (queryObject == nullptr)
        return {};
    // The query writes a UNICODE_STRING and puts the text it points to in the same buffer, so the
    // result must be copied out before the buffer goes.
    std::vector<unsigned char> buffer(sizeof(UNICODE_STRING) + 65536 * sizeof(wchar_t));
    ULONG length = 0;
    // ObjectNameInformation, which winternl.h does not name.
    if (queryObject(handle, OBJECT_INFORMATION_CLASS(1), buffer.data(), ULONG(buffer.size()), &length) != 0)
        return {};
    const auto* name = reinterpret_cast<const UNICODE_STRING*>(buffer.data());
    // Length counts bytes, not characters.
    const std::wstring path(name->Buffer, name->Length / sizeof(wchar_t));
    if (path.compare(0, 4, L"\\??\\") != 0)
        return {};
    return L"\\\\?\\" + path.substr(4);
}

/// The handle's path as the system resolves it, links and all; empty when it cannot tell.
std::wstring finalPathOf(HANDLE handle)
{
    std::vector<wchar_t> buffer(MAX_PATH);
    // When the buffer is too small the call returns the size needed, with the terminating zero;
    // when it fits, the length without it. A path of 300 characters first gives 301, the buffer
    // grows to 302, and the next call returns 300. The path may change between calls, hence a
    // loop.
    for (;;) {
        const DWORD length = GetFinalPathNameByHandleW(handle, buffer.data(), DWORD(buffer.size()), FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
        if (length == 0)
            return GetLastError() == ERROR_MORE_DATA ? objectPathOf(handle) : std::wstring();
        if (length < buffer.size())
            return std::wstring(buffer.data(), length);
        buffer.resize(std::size_t(length) + 1);
    }
}

// Compares code units without regard to case or to the user's language, as file names are
// compared.
bool sameName(const std::wstring& a, const std::wstring& b)
{
    return CompareStringOrdinal(a.data(), int(a.size()), b.data(), int(b.size()), TRUE) == CSTR_EQUAL;
}

/// Whether handle's final path is path's folder's own, then path's name
/// (or its long form, when path gives a short one). Raises when the
/// folder's final path cannot be found.
bool isInFolder(HANDLE handle, const std::string& path)
{
    const std::wstring file = finalPathOf(handle);
    if (file.empty())
        return false;
    // The folder is opened with its links followed, so a folder that is itself reached through a
    // link still matches the files in it.
    const HANDLE folderHandle = CreateFileW(widePath(folderOf(path)).c_str(), FILE_READ_ATTRIBUTES,
        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    // The file's handle is closed here as well, because callers of checkFolderFile leave it alone
    // after an exception.
    if (folderHandle == INVALID_HANDLE_VALUE)
        failClosing(handle, lastError());
    std::wstring folder = finalPathOf(folderHandle);
    CloseHandle(folderHandle);
    if (folder.empty())
        return false;
    // A drive's root already ends in a separator, and a second one would make every comparison
    // fail.
    if (folder.back() != L'\\')
        folder += L'\\';
    const std::wstring name = nameOf(wideText(path));
    if (sameName(file, folder + name))
        return true;
    // A short name such as LONGNA~1.DAT differs from the resolved one, so its long form is tried.
    // Only the last component is taken from it; the folder part still comes from the folder's
    // handle.
    std::vector<wchar_t> buffer(32768);
    const DWORD length = GetLongPathNameW(widePath(path).c_str(), buffer.data(), DWORD(buffer.size()));
    // Zero means failure, and a length not below the buffer's size means the text did not fit.
    return length > 0 && length < buffer.size() && sameName(file, folder + nameOf(std::wstring(buffer.data(), length)));
}

} // namespace

// A failed open returns INVALID_HANDLE_VALUE and leaves the reason in GetLastError, while a file
// that opens but is refused raises an exception.
HANDLE openFolderFile(const std::string& path, DWORD access, DWORD share, DWORD disposition, DWORD flagsAndAttributes)
{
    // FILE_READ_ATTRIBUTES is added because the check queries the handle, even when the caller
    // asks for no access or only for DELETE. The reparse flag opens a link itself, so that it can
    // be recognized.
    const HANDLE handle = CreateFileW(widePath(path).c_str(), access | FILE_READ_ATTRIBUTES, share, nullptr, disposition,
        flagsAndAttributes | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle != INVALID_HANDLE_VALUE)
        checkFolderFile(handle, path);
    return handle;
}

// On return the handle is still open and the caller's to close; after an exception it is already
// closed and must not be closed again.
void checkFolderFile(HANDLE handle, const std::string& path)
{
    std::optional<FileRefusal> refusal;
    switch (GetFileType(handle)) {
    case FILE_TYPE_DISK:
        break;
    case FILE_TYPE_PIPE:
        refusal = FileRefusal::Fifo;
        break;
    case FILE_TYPE_CHAR:
        refusal = FileRefusal::Device;
        break;
    default:
        refusal = FileRefusal::Other;
        break;
    }
    if (!refusal) {
        FILE_ATTRIBUTE_TAG_INFO tag{};
        if (!GetFileInformationByHandleEx(handle, FileAttributeTagInfo, &tag, sizeof tag))
            failClosing(handle, lastError());
        // A junction is also a directory, so the reparse point is tested first. The path
        // comparison comes last and finds links that show no reparse point.
        if ((tag.FileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0)
            refusal = FileRefusal::ReparsePoint;
        else if ((tag.FileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
            refusal = FileRefusal::Directory;
        else if (!isInFolder(handle, path))
            refusal = FileRefusal::Link;
    }
    if (refusal)
        failClosing(handle, fileRefusal(*refusal));
}

std::wstring ntPath(const std::string& path)
{
    const std::wstring wide = wideText(path);
    if (wide.compare(0, 4, L"\\\\?\\") == 0 || wide.compare(0, 4, L"\\\\.\\") == 0)
        return L"\\??\\" + wide.substr(4);
    const std::wstring full = fullWidePath(wide);
    if (full.compare(0, 4, L"\\\\?\\") == 0 || full.compare(0, 4, L"\\\\.\\") == 0)
        return L"\\??\\" + full.substr(4);
    if (full.compare(0, 2, L"\\\\") == 0)
        return L"\\??\\UNC\\" + full.substr(2);
    return L"\\??\\" + full;
}
