#include "app/remap/ObjectRemapper.h"

#include "foundation/CharBuffer.h"
#include "foundation/LittleEndian.h"
#include "foundation/SectionHeader.h"
#include "foundation/XAssumption.h"
#include "foundation/XFileRead.h"
#include "objects3d/N2TdoLayout.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

const char* const kRecordNotFound = "3DO record not found";
const char* const kNoRoomForHeader = "3DO file not enough room left for header";
const char* const kSectionBeyondEnd = "3DO section extends beyond end of file";
const char* const kTypeUnrecognized = "3DO type unrecognized";
const char* const kRecordBeyondSection = "3DO polygon or line record extends beyond end of section";

using L = N2TdoLayout;

/// Sets the position without wrapping: a target past the buffer, even one
/// beyond 32 bits, raises the buffer's own seek error.
void seekTo(CharBuffer& buffer, std::uint64_t target)
{
    buffer.seek(std::uint32_t(std::min<std::uint64_t>(target, std::numeric_limits<std::uint32_t>::max())));
}

/// Steps through the records of a primitive section's payload, replacing the
/// colour fields through the table when there is one.
void walkRecords(unsigned char* payload, std::uint32_t size, const RemapTable* table)
{
    CharBuffer buffer(size, payload);
    unsigned char bytes[16];
    buffer.read(L::kFirstRecord, bytes); // the root reference
    while (buffer.position() < size) {
        buffer.read(L::kRecordHeaderSize, bytes);
        const std::uint8_t type = bytes[0];
        const std::uint64_t body = buffer.position();
        switch (type) {
        case L::kPolygon:
        case L::kLine: {
            if (L::kColouredBodyHead > size - body)
                throw XAssumption(kRecordBeyondSection);
            unsigned char* head = payload + body;
            if (table != nullptr)
                writeU32(head + L::kColourOffset, table->remapField(readU32(head + L::kColourOffset)));
            const std::uint64_t count = readU32(head + L::kCountOffset);
            std::uint64_t next = body + L::kColouredBodyHead;
            if (type == L::kLine) {
                next += L::kWordSize * count;
            } else {
                // Subtypes above 3 are stepped over by their first 12 bytes only.
                const std::uint32_t subtype = readU32(head);
                if (subtype <= L::kTexturedGouraudPolygon)
                    next += count * L::kWordSize * L::polygonWordsPerVertex(subtype);
            }
            seekTo(buffer, next);
            break;
        }
        case L::kObjectList:
        case L::kNumberList:
            buffer.read(L::kWordSize, bytes);
            seekTo(buffer, body + L::kWordSize * (1 + std::uint64_t(readU32(bytes))));
            break;
        case L::kWrapper: {
            buffer.read(2 * L::kWordSize, bytes);
            const std::uint32_t subtype = readU32(bytes + L::kWordSize);
            seekTo(buffer, body + L::kWordSize * L::wrapperWords(subtype));
            break;
        }
        case L::kSplitter: {
            constexpr std::uint32_t head = L::kWordSize * L::kSplitterHeadWords;
            buffer.read(head, bytes);
            seekTo(buffer, body + head + 2 * L::kWordSize * std::uint64_t(readU32(bytes + head - L::kWordSize)));
            break;
        }
        default: {
            const std::uint32_t length = L::fixedBodyLength(type);
            if (length == 0)
                throw XAssumption(kTypeUnrecognized);
            seekTo(buffer, body + length);
            break;
        }
        }
    }
}

/// Walks every section and every primitive record of the file's bytes in
/// memory: every read or skip past the end raises XFileRead naming the file.
/// With a table, the colour fields change in place as the walk passes them;
/// the walk never reads a byte it has changed (each record's colour field
/// lies before where its next record begins), so it raises what a walk
/// without a table raises, at the same record.
void walkObject(const ByteWindow& window, const RemapTable* table)
{
    std::uint32_t offset = 0;
    const auto take = [&](std::uint32_t count) {
        if (count > window.size - offset)
            throw XFileRead(window.fileName);
        unsigned char* bytes = window.bytes + offset;
        offset += count;
        return bytes;
    };
    const unsigned char* fileHeader = take(SectionHeader::kSize);
    if (readU32(fileHeader) != L::kFileId)
        throw XAssumption(kRecordNotFound);
    std::uint32_t remaining = readU32(fileHeader + SectionHeader::kSizeOffset);
    while (remaining != 0) {
        if (remaining < SectionHeader::kSize)
            throw XAssumption(kNoRoomForHeader);
        const unsigned char* section = take(SectionHeader::kSize);
        remaining -= SectionHeader::kSize;
        const std::uint32_t size = readU32(section + SectionHeader::kSizeOffset);
        if (size > remaining)
            throw XAssumption(kSectionBeyondEnd);
        unsigned char* payload = take(size);
        if (readU32(section) == L::kPrimId)
            walkRecords(payload, size, table);
        remaining -= size;
        if (const std::uint32_t filler = L::padding(size); filler != 0) {
            if (filler > remaining)
                throw XAssumption(kSectionBeyondEnd);
            take(filler);
            remaining -= filler;
        }
    }
}

} // namespace

void checkObject(const ByteWindow& window)
{
    walkObject(window, nullptr);
}

void remapObject(const ByteWindow& window, const RemapTable& table)
{
    walkObject(window, &table);
}
