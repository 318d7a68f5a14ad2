/*
 * Tells what stands at a path, reads small files whole and gives files an identity that can be
 * compared. entryKind and readEntry both go through openEntry, which returns an open handle only
 * for a regular file that really lies in the folder its path names, and otherwise reports the
 * kind. A missing entry is an ordinary answer there, while other system errors are raised as
 * std::system_error. identityOf opens the path by itself, follows links and raises for a missing
 * file too.
 */
#include "platform/FileOperations.h"

#include "platform/windows/WideText.h"

#include <cwctype>
#include <system_error>
#include <vector>

#include <windows.h>

namespace {

[[noreturn]] void fail(DWORD error)
{
    throw std::system_error(int(error), std::system_category());
}

// A name the system cannot accept counts as missing as well, since no entry can bear it.
bool isMissing(DWORD error)
{
    return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND || error == ERROR_INVALID_NAME;
}

/// Closes a handle when it goes.
class HandleCloser {
public:
    explicit HandleCloser(HANDLE handle) : mHandle(handle) {}
    ~HandleCloser()
    {
        if (mHandle != INVALID_HANDLE_VALUE)
            CloseHandle(mHandle);
    }
    // A copy would close the same handle a second time.
    HandleCloser(const HandleCloser&) = delete;
    HandleCloser& operator=(const HandleCloser&) = delete;

private:
    HANDLE mHandle;
};

/// The path of an open handle from its volume's root, as the system resolved
/// it (a link followed), with the volume's serial number in front; empty when
/// it cannot tell. GetFinalPathNameByHandleW would do, but Wine gives no
/// final path longer than 260 characters.
std::wstring finalPath(HANDLE handle)
{
    BY_HANDLE_FILE_INFORMATION information;
    if (!GetFileInformationByHandle(handle, &information))
        return std::wstring();
    // The name follows the structure's fixed part in the same block, so the buffer holds both. A
    // name that does not fit makes the query fail and the result empty.
    std::vector<char> buffer(sizeof(FILE_NAME_INFO) + 32768 * sizeof(wchar_t));
    FILE_NAME_INFO* const name = reinterpret_cast<FILE_NAME_INFO*>(buffer.data());
    if (!GetFileInformationByHandleEx(handle, FileNameInfo, name, DWORD(buffer.size())))
        return std::wstring();
    // FileNameLength counts bytes, and the name has no terminating zero to rely on. The serial
    // number keeps equal paths on two volumes apart, as the name itself carries no drive.
    return std::to_wstring(information.dwVolumeSerialNumber) + L":"
        + std::wstring(name->FileName, name->FileNameLength / sizeof(wchar_t));
}

// Both sides of the comparison in liesInItsFolder pass through here, so they may differ in letter
// case and still match.
std::wstring folded(std::wstring text)
{
    for (wchar_t& c : text)
        c = wchar_t(std::towlower(c));
    return text;
}

/// The folder of path, as given.
std::string parentOf(const std::string& path)
{
    const std::size_t separator = path.find_last_of("\\/");
    return separator == std::string::npos ? std::string(".") : path.substr(0, separator);
}

/// Whether the open file's final path is a name in the final path of the
/// folder its path names: a link (a Unix one under Wine shows no reparse
/// point) resolves elsewhere.
bool liesInItsFolder(HANDLE file, const std::string& path)
{
    // CreateFileW opens a folder only with FILE_FLAG_BACKUP_SEMANTICS. Links are followed here, so
    // a folder reached through a link resolves to the same place as the files in it.
    const HANDLE folder = CreateFileW(widePath(parentOf(path)).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
        nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (folder == INVALID_HANDLE_VALUE)
        return false;
    const HandleCloser closeFolder(folder);
    const std::wstring filePath = folded(finalPath(file));
    std::wstring folderPath = folded(finalPath(folder));
    if (filePath.empty() || folderPath.empty())
        return false;
    // The separator keeps a folder \saves from matching a file in \saves2. A volume's root already
    // ends in one.
    if (folderPath.back() != L'\\')
        folderPath += L'\\';
    // What remains after the folder must be one plain name: for \saves\, the file \saves\a.dat
    // passes and \saves\sub\a.dat does not.
    return filePath.size() > folderPath.size() && filePath.compare(0, folderPath.size(), folderPath) == 0
        && filePath.find(L'\\', folderPath.size()) == std::wstring::npos;
}

/// Opens path for reading without following a reparse point, or gives what it is instead.
HANDLE openEntry(const std::string& path, FileKind& kind)
{
    // Stands for both returns below that find nothing. The caller owns the returned handle, which
    // is valid only when kind ends as Regular.
    kind = FileKind::Missing;
    const DWORD attributes = GetFileAttributesW(widePath(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = GetLastError();
        if (isMissing(error))
            return INVALID_HANDLE_VALUE;
        fail(error);
    }
    // Tested before the directory attribute, because a junction carries both and must count as a
    // link.
    if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
        kind = FileKind::Link;
        return INVALID_HANDLE_VALUE;
    }
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        kind = FileKind::Directory;
        return INVALID_HANDLE_VALUE;
    }
    // The entry may have changed since its attributes were read: the flag keeps a link put there
    // meanwhile from being followed, and a file deleted meanwhile is still reported as missing.
    const HANDLE handle = CreateFileW(widePath(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
        nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        if (isMissing(error))
            return INVALID_HANDLE_VALUE;
        fail(error);
    }
    if (GetFileType(handle) != FILE_TYPE_DISK) {
        CloseHandle(handle);
        kind = FileKind::Device;
        return INVALID_HANDLE_VALUE;
    }
    // Catches links that show no reparse point. A file whose real place cannot be determined is
    // reported as a link too.
    if (!liesInItsFolder(handle, path)) {
        CloseHandle(handle);
        kind = FileKind::Link;
        return INVALID_HANDLE_VALUE;
    }
    kind = FileKind::Regular;
    return handle;
}

} // namespace

void FileOperations::flushDirectory(const std::string&)
{
    // Windows flushes no folder handle; its renames are made with MOVEFILE_WRITE_THROUGH.
}

// CreateHardLinkW takes the new name first and the existing file second, the reverse of the order
// here. It fails when name already exists.
void FileOperations::hardLink(const std::string& path, const std::string& name)
{
    if (!CreateHardLinkW(widePath(name).c_str(), widePath(path).c_str(), nullptr))
        fail(GetLastError());
}

// The file is really opened for reading, so one that another program holds without sharing raises
// an error instead of giving a kind.
FileKind FileOperations::entryKind(const std::string& path)
{
    FileKind kind;
    const HANDLE handle = openEntry(path, kind);
    if (handle != INVALID_HANDLE_VALUE)
        CloseHandle(handle);
    return kind;
}

std::string FileOperations::linkTarget(const std::string&)
{
    return std::string();
}

FileKind FileOperations::readEntry(const std::string& path, std::string& bytes, std::size_t limit)
{
    // Cleared first, so that bytes is empty whenever the result is not Regular.
    bytes.clear();
    FileKind kind;
    const HANDLE handle = openEntry(path, kind);
    if (handle == INVALID_HANDLE_VALUE)
        return kind;
    const HandleCloser closer(handle);
    LARGE_INTEGER size;
    if (!GetFileSizeEx(handle, &size))
        fail(GetLastError());
    // Checked before the buffer is made, so an oversized file costs no memory. A file of exactly
    // limit bytes is accepted.
    if (std::uint64_t(size.QuadPart) > limit)
        fail(ERROR_FILE_TOO_LARGE);
    bytes.resize(std::size_t(size.QuadPart));
    std::size_t done = 0;
    // One ReadFile may deliver less than was asked, so reading goes on until the buffer is full.
    while (done < bytes.size()) {
        DWORD count = 0;
        if (!ReadFile(handle, bytes.data() + done, DWORD(bytes.size() - done), &count, nullptr))
            fail(GetLastError());
        // No bytes means the end was reached early because the file shrank after its size was
        // taken; the buffer is then cut to what was read.
        if (count == 0)
            break;
        done += count;
    }
    bytes.resize(done);
    return FileKind::Regular;
}

FileIdentity FileOperations::identityOf(const std::string& path)
{
    // Reading attributes is all that is asked, and the backup flag lets folders be opened as well.
    const HANDLE handle = CreateFileW(widePath(path).c_str(), FILE_READ_ATTRIBUTES,
        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        fail(GetLastError());
    const HandleCloser closer(handle);
    FILE_BASIC_INFO basic;
    BY_HANDLE_FILE_INFORMATION information;
    // Two queries are needed: the first gives volume, index and size, and only the second has the
    // change time.
    if (!GetFileInformationByHandle(handle, &information)
        || !GetFileInformationByHandleEx(handle, FileBasicInfo, &basic, sizeof basic))
        fail(GetLastError());
    FileIdentity identity;
    identity.volume = information.dwVolumeSerialNumber;
    // The index is unique only within its volume, so the two belong together. The high half is
    // widened before the shift, as a 32-bit value cannot be shifted by 32: high 1 and low 2 give
    // 0x100000002.
    identity.file = (std::uint64_t(information.nFileIndexHigh) << 32) | information.nFileIndexLow;
    identity.size = (std::uint64_t(information.nFileSizeHigh) << 32) | information.nFileSizeLow;
    identity.modified = basic.LastWriteTime.QuadPart;
    identity.changed = basic.ChangeTime.QuadPart;
    return identity;
}
