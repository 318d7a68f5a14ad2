#include "app/TextureRemapper.h"

#include "app/PendingWrites.h"
#include "foundation/Id.h"
#include "foundation/LittleEndian.h"
#include "foundation/SectionHeader.h"
#include "foundation/XAssumption.h"
#include "foundation/XFileSeek.h"

#include <cstdint>
#include <utility>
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

/// What a remapping walk needs beyond the checks: the table, and the place
/// for the changed blocks.
struct Remapping {
    const RemapTable& table;
    PendingWrites& writes;
};

/// Without a remapping, checks the bitmap and moves past it.
void walkBitmap(const Handle<SubFile>& file, const Remapping* remapping)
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
    if (remapping == nullptr) {
        file->seek(start + size);
        return;
    }
    std::vector<unsigned char> pixels(size);
    file->read(size, pixels.data());
    if (width == rowBytes) {
        remapping->table.remapBytes(pixels.data(), pixels.size());
    } else {
        // The bytes after the width of each row are padding and stay as they are.
        for (std::uint32_t row = 0; row < height; ++row)
            remapping->table.remapBytes(pixels.data() + std::size_t(row) * rowBytes, width);
    }
    remapping->writes.add(start, std::move(pixels));
}

void walkTexture(const Handle<SubFile>& file, const Remapping* remapping)
{
    if (SectionHeader(file).id() != kMipId)
        throw XAssumption(kMipNotFound);
    if (SectionHeader(file).id() != kMipHeaderId)
        throw XAssumption(kMipHeaderNotFound);

    const std::uint32_t start = file->position();
    std::vector<unsigned char> header(kMipHeaderSize);
    file->read(kMipHeaderSize, header.data());
    const std::uint32_t levelCount = readU32(header.data() + kLevelCountOffset);
    if (remapping != nullptr) {
        // An average index beyond the table is left as it is.
        unsigned char* average = header.data() + kAverageIndexOffset;
        writeU32(average, remapping->table.remapField(readU32(average)));
        remapping->writes.add(start, std::move(header));
    }
    for (std::uint32_t level = 0; level < levelCount; ++level)
        walkBitmap(file, remapping);
}

} // namespace

void checkTexture(const Handle<SubFile>& file)
{
    walkTexture(file, nullptr);
}

void remapTexture(const Handle<SubFile>& file, const RemapTable& table)
{
    PendingWrites writes;
    const Remapping remapping{table, writes};
    walkTexture(file, &remapping);
    writes.writeTo(file);
}

void remapBitmap(const Handle<SubFile>& file, const RemapTable& table)
{
    PendingWrites writes;
    const Remapping remapping{table, writes};
    walkBitmap(file, &remapping);
    writes.writeTo(file);
}
