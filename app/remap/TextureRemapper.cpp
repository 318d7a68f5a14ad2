#include "app/remap/TextureRemapper.h"

#include "foundation/LittleEndian.h"
#include "foundation/SectionHeader.h"
#include "foundation/XAssumption.h"
#include "foundation/XFileRead.h"
#include "foundation/XFileSeek.h"
#include "images/N2MipLayout.h"

#include <cstdint>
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

/// A texture's bytes in memory, walked where they are: a read past their end
/// raises XFileRead and a move past it XFileSeek, naming the file.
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
private:
    unsigned char* mBytes;
    std::uint32_t mSize;
    const std::string& mFileName;
    std::uint32_t mOffset = 0;
};

/// Without a table, checks the bitmap and moves past it.
void walkBitmap(TextureBytes& source, const RemapTable* table)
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
        return;
    }
    if (std::uint64_t(rowBytes) * height != size)
        throw XAssumption(kDataIncorrectSize);
    if (width > rowBytes)
        throw XAssumption(kWidthBeyondRow);

    unsigned char* pixels = source.pixels(size);
    if (table == nullptr)
        return;
    if (width == rowBytes) {
        table->remapBytes(pixels, size);
    } else {
        // The bytes after the width of each row are padding and stay as they are.
        for (std::uint32_t row = 0; row < height; ++row)
            table->remapBytes(pixels + std::size_t(row) * rowBytes, width);
    }
}

/// Without a table, checks the texture.
void walkTexture(TextureBytes& source, const RemapTable* table)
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
