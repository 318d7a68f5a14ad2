/*
 * Moves a header between its fields and the window in a single read or write, which leaves the
 * window's position just past the header.
 */
#include "foundation/SectionHeader.h"

#include "foundation/LittleEndian.h"

SectionHeader::SectionHeader(const Handle<SubFile>& file) : mFile(file)
{
    unsigned char bytes[kSize];
    mFile->read(kSize, bytes);
    mId = readU32(bytes);
    mSubtype = readU32(bytes + 4);
    mSize = readU32(bytes + kSizeOffset);
}

SectionHeader::SectionHeader(const Handle<SubFile>& file, std::uint32_t id, std::uint32_t subtype, std::uint32_t size)
    : mFile(file), mId(id), mSubtype(subtype), mSize(size)
{
}

void SectionHeader::write()
{
    unsigned char bytes[kSize];
    // The word offsets must stay those the reading constructor uses.
    writeU32(bytes, mId);
    writeU32(bytes + 4, mSubtype);
    writeU32(bytes + kSizeOffset, mSize);
    mFile->write(kSize, bytes);
}
