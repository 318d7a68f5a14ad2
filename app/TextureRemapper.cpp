#include "app/TextureRemapper.h"

#include "foundation/Id.h"
#include "foundation/LittleEndian.h"
#include "foundation/SectionHeader.h"
#include "foundation/XAssumption.h"
#include "foundation/XFileSeek.h"

#include <cstdint>
#include <vector>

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

/// Moves past count bytes as a seek would, without wrapping the position.
void seekForward(const Handle<SubFile>& file, std::uint32_t count)
{
    const std::uint64_t target = std::uint64_t(file->position()) + count;
    if (target > file->size())
        throw XFileSeek(file->fileName());
    file->seek(std::uint32_t(target));
}

/// With no table, checks the bitmap and moves past it without writing.
void walkBitmap(const Handle<SubFile>& file, const RemapTable* table)
{
    if (SectionHeader(file).id() != kBmapId)
        throw XAssumption(kBmapNotFound);
    if (SectionHeader(file).id() != kBmapHeaderId)
        throw XAssumption(kBmapHeaderNotFound);

    unsigned char header[kBitmapHeaderSize];
    file->read(kBitmapHeaderSize, header);
    const std::uint8_t format = header[0];
    const std::uint32_t width = readU32(header + 1);
    const std::uint32_t height = readU32(header + 5);
    const std::uint32_t rowBytes = readU32(header + 9);

    const SectionHeader data(file);
    if (data.id() != kDataId)
        throw XAssumption(kDataHeaderNotFound);
    const std::uint32_t size = data.size();

    // The 4-bit format 1 and unknown formats keep their bytes.
    if (format != kFormat8Bit && format != kFormat8BitTransparent) {
        seekForward(file, size);
        return;
    }
    if (std::uint64_t(rowBytes) * height != size)
        throw XAssumption(kDataIncorrectSize);
    if (width > rowBytes)
        throw XAssumption(kWidthBeyondRow);

    file->checkReadable(size);
    const std::uint32_t start = file->position();
    if (table == nullptr) {
        file->seek(start + size);
        return;
    }
    std::vector<unsigned char> pixels(size);
    file->read(size, pixels.data());
    if (width == rowBytes) {
        table->remapBytes(pixels.data(), pixels.size());
    } else {
        // The bytes after the width of each row are padding and stay as they are.
        for (std::uint32_t row = 0; row < height; ++row)
            table->remapBytes(pixels.data() + std::size_t(row) * rowBytes, width);
    }
    file->seek(start);
    file->write(size, pixels.data());
    file->seek(start + size);
}

void walkTexture(const Handle<SubFile>& file, const RemapTable* table)
{
    if (SectionHeader(file).id() != kMipId)
        throw XAssumption(kMipNotFound);
    if (SectionHeader(file).id() != kMipHeaderId)
        throw XAssumption(kMipHeaderNotFound);

    const std::uint32_t start = file->position();
    unsigned char header[kMipHeaderSize];
    file->read(kMipHeaderSize, header);
    if (table != nullptr) {
        // An average index beyond the table is left as it is.
        writeU32(header + kAverageIndexOffset, table->remapField(readU32(header + kAverageIndexOffset)));
        file->seek(start);
        file->write(kMipHeaderSize, header);
        file->seek(start + kMipHeaderSize);
    }
    const std::uint32_t levelCount = readU32(header + kLevelCountOffset);
    for (std::uint32_t level = 0; level < levelCount; ++level)
        walkBitmap(file, table);
}

} // namespace

void checkTexture(const Handle<SubFile>& file)
{
    walkTexture(file, nullptr);
}

void remapTexture(const Handle<SubFile>& file, const RemapTable& table)
{
    const std::uint32_t start = file->position();
    walkTexture(file, nullptr);
    file->seek(start);
    walkTexture(file, &table);
}

void remapBitmap(const Handle<SubFile>& file, const RemapTable& table)
{
    walkBitmap(file, &table);
}
