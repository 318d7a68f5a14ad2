#pragma once

#include "foundation/Handle.h"
#include "platform/FileIdentity.h"
#include "platform/SystemFile.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

/// A file that SubFile windows read and write at absolute offsets. It holds
/// the file open only while it is opened, held or in use: closed, it keeps
/// what it knows of the file and opens it again for the next read or write,
/// refusing when the file has gone or changed since (another file under the
/// name, another length or modification time), so nothing read through it
/// ever comes from another version of the file than the one first opened.
class FileStream {
public:
    enum class Access {
        /// Reading only; every write fails.
        Read,
        ReadWrite,
        /// A new file, or an existing one truncated, for reading and writing.
        Create,
    };

    /// Keeps the stream's file open from the first operation that needs it
    /// until the last Hold on the stream ends, which closes it. A hold of no
    /// stream does nothing.
    class Hold {
    public:
        explicit Hold(const Handle<FileStream>& stream);
        ~Hold();
        Hold(Hold&& other) noexcept;
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;
        Hold& operator=(Hold&&) = delete;

    private:
        Handle<FileStream> mStream;
    };

    /// Opens the file now, the path as written first, else as ResolvePath.h
    /// spells it. XFileOpen with the path as given when it cannot be opened;
    /// XGeneral naming it when it is a FIFO, a device or a socket. The file
    /// stays open until close() or the end of a Hold.
    FileStream(const std::string& path, Access access);
    virtual ~FileStream();
    FileStream(const FileStream&) = delete;
    FileStream& operator=(const FileStream&) = delete;

    /// Reads count bytes at offset; false when the file ends before them or
    /// the system fails. Reopens a closed stream first (XFileOpen when the
    /// file has gone, XGeneral when it has changed) and, unless held,
    /// closes it again after.
    bool read(std::uint64_t offset, std::size_t count, void* destination);
    /// Writes count bytes at offset, reaching the file at once (another
    /// stream on it sees them); false when the system fails or the stream
    /// is for reading only. Reopens as read does.
    bool write(std::uint64_t offset, std::size_t count, const void* source);
    /// Bytes that a read at offset would take from memory, without a call
    /// into the system: 0 unless offset lies in what the last fill brought.
    std::size_t buffered(std::uint64_t offset) const;
    /// The file's length as last seen: when opened, or after a write.
    std::uint64_t length() const { return mIdentity.size; }

    /// Closes the file now, unless a Hold keeps it open; the next operation
    /// opens it again. What was read stays valid.
    void close();
    bool isOpen() const { return mFile.isOpen(); }
    /// The path as given to the constructor.
    const std::string& path() const { return mPath; }

private:
    /// Opens the file again when it is closed, or for writing when a write
    /// needs it; XFileOpen or XGeneral as read says. False when the file is
    /// there but cannot be written.
    bool reopen(bool forWrite);
    /// Closes the file after an operation unless it is held.
    void endOperation();
    /// Refuses what the system found that is no regular file.
    void refuseKind(const SystemFile& file) const;

    std::string mPath;
    /// The spelling under which the file was opened, used to reopen it.
    std::string mOpenedPath;
    Access mAccess;
    bool mWritable = false;
    SystemFile mFile;
    FileIdentity mIdentity;
    int mHolds = 0;
    /// Set from the constructor until close(): the opener keeps it open.
    bool mOpenUntilClosed = false;
    /// Bytes read ahead of small reads; allocated while the file is open only,
    /// so that a closed stream costs no more than its fields.
    std::unique_ptr<unsigned char[]> mBuffer;
    std::uint64_t mBufferStart = 0;
    std::size_t mBufferLength = 0;
};
