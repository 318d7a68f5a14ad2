#include "platform/FileOperations.h"

#include "platform/windows/WideText.h"

#include <system_error>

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

} // namespace

FileOperations::File FileOperations::create(const std::string& path, const std::string& model)
{
    DWORD attributes = GetFileAttributesW(widePath(model).c_str());
    // The new file takes the original's attributes; a read-only original was refused before.
    attributes = attributes == INVALID_FILE_ATTRIBUTES
        ? FILE_ATTRIBUTE_NORMAL
        : attributes & (FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED);
    if (attributes == 0)
        attributes = FILE_ATTRIBUTE_NORMAL;
    const HANDLE handle = CreateFileW(widePath(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, attributes, nullptr);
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

void FileOperations::close(File file) noexcept
{
    CloseHandle(HANDLE(file));
}

void FileOperations::replace(const std::string& from, const std::string& to)
{
    if (!MoveFileExW(widePath(from).c_str(), widePath(to).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        failWithLastError();
}

void FileOperations::remove(const std::string& path)
{
    if (!DeleteFileW(widePath(path).c_str())) {
        const DWORD error = GetLastError();
        if (error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND)
            fail(error);
    }
}

void FileOperations::keepBackup(const std::string& path, const std::string& backup)
{
    // The original moves to its backup name, as ReplaceFile's backup does; the
    // commit record puts the new file in its place even after a crash.
    if (!MoveFileExW(widePath(path).c_str(), widePath(backup).c_str(), MOVEFILE_WRITE_THROUGH))
        failWithLastError();
}

void FileOperations::checkReplaceable(const std::string& path)
{
    const DWORD attributes = GetFileAttributesW(widePath(path).c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0)
        fail(ERROR_ACCESS_DENIED);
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
