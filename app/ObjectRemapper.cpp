#include "app/ObjectRemapper.h"

#include "app/PendingWrites.h"
#include "foundation/CharBuffer.h"
#include "foundation/Id.h"
#include "foundation/LittleEndian.h"
#include "foundation/SectionHeader.h"
#include "foundation/XAssumption.h"
#include "foundation/XFileRead.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>

namespace {

const char* const kRecordNotFound = "3DO record not found";
const char* const kNoRoomForHeader = "3DO file not enough room left for header";
const char* const kSectionBeyondEnd = "3DO section extends beyond end of file";
const char* const kTypeUnrecognized = "3DO type unrecognized";
const char* const kRecordBeyondSection = "3DO polygon or line record extends beyond end of section";

constexpr std::uint32_t kFileId = makeId('3', 'D', 'O', '3');
constexpr std::uint32_t kPrimitivesId = makeId('P', 'R', 'I', 'M');
constexpr std::uint32_t kSectionHeaderSize = 12;

// Record types with a colour field at body offset 4.
constexpr std::uint8_t kPolygon = 2;
constexpr std::uint8_t kLine = 21;
constexpr std::uint32_t kRecordHeaderSize = 5;
/// Kind, colour and count of a polygon, colour and count of a line.
constexpr std::uint32_t kColouredBodyHead = 12;

/// The body length of the record types whose length is fixed; 0 for the others.
constexpr std::uint32_t fixedBodyLength(std::uint8_t type)
{
    switch (type) {
    case 3: return 12;
    case 6: return 24;
    case 7: return 28;
    case 8: return 36;
    case 9: return 32;
    case 10: return 32;
    case 11: return 28;
    case 13: return 32;
    case 14: return 8;
    case 15: return 16;
    case 19: return 32;
    default: return 0;
    }
}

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
    buffer.read(4, bytes); // the root reference
    while (buffer.position() < size) {
        buffer.read(kRecordHeaderSize, bytes);
        const std::uint8_t type = bytes[0];
        const std::uint64_t body = buffer.position();
        switch (type) {
        case kPolygon:
        case kLine: {
            if (kColouredBodyHead > size - body)
                throw XAssumption(kRecordBeyondSection);
            unsigned char* head = payload + body;
            if (table != nullptr)
                writeU32(head + 4, table->remapField(readU32(head + 4)));
            const std::uint64_t count = readU32(head + 8);
            std::uint64_t next = body + kColouredBodyHead;
            if (type == kLine) {
                next += 4 * count;
            } else {
                // Kinds above 3 are stepped over by their first 12 bytes only.
                const std::uint32_t kind = readU32(head);
                if (kind <= 3)
                    next += count * (kind == 0 ? 4 : kind == 3 ? 12 : 8);
            }
            seekTo(buffer, next);
            break;
        }
        case 4:
        case 16:
            buffer.read(4, bytes);
            seekTo(buffer, body + 4 + 4 * std::uint64_t(readU32(bytes)));
            break;
        case 5: {
            buffer.read(8, bytes);
            const std::uint32_t kind = readU32(bytes + 4);
            seekTo(buffer, body + (kind == 1 || kind == 4 ? 12 : kind == 5 ? 16 : 8));
            break;
        }
        case 17:
            buffer.read(16, bytes);
            seekTo(buffer, body + 16 + 8 * std::uint64_t(readU32(bytes + 12)));
            break;
        default: {
            const std::uint32_t length = fixedBodyLength(type);
            if (length == 0)
                throw XAssumption(kTypeUnrecognized);
            seekTo(buffer, body + length);
            break;
        }
        }
    }
}

void skip(const Handle<SubFile>& file, std::uint32_t count)
{
    file->checkReadable(count);
    file->seek(file->position() + count);
}

/// Walks the whole file; with a table, the remapped primitive sections go to
/// writes, none of them written yet.
void walkObject(const Handle<SubFile>& file, const RemapTable* table, PendingWrites* writes)
{
    const SectionHeader fileHeader(file);
    if (fileHeader.id() != kFileId)
        throw XAssumption(kRecordNotFound);
    // What the file header declares is what is walked, whatever the window's size.
    std::uint32_t remaining = fileHeader.size();
    while (remaining != 0) {
        if (remaining < kSectionHeaderSize)
            throw XAssumption(kNoRoomForHeader);
        const SectionHeader section(file);
        remaining -= kSectionHeaderSize;
        const std::uint32_t size = section.size();
        if (size > remaining)
            throw XAssumption(kSectionBeyondEnd);
        if (section.id() == kPrimitivesId) {
            // Allocated once the section is known to be there.
            file->checkReadable(size);
            std::unique_ptr<unsigned char[]> checked;
            unsigned char* payload = nullptr;
            if (writes != nullptr) {
                payload = writes->add(file->position(), size);
            } else {
                checked.reset(new unsigned char[size]);
                payload = checked.get();
            }
            file->read(size, payload);
            walkRecords(payload, size, table);
        } else {
            skip(file, size);
        }
        remaining -= size;
        if (size % 4 != 0) {
            const std::uint32_t filler = 4 - size % 4;
            if (filler > remaining)
                throw XAssumption(kSectionBeyondEnd);
            skip(file, filler);
            remaining -= filler;
        }
    }
}

/// The walk of walkObject over the file's bytes in memory: every read or
/// skip past the end raises the XFileRead the window would, naming its file;
/// with a table, the colour fields change in place as the walk passes them.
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
    const unsigned char* fileHeader = take(kSectionHeaderSize);
    if (readU32(fileHeader) != kFileId)
        throw XAssumption(kRecordNotFound);
    std::uint32_t remaining = readU32(fileHeader + 8);
    while (remaining != 0) {
        if (remaining < kSectionHeaderSize)
            throw XAssumption(kNoRoomForHeader);
        const unsigned char* section = take(kSectionHeaderSize);
        remaining -= kSectionHeaderSize;
        const std::uint32_t size = readU32(section + 8);
        if (size > remaining)
            throw XAssumption(kSectionBeyondEnd);
        unsigned char* payload = take(size);
        if (readU32(section) == kPrimitivesId)
            walkRecords(payload, size, table);
        remaining -= size;
        if (size % 4 != 0) {
            const std::uint32_t filler = 4 - size % 4;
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
    // Checked whole first, so a malformed file keeps every byte it had.
    walkObject(window, nullptr);
    walkObject(window, &table);
}

void checkObject(const Handle<SubFile>& file)
{
    walkObject(file, nullptr, nullptr);
}

void remapObject(const Handle<SubFile>& file, const RemapTable& table)
{
    PendingWrites writes;
    walkObject(file, &table, &writes);
    writes.writeTo(file);
}
