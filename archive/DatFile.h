#pragma once

#include "foundation/Handle.h"
#include "foundation/SubFile.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

/// A track's DAT archive: a count, a directory of 27-byte entries and the
/// members' data. Every member is a SubFile window over the archive's one
/// stream, read and rewritten in place; the directory itself is never written.
class DatFile {
public:
    /// Opens the archive, for reading and writing when writable is set, and
    /// reads and validates the whole directory. Another DatFile may hold the
    /// same archive open at the same time.
    DatFile(const std::string& path, bool writable);
    virtual ~DatFile();

    std::uint32_t memberCount() const;
    /// Member index in directory order; XAssumption when index is not below memberCount.
    Handle<SubFile> member(std::uint32_t index) const;
    /// The first member whose file name equals name ignoring ASCII letter case
    /// (the lengths must match too); an empty handle when there is none.
    Handle<SubFile> findMember(const std::string& name) const;
    /// A window named name over size bytes at start of the archive, on the
    /// members' stream: the bytes of neighbouring members read or written
    /// at once.
    Handle<SubFile> span(const std::string& name, std::uint32_t start, std::uint32_t size) const;
    /// The archive file's length now; XFileSeek when it cannot be measured.
    std::uint64_t fileSize() const;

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
    /// seen stays open.
    mutable std::map<std::uint32_t, Handle<SubFile>> mMembers;
};
