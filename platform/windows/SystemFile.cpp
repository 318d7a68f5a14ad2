#include "platform/SystemFile.h"

#include "platform/windows/WideText.h"

#include <windows.h>
#include <winternl.h>

#include <cstring>
#include <utility>

namespace {

HANDLE handleOf(std::intptr_t value)
{
    return reinterpret_cast<HANDLE>(value);
}

constexpr std::intptr_t kClosed = -1;

/// FILE_INTERNAL_INFORMATION, which winternl.h names but does not define.
struct InternalInformation {
    LARGE_INTEGER indexNumber;
};

/// The file system's 64-bit number for the open file (FileInternalInformation);
/// false when the system does not tell one.
bool fileIndex(HANDLE handle, std::uint64_t& index)
{
    using QueryInformationFile = NTSTATUS(NTAPI*)(HANDLE, PIO_STATUS_BLOCK, PVOID, ULONG, FILE_INFORMATION_CLASS);
    static const QueryInformationFile query = [] {
        const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
        return ntdll == nullptr ? nullptr
            : reinterpret_cast<QueryInformationFile>(reinterpret_cast<void*>(GetProcAddress(ntdll, "NtQueryInformationFile")));
    }();
    IO_STATUS_BLOCK status;
    InternalInformation information;
    if (query == nullptr || query(handle, &status, &information, sizeof information, FileInternalInformation) != 0)
        return false;
    index = std::uint64_t(information.indexNumber.QuadPart);
    // A file system of 128-bit numbers (ReFS) says so when one does not fit.
    return index != 0 && index != ~std::uint64_t(0);
}

} // namespace

SystemFile::SystemFile(const std::string& path, Mode mode)
{
    const DWORD access = mode == Mode::Read ? GENERIC_READ : GENERIC_READ | GENERIC_WRITE;
    const DWORD disposition = mode == Mode::Create ? CREATE_ALWAYS : OPEN_EXISTING;
    // Shared every way: the file stays free to be opened again, renamed or
    // deleted while it is open here, as a player's Explorer expects.
    const HANDLE handle = CreateFileW(widePath(path).c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD attributes = GetFileAttributesW(widePath(path).c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
            mKind = FileKind::Directory;
        return;
    }
    // A device name (CON, NUL, COM1) or a pipe opens too: only disk files are read.
    switch (GetFileType(handle)) {
    case FILE_TYPE_DISK:
        mKind = FileKind::Regular;
        break;
    case FILE_TYPE_PIPE:
        mKind = FileKind::Fifo;
        break;
    case FILE_TYPE_CHAR:
        mKind = FileKind::Device;
        break;
    default:
        mKind = FileKind::Other;
        break;
    }
    if (mKind != FileKind::Regular) {
        CloseHandle(handle);
        return;
    }
    mHandle = reinterpret_cast<std::intptr_t>(handle);
    if (!identity(mOpenedAs))
        close();
}

SystemFile::~SystemFile()
{
    close();
}

SystemFile::SystemFile(SystemFile&& other) noexcept
    : mHandle(std::exchange(other.mHandle, kClosed)), mKind(std::exchange(other.mKind, FileKind::Missing)),
      mOpenedAs(other.mOpenedAs)
{
}

SystemFile& SystemFile::operator=(SystemFile&& other) noexcept
{
    if (this != &other) {
        close();
        mHandle = std::exchange(other.mHandle, kClosed);
        mKind = std::exchange(other.mKind, FileKind::Missing);
        mOpenedAs = other.mOpenedAs;
    }
    return *this;
}

bool SystemFile::isOpen() const
{
    return mHandle != kClosed;
}

bool SystemFile::identity(FileIdentity& identity) const
{
    if (!isOpen())
        return false;
    // The file's own information classes, each answered from the open file.
    // Not the volume's serial number, which GetFileInformationByHandle and
    // FileIdInfo carry: Wine asks its mount manager, another process, for it
    // at every open, which cost a scan more than the rest of a track. An
    // open's identity is compared only with another open of the same path,
    // so the volume stays 0.
    const HANDLE handle = handleOf(mHandle);
    FILE_STANDARD_INFO standard;
    FILE_BASIC_INFO basic;
    if (!GetFileInformationByHandleEx(handle, FileStandardInfo, &standard, sizeof standard)
        || !GetFileInformationByHandleEx(handle, FileBasicInfo, &basic, sizeof basic))
        return false;
    std::uint64_t index = 0;
    if (!fileIndex(handle, index)) {
        FILE_ID_INFO id;
        if (!GetFileInformationByHandleEx(handle, FileIdInfo, &id, sizeof id))
            return false;
        std::uint64_t low = 0;
        std::uint64_t high = 0;
        static_assert(sizeof id.FileId.Identifier == 2 * sizeof low);
        std::memcpy(&low, id.FileId.Identifier, sizeof low);
        std::memcpy(&high, id.FileId.Identifier + sizeof low, sizeof high);
        index = low ^ high;
    }
    identity.volume = 0;
    identity.file = index;
    identity.size = std::uint64_t(standard.EndOfFile.QuadPart);
    identity.modified = basic.LastWriteTime.QuadPart;
    return true;
}

std::int64_t SystemFile::read(std::uint64_t offset, void* destination, std::size_t count) const
{
    char* to = static_cast<char*>(destination);
    std::size_t done = 0;
    while (done < count) {
        const std::size_t chunk = count - done > 0x40000000u ? 0x40000000u : count - done;
        OVERLAPPED at{};
        at.Offset = DWORD(offset + done);
        at.OffsetHigh = DWORD((offset + done) >> 32);
        DWORD got = 0;
        if (!ReadFile(handleOf(mHandle), to + done, DWORD(chunk), &got, &at))
            return GetLastError() == ERROR_HANDLE_EOF ? std::int64_t(done) : -1;
        done += got;
        // A disk file reads short only at its end.
        if (got == 0 || got < chunk)
            break;
    }
    return std::int64_t(done);
}

bool SystemFile::write(std::uint64_t offset, const void* source, std::size_t count) const
{
    const char* from = static_cast<const char*>(source);
    std::size_t done = 0;
    while (done < count) {
        const std::size_t chunk = count - done > 0x40000000u ? 0x40000000u : count - done;
        OVERLAPPED at{};
        at.Offset = DWORD(offset + done);
        at.OffsetHigh = DWORD((offset + done) >> 32);
        DWORD put = 0;
        if (!WriteFile(handleOf(mHandle), from + done, DWORD(chunk), &put, &at) || put == 0)
            return false;
        done += put;
    }
    return true;
}

void SystemFile::close()
{
    if (mHandle != kClosed)
        CloseHandle(handleOf(std::exchange(mHandle, kClosed)));
}
