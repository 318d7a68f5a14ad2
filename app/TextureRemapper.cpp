#include "app/TextureRemapper.h"

#include "foundation/Id.h"
#include "foundation/LittleEndian.h"
#include "foundation/XAssumption.h"
#include "foundation/XFileRead.h"
#include "foundation/XFileSeek.h"

#include <cstdint>
#include <memory>

namespace {

const char* const kMipNotFound = "Mip not found";
const char* const kMipHeaderNotFound = "Mip header not found";
const char* const kBmapNotFound = "Bmap not found";
const char* const kBmapHeaderNotFound = "Bmap header not found";
const char* const kDataHeaderNotFound = "Data header not found";
const char* const kDataIncorrectSize = "Data incorrect size";
const char* const kWidthBeyondRow = "Bmap width exceeds width in bytes";

constexpr std::uint32_t kMipId = makeId('M', 'I', 'P', ' ');
constexpr std::uint32_t kMipHeaderId = makeId('M', 'P', 'H', 'D');
constexpr std::uint32_t kBmapId = makeId('B', 'M', 'A', 'P');
constexpr std::uint32_t kBmapHeaderId = makeId('B', 'M', 'H', 'D');
constexpr std::uint32_t kDataId = makeId('D', 'A', 'T', 'A');

// MIP header, after its section header.
constexpr std::uint32_t kMipHeaderSize = 20;
constexpr std::uint32_t kAverageIndexOffset = 9;
constexpr std::uint32_t kLevelCountOffset = 14;

// Bitmap header, after its section header.
constexpr std::uint32_t kBitmapHeaderSize = 16;
constexpr std::uint8_t kFormat8Bit = 2;
constexpr std::uint8_t kFormat8BitTransparent = 3;

constexpr std::uint32_t kSectionHeaderSize = 12;

/// The rest of the window from its position, read in one block: the walk
/// runs over it in memory and raises the errors the window's own reads and
/// seeks would raise at the same places, naming the window's file. A texture
/// then costs one read and one write however many levels it has; each costs
/// a call into the system, and a track holds thousands of small levels.
class TextureBlock {
public:
    explicit TextureBlock(const Handle<SubFile>& file)
        : mFile(file), mStart(file->position()), mSize(file->remaining()), mBytes(new unsigned char[mSize])
    {
        file->read(mSize, mBytes.get());
    }

    /// The next count bytes; XFileRead when they are not all there.
    unsigned char* take(std::uint32_t count)
    {
        if (count > mSize - mOffset)
            throw XFileRead(mFile->fileName());
        unsigned char* bytes = mBytes.get() + mOffset;
        mOffset += count;
        return bytes;
    }
    /// The id of the next section header.
    std::uint32_t sectionId() { return readU32(take(kSectionHeaderSize)); }
    /// The next pixel block, to remap in place.
    unsigned char* pixels(std::uint32_t count) { return take(count); }
    /// Moves past count bytes; XFileSeek beyond the window's end.
    void skip(std::uint32_t count)
    {
        if (count > mSize - mOffset)
            throw XFileSeek(mFile->fileName());
        mOffset += count;
    }

    /// Leaves the window where the walk ended, having written the block up to
    /// there back in one write when asked (its unchanged section headers as
    /// they are, which spares a copy of the block).
    void finish(bool write)
    {
        if (write) {
            mFile->seek(mStart);
            mFile->write(std::uint32_t(mOffset), mBytes.get());
        }
        mFile->seek(std::uint32_t(mStart + mOffset));
    }

private:
    const Handle<SubFile>& mFile;
    std::uint32_t mStart;
    std::uint32_t mSize;
    /// Not value-initialised: the read fills it.
    std::unique_ptr<unsigned char[]> mBytes;
    std::uint32_t mOffset = 0;
};

/// The texture's headers read straight from the window, its pixel blocks
/// passed over unread: the check before a conversion writes anything reads
/// only the few bytes it interprets, and the pixels are read once, when they
/// are remapped. A block is passed over only where reading it would succeed;
/// elsewhere the error the read or seek raises is the in-memory walk's.
class TextureHeaders {
public:
    explicit TextureHeaders(const Handle<SubFile>& file)
        : mFile(file)
    {
    }

    /// The next count header bytes (count at most kMipHeaderSize).
    unsigned char* take(std::uint32_t count)
    {
        mFile->read(count, mHeader);
        return mHeader;
    }
    std::uint32_t sectionId() { return readU32(take(kSectionHeaderSize)); }
    /// Moves past count bytes; XFileSeek beyond the window's end.
    void skip(std::uint32_t count)
    {
        mFile->skip(count);
    }
    /// Moves past a pixel block of count bytes without reading it: XFileRead
    /// when they are not all there, as reading them would raise. There is no
    /// block to remap.
    unsigned char* pixels(std::uint32_t count)
    {
        mFile->checkReadable(count);
        mFile->skip(count);
        return nullptr;
    }

private:
    const Handle<SubFile>& mFile;
    unsigned char mHeader[kMipHeaderSize] = {};
};

/// Without a table, checks the bitmap and moves past it. Returns whether it
/// changed any byte.
template <class Source>
bool walkBitmap(Source& source, const RemapTable* table)
{
    if (source.sectionId() != kBmapId)
        throw XAssumption(kBmapNotFound);
    if (source.sectionId() != kBmapHeaderId)
        throw XAssumption(kBmapHeaderNotFound);

    const unsigned char* header = source.take(kBitmapHeaderSize);
    const std::uint8_t format = header[0];
    const std::uint32_t width = readU32(header + 1);
    const std::uint32_t height = readU32(header + 5);
    const std::uint32_t rowBytes = readU32(header + 9);

    const unsigned char* data = source.take(kSectionHeaderSize);
    if (readU32(data) != kDataId)
        throw XAssumption(kDataHeaderNotFound);
    const std::uint32_t size = readU32(data + 8);

    // The 4-bit format 1 and unknown formats keep their bytes.
    if (format != kFormat8Bit && format != kFormat8BitTransparent) {
        source.skip(size);
        return false;
    }
    if (std::uint64_t(rowBytes) * height != size)
        throw XAssumption(kDataIncorrectSize);
    if (width > rowBytes)
        throw XAssumption(kWidthBeyondRow);

    unsigned char* pixels = source.pixels(size);
    if (table == nullptr)
        return false;
    if (width == rowBytes) {
        table->remapBytes(pixels, size);
    } else {
        // The bytes after the width of each row are padding and stay as they are.
        for (std::uint32_t row = 0; row < height; ++row)
            table->remapBytes(pixels + std::size_t(row) * rowBytes, width);
    }
    return true;
}

/// Without a table, checks the texture.
template <class Source>
void walkTexture(Source& source, const RemapTable* table)
{
    if (source.sectionId() != kMipId)
        throw XAssumption(kMipNotFound);
    if (source.sectionId() != kMipHeaderId)
        throw XAssumption(kMipHeaderNotFound);

    unsigned char* header = source.take(kMipHeaderSize);
    const std::uint32_t levelCount = readU32(header + kLevelCountOffset);
    // An average index beyond the table is left as it is.
    if (table != nullptr)
        writeU32(header + kAverageIndexOffset, table->remapField(readU32(header + kAverageIndexOffset)));
    for (std::uint32_t level = 0; level < levelCount; ++level)
        walkBitmap(source, table);
}

} // namespace

void checkTexture(const Handle<SubFile>& file)
{
    TextureHeaders headers(file);
    walkTexture(headers, nullptr);
}

void remapTexture(const Handle<SubFile>& file, const RemapTable& table)
{
    // The texture is remapped in memory and only written once the whole walk
    // has succeeded: a malformed texture raises its error with nothing written.
    TextureBlock block(file);
    walkTexture(block, &table);
    block.finish(true);
}

void remapBitmap(const Handle<SubFile>& file, const RemapTable& table)
{
    TextureBlock block(file);
    block.finish(walkBitmap(block, &table));
}
