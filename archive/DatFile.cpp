#include "archive/DatFile.h"

#include "foundation/LittleEndian.h"
#include "foundation/XAssumption.h"
#include "foundation/XFileOpen.h"
#include "foundation/XFileRead.h"
#include "platform/NameCase.h"
#include "platform/PathSeparator.h"
#include "platform/ResolvePath.h"

#include <cstring>
#include <utility>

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

/// The name's last component, as a window over the member names itself.
std::string lastComponent(const std::string& name)
{
    std::size_t begin = name.size();
    while (begin > 0 && !isPathSeparator(name[begin - 1]))
        --begin;
    return name.substr(begin);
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

    // The whole directory in one read; a short one still has its complete
    // entries checked first, in order, before the missing bytes are reported.
    std::vector<unsigned char> directory(std::size_t(memberCount) * kEntrySize);
    mStream->read(reinterpret_cast<char*>(directory.data()), std::streamsize(directory.size()));
    const std::size_t got = std::size_t(mStream->gcount());
    mEntries.reserve(memberCount);
    for (std::size_t at = 0; at < directory.size(); at += kEntrySize) {
        if (at + kEntrySize > got)
            throw XFileRead(mPath);
        const unsigned char* entry = directory.data() + at;
        if (readU16(entry) != kMemberType)
            throw XAssumption(kTypeNot5);
        const std::uint32_t size = readU32(entry + 2);
        if (readU32(entry + 6) != size)
            throw XAssumption(kSizeMismatch);
        std::string name = entryName(entry + 10);
        std::string fileName = lastComponent(name);
        mEntries.push_back(Entry{std::move(name), std::move(fileName), readU32(entry + 23), size});
    }
    mMembers.resize(mEntries.size());
}

DatFile::~DatFile()
{
    for (Handle<SubFile>& member : mMembers)
        member.release();
}

const Handle<SubFile>& DatFile::window(std::size_t index) const
{
    Handle<SubFile>& member = mMembers[index];
    if (member.isEmpty()) {
        const Entry& entry = mEntries[index];
        member.reset(new SubFile(mStream, entry.name, entry.offset, entry.size));
    }
    return member;
}

Handle<SubFile> DatFile::member(std::uint32_t index) const
{
    if (index >= mEntries.size())
        throw XAssumption(kIndexOutOfRange);
    return window(index);
}

Handle<SubFile> DatFile::findMember(const std::string& name) const
{
    for (std::size_t i = 0; i < mEntries.size(); ++i)
        if (equalIgnoringCase(mEntries[i].fileName, name))
            return window(i);
    return Handle<SubFile>();
}
