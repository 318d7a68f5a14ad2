#include "app/TextureRemapper.h"

#include "foundation/LittleEndian.h"
#include "foundation/SectionHeader.h"
#include "foundation/XAssumption.h"
#include "foundation/XFileRead.h"
#include "foundation/XFileSeek.h"
#include "images/N2MipLayout.h"

#include <cstdint>
#include <memory>
#include <string>

namespace {

const char* const kMipNotFound = "Mip not found";
const char* const kMipHeaderNotFound = "Mip header not found";
const char* const kBmapNotFound = "Bmap not found";
const char* const kBmapHeaderNotFound = "Bmap header not found";
const char* const kDataHeaderNotFound = "Data header not found";
const char* const kDataIncorrectSize = "Data incorrect size";
const char* const kWidthBeyondRow = "Bmap width exceeds width in bytes";

using L = N2MipLayout;

/// A texture's bytes in memory, walked where they are: the walk raises the
/// errors the window's own reads and seeks would raise at the same places,
/// naming the window's file.
class TextureBytes {
public:
    TextureBytes(unsigned char* bytes, std::uint32_t size, const std::string& fileName)
        : mBytes(bytes), mSize(size), mFileName(fileName)
    {
    }

    /// The next count bytes; XFileRead when they are not all there.
    unsigned char* take(std::uint32_t count)
    {
        if (count > mSize - mOffset)
            throw XFileRead(mFileName);
        unsigned char* bytes = mBytes + mOffset;
        mOffset += count;
        return bytes;
    }
    /// The id of the next section header.
    std::uint32_t sectionId() { return readU32(take(SectionHeader::kSize)); }
    /// The next pixel block, to remap in place.
    unsigned char* pixels(std::uint32_t count) { return take(count); }
    /// Moves past count bytes; XFileSeek beyond the window's end.
    void skip(std::uint32_t count)
    {
        if (count > mSize - mOffset)
            throw XFileSeek(mFileName);
        mOffset += count;
    }
    /// How far the walk has come.
    std::uint32_t offset() const { return mOffset; }

private:
    unsigned char* mBytes;
    std::uint32_t mSize;
    const std::string& mFileName;
    std::uint32_t mOffset = 0;
};

/// The rest of the window from its position, read in one block and walked in
/// memory; when the walk says so, the block up to where it ended is written
/// back in one write (its unchanged section headers as they are, which
/// spares a copy). The window ends where the walk ended. A texture then costs
/// one read and one write however many levels it has; each costs a call into
/// the system, and a track holds thousands of small levels.
template <class Walk>
void walkBlock(const Handle<SubFile>& file, Walk walk)
{
    const std::uint32_t start = file->position();
    const std::uint32_t size = file->remaining();
    // Not value-initialised: the read fills it.
    const std::unique_ptr<unsigned char[]> bytes(new unsigned char[size]);
    file->read(size, bytes.get());
    const std::string fileName = file->fileName();
    TextureBytes block(bytes.get(), size, fileName);
    if (walk(block)) {
        file->seek(start);
        file->write(block.offset(), bytes.get());
    }
    file->seek(start + block.offset());
}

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

    /// The next count header bytes (count at most the MPHD bytes).
    unsigned char* take(std::uint32_t count)
    {
        mFile->read(count, mHeader);
        return mHeader;
    }
    std::uint32_t sectionId() { return readU32(take(SectionHeader::kSize)); }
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
    unsigned char mHeader[L::kMphdBytes] = {};
};

/// Without a table, checks the bitmap and moves past it. Returns whether it
/// changed any byte.
template <class Source>
bool walkBitmap(Source& source, const RemapTable* table)
{
    if (source.sectionId() != L::kBmapId)
        throw XAssumption(kBmapNotFound);
    if (source.sectionId() != L::kBmhdId)
        throw XAssumption(kBmapHeaderNotFound);

    const unsigned char* header = source.take(L::kBmhdBytes);
    const std::uint8_t format = header[L::kBmhdFormat];
    const std::uint32_t width = readU32(header + L::kBmhdWidth);
    const std::uint32_t height = readU32(header + L::kBmhdHeight);
    const std::uint32_t rowBytes = readU32(header + L::kBmhdStride);

    const unsigned char* data = source.take(SectionHeader::kSize);
    if (readU32(data) != L::kDataId)
        throw XAssumption(kDataHeaderNotFound);
    const std::uint32_t size = readU32(data + SectionHeader::kSizeOffset);

    // The 4-bit format 1 and unknown formats keep their bytes.
    if (format != L::kFormat8Bit && format != L::kFormat8BitTransparent) {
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
    if (source.sectionId() != L::kMipId)
        throw XAssumption(kMipNotFound);
    if (source.sectionId() != L::kMphdId)
        throw XAssumption(kMipHeaderNotFound);

    unsigned char* header = source.take(L::kMphdBytes);
    const std::uint32_t levelCount = readU32(header + L::kMphdLevelCount);
    // An average index beyond the table is left as it is.
    if (table != nullptr)
        writeU32(header + L::kMphdAverageIndex, table->remapField(readU32(header + L::kMphdAverageIndex)));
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
    walkBlock(file, [&](TextureBytes& block) {
        walkTexture(block, &table);
        return true;
    });
}

void remapBitmap(const Handle<SubFile>& file, const RemapTable& table)
{
    walkBlock(file, [&](TextureBytes& block) { return walkBitmap(block, &table); });
}

void checkTexture(const ByteWindow& window)
{
    TextureBytes block(window.bytes, window.size, window.fileName);
    walkTexture(block, nullptr);
}

void remapTexture(const ByteWindow& window, const RemapTable& table)
{
    // Every check comes before the first byte changes; the walk that remaps
    // makes the same checks on the same headers, which the remap never touches.
    checkTexture(window);
    TextureBytes block(window.bytes, window.size, window.fileName);
    walkTexture(block, &table);
}
