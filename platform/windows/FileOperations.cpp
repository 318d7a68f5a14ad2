#include "platform/FileOperations.h"

#include "platform/windows/FolderFile.h"
#include "platform/windows/WideText.h"

#include <cstring>
#include <system_error>
#include <vector>

#include <windows.h>

namespace {

[[noreturn]] void fail(DWORD error)
{
    throw std::system_error(int(error), std::system_category());
}

[[noreturn]] void failWithLastError()
{
    fail(GetLastError());
}

std::string parentOf(const std::string& path)
{
    const std::size_t separator = path.find_last_of("\\/");
    return separator == std::string::npos ? std::string(".") : path.substr(0, separator + 1);
}

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

bool isMissing(DWORD error)
{
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

/// A file of the folder opened to be renamed or deleted, checked first.
HANDLE openToMove(const std::string& path)
{
    const HANDLE handle = openFolderFile(path, DELETE | SYNCHRONIZE, kShareAll, OPEN_EXISTING, FILE_FLAG_WRITE_THROUGH);
    if (handle == INVALID_HANDLE_VALUE)
        failWithLastError();
    return handle;
}

/// Raises unless what stands at path, if anything, is a regular file of its folder.
void checkTarget(const std::string& path)
{
    const HANDLE handle = openFolderFile(path, 0, kShareAll, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL);
    if (handle != INVALID_HANDLE_VALUE)
        CloseHandle(handle);
}

/// Renames the file of handle to path, as MoveFileExW does, through the
/// handle that was checked rather than by its name again; closes handle.
void renameTo(HANDLE handle, const std::string& path, bool replace)
{
    const std::wstring name = ntPath(path);
    std::vector<unsigned char> buffer(sizeof(FILE_RENAME_INFO) + name.size() * sizeof(wchar_t));
    auto* info = reinterpret_cast<FILE_RENAME_INFO*>(buffer.data());
    info->ReplaceIfExists = replace ? TRUE : FALSE;
    info->RootDirectory = nullptr;
    info->FileNameLength = DWORD(name.size() * sizeof(wchar_t));
    std::memcpy(info->FileName, name.data(), name.size() * sizeof(wchar_t));
    const bool renamed = SetFileInformationByHandle(handle, FileRenameInfo, info, DWORD(buffer.size()));
    const DWORD error = GetLastError();
    CloseHandle(handle);
    if (!renamed)
        fail(error);
}

} // namespace

FileOperations::File FileOperations::create(const std::string& path, const std::string& model)
{
    DWORD attributes = model.empty() ? INVALID_FILE_ATTRIBUTES : GetFileAttributesW(widePath(model).c_str());
    // The new file takes the original's attributes; a read-only original was refused before.
    attributes = attributes == INVALID_FILE_ATTRIBUTES
        ? FILE_ATTRIBUTE_NORMAL
        : attributes & (FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED);
    if (attributes == 0)
        attributes = FILE_ATTRIBUTE_NORMAL;
    // A new file is made only where nothing at all stands, never through a link.
    const HANDLE handle = openFolderFile(path, GENERIC_WRITE, 0, CREATE_NEW, attributes);
    if (handle == INVALID_HANDLE_VALUE)
        failWithLastError();
    return File(handle);
}

void FileOperations::write(File file, const void* bytes, std::size_t count)
{
    const char* next = static_cast<const char*>(bytes);
    while (count > 0) {
        const DWORD chunk = count > 0x40000000 ? DWORD(0x40000000) : DWORD(count);
        DWORD written = 0;
        if (!WriteFile(HANDLE(file), next, chunk, &written, nullptr))
            failWithLastError();
        if (written == 0)
            fail(ERROR_DISK_FULL);
        next += written;
        count -= written;
    }
}

void FileOperations::flush(File file)
{
    if (!FlushFileBuffers(HANDLE(file)))
        failWithLastError();
}

void FileOperations::startWriteback(File) noexcept {}

void FileOperations::close(File file) noexcept
{
    CloseHandle(HANDLE(file));
}

void FileOperations::replace(const std::string& from, const std::string& to)
{
    // Both files are checked by their handles: nothing outside the folder is
    // renamed over or moved in.
    checkTarget(to);
    renameTo(openToMove(from), to, true);
}

void FileOperations::rename(const std::string& from, const std::string& to)
{
    // A rename here reaches the disk as replace's does: there is no folder to
    // flush. The system's replace itself, not one a test installed over it.
    FileOperations::replace(from, to);
}

void FileOperations::remove(const std::string& path)
{
    // Deleted through the handle that was checked: a name is never opened
    // to be deleted before it is known to be the folder's own file.
    const HANDLE handle = CreateFileW(widePath(path).c_str(), DELETE | FILE_READ_ATTRIBUTES, kShareAll, nullptr, OPEN_EXISTING,
        FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        if (isMissing(error))
            return;
        fail(error);
    }
    checkFolderFile(handle, path);
    FILE_DISPOSITION_INFO disposition{};
    disposition.DeleteFile = TRUE;
    const bool deleted = SetFileInformationByHandle(handle, FileDispositionInfo, &disposition, sizeof disposition);
    const DWORD error = GetLastError();
    CloseHandle(handle);
    if (!deleted)
        fail(error);
}

void FileOperations::keepBackup(const std::string& path, const std::string& backup)
{
    // The original moves to its backup name, as ReplaceFile's backup does; the
    // commit record puts the new file in its place even after a crash.
    checkTarget(backup);
    renameTo(openToMove(path), backup, false);
}

void FileOperations::checkReplaceable(const std::string& path)
{
    const DWORD attributes = GetFileAttributesW(widePath(path).c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0)
        fail(ERROR_ACCESS_DENIED);
    // What the replace will ask of the file: its deletion, while this program's
    // own readers share it every way; a program that holds it without sharing
    // its deletion (a running game, a virus scanner) refuses that now.
    const HANDLE handle = openFolderFile(path, DELETE, kShareAll, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        if (isMissing(error))
            return;
        fail(error);
    }
    CloseHandle(handle);
}

void FileOperations::checkSpace(const std::string& directory, std::uint64_t count)
{
    ULARGE_INTEGER available;
    if (!GetDiskFreeSpaceExW(widePath(parentOf(directory + "\\")).c_str(), &available, nullptr, nullptr))
        return;
    if (available.QuadPart < count)
        fail(ERROR_DISK_FULL);
}

void FileOperations::checkReadable(const std::string& path)
{
    const HANDLE handle = CreateFileW(widePath(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        failWithLastError();
    CloseHandle(handle);
}
