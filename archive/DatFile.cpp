#include "archive/DatFile.h"

#include "foundation/LittleEndian.h"
#include "foundation/XAssumption.h"
#include "foundation/XFileOpen.h"
#include "foundation/XFileRead.h"
#include "platform/NameCase.h"
#include "platform/PathSeparator.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace {

constexpr std::uint16_t kMemberType = 5;
constexpr std::size_t kCountSize = 2;
constexpr std::size_t kEntrySize = 27;
constexpr std::size_t kSizeField = 2;
constexpr std::size_t kSecondSizeField = 6;
constexpr std::size_t kNameField = 10;
constexpr std::size_t kNameSize = 13;
constexpr std::size_t kOffsetField = 23;

constexpr const char* kTypeNot5 = "DAT file subfile type not 5";
constexpr const char* kSizeMismatch = "DAT file subfile size mismatch";
constexpr const char* kIndexOutOfRange = "DAT file member index out of range";

/// The name field of an entry up to its NUL; a field without a NUL is a name
/// of all 13 bytes.
std::string_view entryName(const unsigned char* entry)
{
    const char* field = reinterpret_cast<const char*>(entry + kNameField);
    const void* nul = std::memchr(field, 0, kNameSize);
    return std::string_view(field, nul != nullptr ? std::size_t(static_cast<const char*>(nul) - field) : kNameSize);
}

/// Whether the last component of the entry's name, what findMember compares,
/// equals name ignoring case: only the entry's last name.size() bytes are
/// looked at.
bool lastComponentEquals(std::string_view entryName, std::string_view name)
{
    if (entryName.size() < name.size())
        return false;
    const std::size_t begin = entryName.size() - name.size();
    if (begin > 0 && !isNameSeparator(entryName[begin - 1]))
        return false;
    const std::string_view component = entryName.substr(begin);
    for (const char c : component) {
        if (isNameSeparator(c))
            return false;
    }
    return equalIgnoringCase(component, name);
}

} // namespace

DatFile::DatFile(const std::string& path, bool writable)
    : DatFile(path, writable ? FileStream::Access::ReadWrite : FileStream::Access::Read)
{
}

DatFile::DatFile(const std::string& path, FileStream::Access access) : mPath(path)
{
    // Opened without any sharing restriction: another DatFile or SubFile may
    // hold the same archive open at the same time.
    mStream.reset(new FileStream(path, access));
    SubFile whole(mStream, path, 0, mStream->length() > 0xFFFFFFFFu ? 0xFFFFFFFFu : std::uint32_t(mStream->length()));

    // Every failure to read the directory names the archive by its path.
    const auto readDirectory = [&](std::size_t size, void* destination) {
        try {
            whole.read(std::uint32_t(size), destination);
        } catch (const XFileRead&) {
            throw XFileRead(mPath);
        }
    };
    unsigned char count[kCountSize];
    readDirectory(kCountSize, count);
    const std::uint16_t memberCount = readU16(count);

    // The whole directory in one read; a short one still has its complete
    // entries checked first, in order, before the missing bytes are reported.
    mDirectory.resize(std::size_t(memberCount) * kEntrySize);
    const std::size_t got = std::min<std::size_t>(mDirectory.size(), whole.remaining());
    readDirectory(got, mDirectory.data());
    for (std::size_t at = 0; at < mDirectory.size(); at += kEntrySize) {
        if (at + kEntrySize > got)
            throw XFileRead(mPath);
        const unsigned char* entry = mDirectory.data() + at;
        if (readU16(entry) != kMemberType)
            throw XAssumption(kTypeNot5);
        if (readU32(entry + kSecondSizeField) != readU32(entry + kSizeField))
            throw XAssumption(kSizeMismatch);
    }
}

DatFile::~DatFile()
{
    for (auto& member : mMembers)
        member.second.release();
}

std::uint32_t DatFile::memberCount() const
{
    return std::uint32_t(mDirectory.size() / kEntrySize);
}

std::uint64_t DatFile::directoryEnd() const
{
    return kCountSize + mDirectory.size();
}

const Handle<SubFile>& DatFile::window(std::size_t index) const
{
    Handle<SubFile>& member = mMembers[std::uint32_t(index)];
    if (member.isEmpty()) {
        const unsigned char* entry = mDirectory.data() + index * kEntrySize;
        member.reset(new SubFile(mStream, std::string(entryName(entry)), readU32(entry + kOffsetField),
                                 readU32(entry + kSizeField)));
    }
    return member;
}

Handle<SubFile> DatFile::member(std::uint32_t index) const
{
    if (index >= memberCount())
        throw XAssumption(kIndexOutOfRange);
    return window(index);
}

Handle<SubFile> DatFile::findMember(const std::string& name) const
{
    const std::size_t count = memberCount();
    for (std::size_t i = 0; i < count; ++i)
        if (lastComponentEquals(entryName(mDirectory.data() + i * kEntrySize), name))
            return window(i);
    return Handle<SubFile>();
}

Handle<SubFile> DatFile::span(const std::string& name, std::uint32_t start, std::uint32_t size) const
{
    return Handle<SubFile>(new SubFile(mStream, name, start, size));
}

std::uint64_t DatFile::fileSize() const
{
    return mStream->length();
}
