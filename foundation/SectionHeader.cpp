#include "foundation/SectionHeader.h"

#include "foundation/LittleEndian.h"

namespace {
constexpr std::uint32_t kHeaderSize = 12;
}

SectionHeader::SectionHeader(const Handle<SubFile>& file) : mFile(file)
{
    unsigned char bytes[kHeaderSize];
    mFile->read(kHeaderSize, bytes);
    mId = readU32(bytes);
    mSubtype = readU32(bytes + 4);
    mSize = readU32(bytes + 8);
}

SectionHeader::SectionHeader(const Handle<SubFile>& file, std::uint32_t id, std::uint32_t subtype, std::uint32_t size)
    : mFile(file), mId(id), mSubtype(subtype), mSize(size)
{
}

void SectionHeader::write()
{
    unsigned char bytes[kHeaderSize];
    writeU32(bytes, mId);
    writeU32(bytes + 4, mSubtype);
    writeU32(bytes + 8, mSize);
    mFile->write(kHeaderSize, bytes);
}
