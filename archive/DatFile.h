#pragma once

#include "foundation/Handle.h"
#include "foundation/SubFile.h"

#include <cstdint>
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

    std::uint32_t memberCount() const { return std::uint32_t(mEntries.size()); }
    /// Member index in directory order; XAssumption when index is not below memberCount.
    Handle<SubFile> member(std::uint32_t index) const;
    /// The first member whose file name equals name ignoring ASCII letter case
    /// (the lengths must match too); an empty handle when there is none.
    Handle<SubFile> findMember(const std::string& name) const;

private:
    /// A directory entry as read; its window is made when first asked for,
    /// so opening an archive to look at a few members stays cheap.
    struct Entry {
        std::string name;
        /// The name's last component: what findMember compares.
        std::string fileName;
        std::uint32_t offset;
        std::uint32_t size;
    };

    const Handle<SubFile>& window(std::size_t index) const;

    std::string mPath;
    Handle<SubFile::Stream> mStream;
    std::vector<Entry> mEntries;
    /// One per entry, empty until made; the same window every time after.
    mutable std::vector<Handle<SubFile>> mMembers;
};
