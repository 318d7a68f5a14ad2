#pragma once

#include "foundation/Handle.h"

#include <cstdint>
#include <fstream>
#include <string>

/// A bounds-checked, seekable window of bytes over a file stream: a whole file,
/// or one member of a DAT archive. Windows over one archive share its stream
/// and re-position it before every operation, so they may be used interleaved.
class SubFile {
public:
    /// The file stream that windows share. It remembers where the last
    /// operation of a window left it, so windows need not ask the system
    /// before every read; anything else that moves it must forget that.
    class Stream : public std::fstream {
    public:
        using std::fstream::fstream;

        /// The stream's position as the last window operation left it; -1
        /// when not known (nothing done through a window yet, or a failure).
        std::streamoff knownPosition = -1;

        /// The file's length, found by seeking to its end, so the position
        /// is no longer known; -1 when the end cannot be found.
        std::streamoff length();
    };

    /// Opens a whole file: an existing one for reading and writing, or with
    /// create set a new (or truncated) one. Raises XFileOpen with the path as
    /// given, XFileSeek when its end cannot be found or lies beyond 4 GiB.
    /// A write past the end of a whole file extends it; size keeps the
    /// length measured here.
    SubFile(const std::string& path, bool create);

    /// Opens a whole existing file for reading only, so reading never needs
    /// write permission; a write raises XFileWrite. Errors as the constructor's.
    static Handle<SubFile> openForReading(const std::string& path);

    /// A window of size bytes at start of a shared, already open stream.
    /// Writes stay inside the window: one that would pass its end raises
    /// XFileWrite and writes nothing, so a member never overwrites its
    /// neighbour.
    SubFile(const Handle<Stream>& stream, const std::string& name, std::uint32_t start, std::uint32_t size);

    virtual ~SubFile();

    /// Raises XFileSeek beyond size; seeking to exactly size is allowed.
    void seek(std::uint32_t position);
    /// Moves count bytes forward, as seek would (XFileSeek beyond size), but
    /// passes over bytes the stream already holds in its buffer in memory: a
    /// seek empties the buffer, so a walk that skips small blocks between
    /// headers would otherwise cost two calls into the system per block.
    void skip(std::uint32_t count);
    /// The shared stream's position minus start: equal to position() right
    /// after an operation on this window, before another window moves the stream.
    std::uint32_t tell();
    /// Raises XFileRead past size, reading nothing and keeping the position.
    void read(std::uint32_t count, void* destination);
    /// Raises the XFileRead a read of count bytes here would raise, reading
    /// nothing: a size taken from the file is refused before memory is
    /// allocated for it.
    void checkReadable(std::uint64_t count) const;
    void write(std::uint32_t count, const void* source);

    /// This window's own position, whatever other windows did to the stream.
    std::uint32_t position() const { return mPosition; }
    std::uint32_t size() const { return mSize; }
    /// The bytes from the position to the end of the window; 0 past its end.
    std::uint32_t remaining() const { return mPosition < mSize ? mSize - mPosition : 0; }
    /// Where the window begins in its stream: a member's offset in its archive, 0 for a whole file.
    std::uint32_t start() const { return mStart; }
    std::string baseName() const { return mBaseName; }
    std::string extension() const { return mExtension; }
    std::string fileName() const { return mFileName; }

private:
    /// Positions the shared stream at position of this window.
    void seekStream(std::uint32_t position, bool forWrite);

    Handle<Stream> mStream;
    std::string mBaseName;
    std::string mExtension;
    std::string mFileName;
    std::uint32_t mStart = 0;
    std::uint32_t mSize = 0;
    std::uint32_t mPosition = 0;
    /// Set for windows over a shared stream, clear for whole files.
    bool mBoundedWrites = false;
    /// Set for files opened for reading only.
    bool mReadOnly = false;
};
