/*
 * Reads and writes a regular file at explicit offsets, with a small buffer for short reads. The
 * constructor leaves the file open until close is called; from then on an operation that needs the
 * file reopens it and closes it afterwards, unless a Hold keeps it open. Each reopening compares
 * the file's identity with the recorded one, so that a file changed in between is refused instead
 * of being mixed with earlier data. Writes refresh that record.
 */
#include "foundation/FileStream.h"

#include "foundation/XFileOpen.h"
#include "foundation/XGeneral.h"
#include "platform/ResolvePath.h"

#include <cstring>
#include <utility>

namespace {

/// A few pages: a directory, a palette or a run of small headers in one call.
constexpr std::size_t kBufferSize = 8192;

SystemFile::Mode modeFor(FileStream::Access access)
{
    switch (access) {
    case FileStream::Access::Read:
        return SystemFile::Mode::Read;
    case FileStream::Access::ReadWrite:
        return SystemFile::Mode::ReadWrite;
    case FileStream::Access::Create:
        return SystemFile::Mode::Create;
    }
    return SystemFile::Mode::Read;
}

} // namespace

FileStream::Hold::Hold(const Handle<FileStream>& stream) : mStream(stream)
{
    if (!mStream.isEmpty())
        ++mStream->mHolds;
}

FileStream::Hold::Hold(Hold&& other) noexcept : mStream(std::move(other.mStream))
{
    // The source must end up empty, or its destructor would lower the count a second time.
    other.mStream.release();
}

FileStream::Hold::~Hold()
{
    if (mStream.isEmpty())
        return;
    // The last hold closes the file even if close was never called on the stream.
    if (--mStream->mHolds == 0)
        mStream->close();
}

FileStream::FileStream(const std::string& path, Access access) : mPath(path), mAccess(access)
{
    const SystemFile::Mode mode = modeFor(access);
    // A file to be created has its path resolved first. Otherwise the path is tried as given and
    // resolved only when nothing is found there. mOpenedPath keeps the form used, for reopening.
    if (access == Access::Create) {
        mOpenedPath = resolvePath(path);
        mFile = SystemFile(mOpenedPath, mode);
    } else {
        mOpenedPath = path;
        mFile = SystemFile(path, mode);
        if (!mFile.isOpen() && mFile.kind() == FileKind::Missing) {
            const std::string resolved = resolvePath(path);
            if (resolved != path) {
                mOpenedPath = resolved;
                mFile = SystemFile(resolved, mode);
            }
        }
    }
    // Comes before the isOpen test, so a device or socket gets the message naming its kind rather
    // than a plain open failure.
    refuseKind(mFile);
    if (!mFile.isOpen())
        throw XFileOpen(mPath);
    mIdentity = mFile.openedAs();
    mWritable = mode != SystemFile::Mode::Read;
    mOpenUntilClosed = true;
}

FileStream::~FileStream() = default;

void FileStream::refuseKind(const SystemFile& file) const
{
    switch (file.kind()) {
    case FileKind::Fifo:
    case FileKind::Device:
    case FileKind::Socket:
    case FileKind::Other:
        throw XGeneral(mPath + " is " + describeFileKind(file.kind()) + ", not a regular file");
    default:
        break;
    }
}

void FileStream::close()
{
    // Cleared even while holds remain: the file then stays open only for them, and the last one to
    // go closes it.
    mOpenUntilClosed = false;
    if (mHolds > 0)
        return;
    mFile.close();
    mBuffer.reset();
    mBufferLength = 0;
}

// Makes sure the file is open, and writable if forWrite. Returns false when writing is refused;
// throws when the file cannot be opened or is no longer the same one.
bool FileStream::reopen(bool forWrite)
{
    if (mFile.isOpen() && (!forWrite || mWritable))
        return true;
    if (forWrite && mAccess == Access::Read)
        return false;
    // A stream that created its file reopens it as ReadWrite, to carry on with the file it made.
    const SystemFile::Mode mode = modeFor(mAccess == Access::Create ? Access::ReadWrite : mAccess);
    SystemFile file(mOpenedPath, mode);
    refuseKind(file);
    if (!file.isOpen()) {
        // A file that is still there but may not be written: the write is
        // refused as on a stream for reading only.
        if (forWrite && (mFile.isOpen() || SystemFile(mOpenedPath, SystemFile::Mode::Read).isOpen()))
            return false;
        throw XFileOpen(mPath);
    }
    // Compared before the move, so a mismatch leaves the stream's current file in place.
    if (!(file.openedAs() == mIdentity))
        throw XGeneral("The file " + mPath + " has changed since it was read");
    mFile = std::move(file);
    mWritable = mode != SystemFile::Mode::Read;
    return true;
}

void FileStream::endOperation()
{
    if (mHolds == 0 && !mOpenUntilClosed)
        close();
}

std::size_t FileStream::buffered(std::uint64_t offset) const
{
    if (mBufferLength == 0 || offset < mBufferStart || offset >= mBufferStart + mBufferLength)
        return 0;
    // With 50 bytes buffered from offset 100, offset 120 has 30 left.
    return std::size_t(mBufferStart + mBufferLength - offset);
}

bool FileStream::read(std::uint64_t offset, std::size_t count, void* destination)
{
    if (count == 0)
        return true;
    unsigned char* to = static_cast<unsigned char*>(destination);
    // What the last fill brought is the file as it was then, and the file
    // has been open since, or the buffer would have gone with it.
    const std::size_t inBuffer = buffered(offset);
    if (count <= inBuffer) {
        std::memcpy(to, mBuffer.get() + (offset - mBufferStart), count);
        return true;
    }
    reopen(false);
    bool done = false;
    // A read of at least the buffer's size goes straight to the destination and leaves the buffer
    // as it was.
    if (count >= kBufferSize) {
        done = mFile.read(offset, to, count) == std::int64_t(count);
    } else {
        if (!mBuffer)
            mBuffer.reset(new unsigned char[kBufferSize]);
        // Marked empty before the fill, so a failed read cannot leave the old range describing
        // overwritten bytes.
        mBufferLength = 0;
        const std::int64_t got = mFile.read(offset, mBuffer.get(), kBufferSize);
        if (got > 0) {
            mBufferStart = offset;
            mBufferLength = std::size_t(got);
        }
        // A fill cut short by the end of the file can still be enough: 300 bytes satisfy a request
        // for 200, but not one for 400. The copy must come before endOperation, which may free the
        // buffer.
        done = got >= std::int64_t(count);
        if (done)
            std::memcpy(to, mBuffer.get(), count);
    }
    endOperation();
    return done;
}

bool FileStream::write(std::uint64_t offset, std::size_t count, const void* source)
{
    if (count == 0)
        return true;
    if (!reopen(true) || !mWritable) {
        endOperation();
        return false;
    }
    // The buffer may hold bytes this write replaces.
    if (mBufferLength > 0 && offset < mBufferStart + mBufferLength && mBufferStart < offset + count)
        mBufferLength = 0;
    const bool done = mFile.write(offset, source, count);
    // The file's own record of its length and modification now includes
    // this write: a later reopen compares against that.
    FileIdentity now;
    // Done even when the write failed, since part of it may have reached the file.
    if (mFile.identity(now))
        mIdentity = now;
    endOperation();
    return done;
}
