/*
 * Turns window positions into absolute stream offsets, mStart plus mPosition, and checks each read
 * or write against the window's limits before asking the stream for it. The position belongs to
 * the window, so windows sharing a stream do not disturb one another. A read or write advances it
 * only after the stream reports success, so a failed one leaves it where it was.
 */
#include "foundation/SubFile.h"

#include "foundation/NameParts.h"
#include "foundation/XFileRead.h"
#include "foundation/XFileSeek.h"
#include "foundation/XFileWrite.h"

#include <limits>

namespace {

constexpr std::uint64_t kMaxPosition = std::numeric_limits<std::uint32_t>::max();

} // namespace

SubFile::SubFile(const std::string& path, bool create)
    : SubFile(path, create ? FileStream::Access::Create : FileStream::Access::ReadWrite)
{
}

SubFile::SubFile(const std::string& path, FileStream::Access access) : mStream(new FileStream(path, access))
{
    const NameParts parts = splitPath(path);
    mFileName = parts.fileName;
    mBaseName = parts.baseName;
    mExtension = parts.extension;
    // A window measures at most 4 GiB; a longer file cannot be addressed.
    if (mStream->length() > kMaxPosition)
        throw XFileSeek(mFileName);
    mSize = std::uint32_t(mStream->length());
}

Handle<SubFile> SubFile::openForReading(const std::string& path)
{
    return Handle<SubFile>(new SubFile(path, FileStream::Access::Read));
}

SubFile::SubFile(const Handle<Stream>& stream, const std::string& name, std::uint32_t start, std::uint32_t size)
    : mStream(stream), mStart(start), mSize(size), mBoundedWrites(true)
{
    const NameParts parts = splitName(name);
    mFileName = parts.fileName;
    mBaseName = parts.baseName;
    mExtension = parts.extension;
}

SubFile::~SubFile() = default;

void SubFile::seek(std::uint32_t position)
{
    // Called for its check alone: a window with no stream throws XNullHandle here.
    stream();
    if (position > mSize)
        throw XFileSeek(mFileName);
    mPosition = position;
}

void SubFile::skip(std::uint32_t count)
{
    stream();
    if (count > remaining())
        throw XFileSeek(mFileName);
    mPosition += count;
}

std::uint32_t SubFile::tell() const
{
    stream();
    return mPosition;
}

void SubFile::checkReadable(std::uint64_t count) const
{
    // The first test keeps the subtraction from wrapping when a write has carried the position
    // past mSize.
    if (mPosition > mSize || count > mSize - mPosition)
        throw XFileRead(mFileName);
}

void SubFile::read(std::uint32_t count, void* destination)
{
    FileStream& file = stream();
    checkReadable(count);
    // Widened before the addition, since start and position together may exceed 32 bits.
    if (!file.read(std::uint64_t(mStart) + mPosition, count, destination))
        throw XFileRead(mFileName);
    mPosition += count;
}

void SubFile::write(std::uint32_t count, const void* source)
{
    FileStream& file = stream();
    // Summed in 64 bits so that a large count cannot wrap: position 10 and count 0xFFFFFFFF give
    // 0x100000009, which is refused.
    const std::uint64_t end = std::uint64_t(mPosition) + count;
    if ((mBoundedWrites && end > mSize) || end > kMaxPosition)
        throw XFileWrite(mFileName);
    // A whole file written past its measured end: its size stays, so the
    // position lies beyond it and no further operation can be made there.
    if (mPosition > mSize)
        throw XFileSeek(mFileName);
    if (!file.write(std::uint64_t(mStart) + mPosition, count, source))
        throw XFileWrite(mFileName);
    mPosition = std::uint32_t(end);
}
