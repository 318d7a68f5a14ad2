#pragma once

#include "platform/FileIdentity.h"
#include "platform/FileKind.h"

#include <cstddef>
#include <cstdint>
#include <string>

/// One open regular file of the system, read and written at given offsets.
/// Opening never waits and never reads anything but a regular file: a FIFO,
/// a device or a socket under the path is left unread and reported by kind().
class SystemFile {
public:
    enum class Mode { Read, ReadWrite, Create };

    SystemFile() = default;
    /// Opens path: an existing file for reading, or for reading and writing;
    /// with Create a new or truncated one. isOpen() tells whether it worked.
    SystemFile(const std::string& path, Mode mode);
    ~SystemFile();
    SystemFile(SystemFile&& other) noexcept;
    SystemFile& operator=(SystemFile&& other) noexcept;
    SystemFile(const SystemFile&) = delete;
    SystemFile& operator=(const SystemFile&) = delete;

    bool isOpen() const;
    /// Regular when open; otherwise what the path named (Missing when it
    /// could not be opened for any other reason, such as permission).
    FileKind kind() const { return mKind; }
    /// The file's identity as the open found it.
    const FileIdentity& openedAs() const { return mOpenedAs; }
    /// The open file's identity now; false when the system cannot tell. On
    /// Windows the volume is not asked for and stays 0: an identity of an
    /// open file is compared with another open of the same path.
    bool identity(FileIdentity& identity) const;
    /// Reads up to count bytes at offset; the number read (fewer at the end
    /// of the file, found by a read that brings fewer than asked), or -1
    /// when the system fails.
    std::int64_t read(std::uint64_t offset, void* destination, std::size_t count) const;
    /// Writes all count bytes at offset; false when the system fails.
    bool write(std::uint64_t offset, const void* source, std::size_t count) const;
    void close();

private:
    /// A descriptor on POSIX, a handle on Windows; -1 when closed.
    std::intptr_t mHandle = -1;
    FileKind mKind = FileKind::Missing;
    FileIdentity mOpenedAs;
};
