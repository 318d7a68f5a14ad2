#pragma once

#include "foundation/Handle.h"
#include "foundation/SubFile.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

/// A track's DAT archive: a count, a directory of 27-byte entries and the
/// members' data. Every member is a SubFile window over the archive's one
/// stream; a span reads many neighbouring members at once, as a pass that
/// copies the archive into a new file does. The directory is never written:
/// in an archive opened for writing, a member is rewritten inside its window
/// only.
class DatFile {
public:
    /// Opens the archive, for reading and writing when writable is set, and
    /// reads and validates the whole directory. Another DatFile may hold the
    /// same archive open at the same time.
    DatFile(const std::string& path, bool writable);
    /// Opens the archive with the access given; as above otherwise. XGeneral
    /// naming the path when it is a FIFO, a device or a socket.
    DatFile(const std::string& path, FileStream::Access access);
    virtual ~DatFile();

    std::uint32_t memberCount() const;
    /// Where the directory ends: the count's 2 bytes, then 27 per entry. A
    /// member that begins before it overlaps the directory.
    std::uint64_t directoryEnd() const;
    /// Member index in directory order; XAssumption when index is not below memberCount.
    Handle<SubFile> member(std::uint32_t index) const;
    /// The first member whose file name equals name ignoring ASCII letter case
    /// (the lengths must match too); an empty handle when there is none.
    Handle<SubFile> findMember(const std::string& name) const;
    /// A window named name over size bytes at start of the archive, on the
    /// members' stream: the bytes of neighbouring members read or written
    /// at once.
    Handle<SubFile> span(const std::string& name, std::uint32_t start, std::uint32_t size) const;
    /// The archive file's length as last seen (when opened, or after a write
    /// through its members).
    std::uint64_t fileSize() const;

    /// Keeps the archive open until the hold ends, which closes it.
    [[nodiscard]] FileStream::Hold hold() const { return FileStream::Hold(mStream); }
    /// Closes the archive unless a hold keeps it open. The directory and the
    /// members stay usable: what reads or writes a member opens the archive
    /// again, and refuses when the file has changed in the meantime.
    void close() const { mStream->close(); }

private:
    const Handle<SubFile>& window(std::size_t index) const;

    std::string mPath;
    Handle<SubFile::Stream> mStream;
    /// The directory as read and checked, 27 bytes per entry: the fields are
    /// decoded when used, so opening an archive to look at a few members
    /// stays cheap.
    std::vector<unsigned char> mDirectory;
    /// The windows made so far, by entry index: the same window every time
    /// after. Only those asked for take memory, as every archive a scan has
    /// seen stays known.
    mutable std::map<std::uint32_t, Handle<SubFile>> mMembers;
};
