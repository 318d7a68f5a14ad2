#include "foundation/SubFile.h"

#include "foundation/NameParts.h"
#include "foundation/XFileOpen.h"
#include "foundation/XFileRead.h"
#include "foundation/XFileSeek.h"
#include "foundation/XFileWrite.h"
#include "platform/ResolvePath.h"
#include "platform/SystemPath.h"

#include <limits>

namespace {

constexpr std::uint64_t kMaxPosition = std::numeric_limits<std::uint32_t>::max();
/// A file stream's buffer is a few KiB: a skip longer than this is never
/// inside it, and an empty buffer would read at most this much.
constexpr std::uint32_t kSkipInBuffer = 8192;

std::ios::openmode wholeFileMode(bool create)
{
    const std::ios::openmode mode = std::ios::in | std::ios::out | std::ios::binary;
    return create ? mode | std::ios::trunc : mode;
}

} // namespace

std::streamoff SubFile::Stream::length()
{
    clear();
    knownPosition = -1;
    seekg(0, std::ios::end);
    const std::streamoff end = fail() ? std::streamoff(-1) : std::streamoff(tellg());
    clear();
    return end;
}

SubFile::SubFile(const std::string& path, bool create)
    : mStream(new Stream(systemPath(resolvePath(path)), wholeFileMode(create)))
{
    if (!mStream->is_open() || mStream->fail())
        throw XFileOpen(path);
    const NameParts parts = splitName(path);
    mFileName = parts.fileName;
    mBaseName = parts.baseName;
    mExtension = parts.extension;

    const std::streamoff end = mStream->length();
    // A window measures at most 4 GiB; a longer file cannot be addressed.
    if (end < 0 || std::uint64_t(end) > kMaxPosition)
        throw XFileSeek(mFileName);
    mSize = std::uint32_t(end);
}

Handle<SubFile> SubFile::openForReading(const std::string& path)
{
    const Handle<Stream> stream(new Stream(resolvePath(path), std::ios::in | std::ios::binary));
    if (!stream->is_open() || stream->fail())
        throw XFileOpen(path);
    const std::streamoff end = stream->length();
    if (end < 0 || std::uint64_t(end) > kMaxPosition)
        throw XFileSeek(splitName(path).fileName);
    // Its writes would pass its end: a window of the whole length refuses every one.
    const Handle<SubFile> file(new SubFile(stream, path, 0, std::uint32_t(end)));
    file->mReadOnly = true;
    return file;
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
    seekStream(position, false);
}

void SubFile::seekStream(std::uint32_t position, bool forWrite)
{
    if (position > mSize)
        throw XFileSeek(mFileName);
    Stream& stream = *mStream;
    // A failed operation of any window leaves the shared stream's failure
    // flags set; each operation starts afresh.
    stream.clear();
    const std::streamoff target = std::streamoff(std::uint64_t(mStart) + position);
    // A seek empties the stream's buffer, so a walk of small reads would
    // fetch a whole buffer for each one: the stream is left where it is when
    // the last window operation left it there. Writing after reading still
    // takes a real seek, as file streams require.
    if (forWrite || stream.knownPosition != target) {
        stream.knownPosition = -1;
        stream.seekg(target);
        if (stream.fail())
            throw XFileSeek(mFileName);
        stream.knownPosition = target;
    }
    mPosition = position;
}

void SubFile::skip(std::uint32_t count)
{
    if (count > remaining())
        throw XFileSeek(mFileName);
    const std::uint32_t position = mPosition + count;
    Stream& stream = *mStream;
    const std::streamoff here = std::streamoff(std::uint64_t(mStart) + mPosition);
    // Only bytes already in the buffer are passed over this way: in_avail()
    // counts them when there are any (else it may estimate the rest of the
    // file, so an empty buffer also takes the seek).
    if (count > 0 && stream.knownPosition == here && stream.good() && count <= kSkipInBuffer
        && stream.rdbuf()->in_avail() >= std::streamsize(count)) {
        stream.knownPosition = -1;
        stream.ignore(std::streamsize(count));
        if (stream.fail() || stream.gcount() != std::streamsize(count)) {
            stream.clear();
            seekStream(position, false);
            return;
        }
        stream.knownPosition = here + count;
        mPosition = position;
        return;
    }
    seekStream(position, false);
}

std::uint32_t SubFile::tell()
{
    Stream& stream = *mStream;
    stream.clear();
    const std::streamoff at = stream.tellg();
    if (at < 0 || std::uint64_t(at) < mStart || std::uint64_t(at) - mStart > kMaxPosition)
        throw XFileSeek(mFileName);
    return std::uint32_t(std::uint64_t(at) - mStart);
}

void SubFile::checkReadable(std::uint64_t count) const
{
    if (mPosition > mSize || count > mSize - mPosition)
        throw XFileRead(mFileName);
}

void SubFile::read(std::uint32_t count, void* destination)
{
    checkReadable(count);
    seek(mPosition);
    Stream& stream = *mStream;
    stream.knownPosition = -1;
    stream.read(static_cast<char*>(destination), std::streamsize(count));
    if (stream.fail() || stream.gcount() != std::streamsize(count))
        throw XFileRead(mFileName);
    stream.knownPosition = std::streamoff(std::uint64_t(mStart) + mPosition + count);
    mPosition += count;
}

void SubFile::write(std::uint32_t count, const void* source)
{
    const std::uint64_t end = std::uint64_t(mPosition) + count;
    if (mReadOnly || (mBoundedWrites && end > mSize) || end > kMaxPosition)
        throw XFileWrite(mFileName);
    seekStream(mPosition, true);
    Stream& stream = *mStream;
    stream.knownPosition = -1;
    stream.write(static_cast<const char*>(source), std::streamsize(count));
    // Flushed at once: another stream on the same file (an archive opened a
    // second time) sees the bytes, and a failure is reported by this write.
    stream.flush();
    if (stream.fail())
        throw XFileWrite(mFileName);
    stream.knownPosition = std::streamoff(std::uint64_t(mStart) + end);
    mPosition = std::uint32_t(end);
}
