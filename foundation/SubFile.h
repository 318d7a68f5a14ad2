#pragma once

#include "foundation/FileStream.h"
#include "foundation/Handle.h"

#include <cstdint>
#include <string>

/// A bounds-checked, seekable window of bytes over a file stream: a whole file,
/// or one member of a DAT archive. Windows over one archive share its stream
/// and re-position it before every operation, so they may be used interleaved.
class SubFile {
public:
    /// The file that windows share.
    using Stream = FileStream;

    /// Opens a whole file: an existing one for reading and writing, or with
    /// create set a new (or truncated) one. Raises XFileOpen with the path as
    /// given, XFileSeek when its end cannot be found or lies beyond 4 GiB.
    /// A write past the end of a whole file extends it; size keeps the
    /// length measured here.
    SubFile(const std::string& path, bool create);
    /// Opens a whole file with the access given; as above otherwise.
    SubFile(const std::string& path, FileStream::Access access);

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
    /// Moves count bytes forward, as seek would (XFileSeek beyond size).
    void skip(std::uint32_t count);
    /// The window's position: windows read and write the shared stream at
    /// their own positions, so no other window moves it.
    std::uint32_t tell() const;
    /// Raises XFileRead past size, reading nothing and keeping the position.
    void read(std::uint32_t count, void* destination);
    /// Raises the XFileRead a read of count bytes here would raise, reading
    /// nothing: a size taken from the file is refused before memory is
    /// allocated for it.
    void checkReadable(std::uint64_t count) const;
    void write(std::uint32_t count, const void* source);

    std::uint32_t size() const { return mSize; }
    /// The bytes from the position to the end of the window; 0 past its end.
    std::uint32_t remaining() const { return mPosition < mSize ? mSize - mPosition : 0; }
    /// Where the window begins in its stream: a member's offset in its archive, 0 for a whole file.
    std::uint32_t start() const { return mStart; }
    std::string baseName() const { return mBaseName; }
    std::string extension() const { return mExtension; }
    std::string fileName() const { return mFileName; }
    /// Keeps the file open until the hold ends, which closes it: a reader's
    /// many small reads then cost one open.
    [[nodiscard]] FileStream::Hold hold() const { return FileStream::Hold(mStream); }

private:
    /// The shared stream; XNullHandle when there is none.
    FileStream& stream() const { return *mStream; }

    Handle<Stream> mStream;
    std::string mBaseName;
    std::string mExtension;
    std::string mFileName;
    std::uint32_t mStart = 0;
    std::uint32_t mSize = 0;
    std::uint32_t mPosition = 0;
    /// Set for windows over a shared stream, clear for whole files.
    bool mBoundedWrites = false;
};
