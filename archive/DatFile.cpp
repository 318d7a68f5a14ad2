#include "archive/DatFile.h"

#include "foundation/LittleEndian.h"
#include "foundation/XAssumption.h"
#include "foundation/XFileOpen.h"
#include "foundation/XFileRead.h"
#include "platform/NameCase.h"
#include "platform/ResolvePath.h"

#include <cstring>

namespace {

constexpr std::uint16_t kMemberType = 5;
constexpr std::size_t kCountSize = 2;
constexpr std::size_t kEntrySize = 27;
constexpr std::size_t kNameSize = 13;

constexpr const char* kTypeNot5 = "DAT file subfile type not 5";
constexpr const char* kSizeMismatch = "DAT file subfile size mismatch";
constexpr const char* kIndexOutOfRange = "DAT file member index out of range";

/// The name field up to its NUL; a field without a NUL is a name of all 13 bytes.
std::string entryName(const unsigned char* field)
{
    const void* nul = std::memchr(field, 0, kNameSize);
    const std::size_t length = nul != nullptr ? std::size_t(static_cast<const unsigned char*>(nul) - field) : kNameSize;
    return std::string(reinterpret_cast<const char*>(field), length);
}

} // namespace

DatFile::DatFile(const std::string& path, bool writable) : mPath(path)
{
    std::ios::openmode mode = std::ios::in | std::ios::binary;
    if (writable)
        mode |= std::ios::out;
    // Opened without any sharing restriction: the conversion opens an archive
    // again while the track's factory holds it open.
    mStream.reset(new SubFile::Stream(resolvePath(path), mode));
    if (!mStream->is_open())
        throw XFileOpen(mPath);

    unsigned char count[kCountSize];
    if (!mStream->read(reinterpret_cast<char*>(count), kCountSize))
        throw XFileRead(mPath);
    const std::uint16_t memberCount = readU16(count);
    mMembers.reserve(memberCount);

    for (std::uint16_t i = 0; i < memberCount; ++i) {
        unsigned char entry[kEntrySize];
        if (!mStream->read(reinterpret_cast<char*>(entry), kEntrySize))
            throw XFileRead(mPath);
        if (readU16(entry) != kMemberType)
            throw XAssumption(kTypeNot5);
        const std::uint32_t size = readU32(entry + 2);
        if (readU32(entry + 6) != size)
            throw XAssumption(kSizeMismatch);
        const std::uint32_t offset = readU32(entry + 23);
        mMembers.emplace_back(new SubFile(mStream, entryName(entry + 10), offset, size));
    }
}

DatFile::~DatFile()
{
    for (Handle<SubFile>& member : mMembers)
        member.release();
}

Handle<SubFile> DatFile::member(std::uint32_t index) const
{
    if (index >= mMembers.size())
        throw XAssumption(kIndexOutOfRange);
    return mMembers[index];
}

Handle<SubFile> DatFile::findMember(const std::string& name) const
{
    for (const Handle<SubFile>& member : mMembers)
        if (equalIgnoringCase(member->fileName(), name))
            return member;
    return Handle<SubFile>();
}
