#pragma once

#include "foundation/Handle.h"
#include "foundation/SubFile.h"

#include <cstdint>

/// The 12-byte header {id, subtype, size} that opens most game files and
/// their sections: three little-endian 32-bit words.
class SectionHeader {
public:
    /// Bytes a header takes in the file.
    static constexpr std::uint32_t kSize = 12;
    /// Where the size word lies within the header.
    static constexpr std::uint32_t kSizeOffset = 8;

    /// Reads 12 bytes at the window's position.
    explicit SectionHeader(const Handle<SubFile>& file);
    /// A header to be written; reads nothing.
    SectionHeader(const Handle<SubFile>& file, std::uint32_t id, std::uint32_t subtype, std::uint32_t size);

    std::uint32_t id() const { return mId; }
    std::uint32_t subtype() const { return mSubtype; }
    std::uint32_t size() const { return mSize; }

    /// Writes the three words at the window's position.
    void write();

private:
    Handle<SubFile> mFile;
    std::uint32_t mId = 0;
    std::uint32_t mSubtype = 0;
    std::uint32_t mSize = 0;
};
