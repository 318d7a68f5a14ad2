#include "tracks/ICR2TrkFile.h"

#include "foundation/Id.h"
#include "foundation/LittleEndian.h"
#include "foundation/Units.h"
#include "foundation/XAssumption.h"

#include <algorithm>
#include <cstdlib>

namespace {

const std::uint32_t kTrakId = makeId('T', 'R', 'A', 'K');
const std::uint32_t kHeaderSize = 68;
const std::uint32_t kPieceSize = 32;
const std::uint32_t kBoundarySize = 12;
const std::uint32_t kSectionSize = 52;
const std::uint32_t kObjectSize = 20;
/// The header has room for this many line offsets.
const std::uint32_t kMaxLines = 11;
/// How far the altitude at the end of a section may miss the start of the next.
const std::int64_t kAltitudeTolerance = 3;

const char* const kIdNotTrak = "ICR2 TRK file id not TRAK";
const char* const kTypeNotOne = "ICR2 TRK file type not 1";
const char* const kTooManyLines = "ICR2 TRK file line count above 11";
const char* const kDelta4 = "ICR2 TRK file altitude delta 4 error";
const char* const kDelta5 = "ICR2 TRK file altitude delta 5 error";
const char* const kUnknownSectionType = "ICR2 TRK file unknown section type";
const char* const kPiecesIndex = "ICR2 TRK file pieces index error";
const char* const kSectionStart = "ICR2 TRK file section start error";
const char* const kSurfaceStart = "ICR2 TRK file surface start error";
const char* const kAltitudeMismatch = "ICR2 TRK file altitude mismatch";
const char* const kTotalLength = "ICR2 TRK file total length error";
const char* const kTotalSurfaceLength = "ICR2 TRK file total surface length error";
const char* const kNoLines = "ICR2 TRK file has no lines";

/// A table whose size comes from the header must lie within the file before
/// anything is reserved for it; a damaged count fails as a short read would.
std::vector<unsigned char> readBlock(const Handle<SubFile>& file, std::uint64_t count)
{
    file->checkReadable(count);
    std::vector<unsigned char> block(count);
    file->read(std::uint32_t(count), block.data());
    return block;
}

std::int32_t word(const unsigned char* record, std::uint32_t index)
{
    return readS32(record + 4 * index);
}

} // namespace

ICR2TrkFile::ICR2TrkFile(const Handle<SubFile>& file) : TrkFile(file)
{
    file->seek(0);
    unsigned char header[kHeaderSize];
    file->read(kHeaderSize, header);
    if (readU32(header) != kTrakId)
        throw XAssumption(kIdNotTrak);
    if (readU32(header + 4) != 1)
        throw XAssumption(kTypeNotOne);
    const std::uint32_t lines = readU32(header + 12);
    if (lines > kMaxLines)
        throw XAssumption(kTooManyLines);
    const std::uint32_t sections = readU32(header + 16);
    const std::uint32_t surfaceTableSize = readU32(header + 20);

    mTotalLength = readS32(header + 8);
    for (std::uint32_t j = 0; j < lines; ++j)
        mLineOffsets.push_back(readS32(header + 24 + 4 * j));

    // The section table repeats what the section headers say; it is not used.
    readBlock(file, 4 * std::uint64_t(sections));

    const std::uint64_t pieceCount = std::uint64_t(lines) * sections;
    const std::vector<unsigned char> pieces = readBlock(file, kPieceSize * pieceCount);
    mPieces.reserve(pieceCount);
    for (std::uint64_t p = 0; p < pieceCount; ++p) {
        const unsigned char* record = pieces.data() + kPieceSize * p;
        Piece piece;
        piece.a = word(record, 0);
        piece.b = word(record, 1);
        piece.c = word(record, 2);
        piece.d = word(record, 3);
        // Words 4 and 5 are the slope's coefficients 3a and 2b.
        if (std::int64_t(word(record, 4)) != 3 * std::int64_t(piece.a))
            throw XAssumption(kDelta4);
        if (std::int64_t(word(record, 5)) != 2 * std::int64_t(piece.b))
            throw XAssumption(kDelta5);
        piece.value1 = word(record, 6);
        piece.value2 = word(record, 7);
        mPieces.push_back(piece);
    }

    const std::vector<unsigned char> surfaces = readBlock(file, surfaceTableSize);
    mBoundaries.reserve(surfaceTableSize / kBoundarySize);
    for (std::uint32_t s = 0; s + kBoundarySize <= surfaceTableSize; s += kBoundarySize) {
        const unsigned char* record = surfaces.data() + s;
        mBoundaries.push_back(Boundary{word(record, 0), word(record, 1), word(record, 2)});
    }

    mSections.reserve(std::min<std::uint32_t>(sections, file->remaining() / kSectionSize));
    std::int64_t runningLength = 0;
    std::uint64_t runningBoundaries = 0;
    for (std::uint32_t x = 0; x < sections; ++x) {
        unsigned char record[kSectionSize];
        file->read(kSectionSize, record);
        const std::uint32_t type = readU32(record);
        if (type != 1 && type != 2)
            throw XAssumption(kUnknownSectionType);
        const std::uint32_t pieceIndex = readU32(record + 36);
        if (pieceIndex != std::uint64_t(lines) * x)
            throw XAssumption(kPiecesIndex);
        Section section;
        section.curve = type == 2;
        section.start = word(record, 1);
        section.length = word(record, 2);
        if (section.start != runningLength)
            throw XAssumption(kSectionStart);
        runningLength += section.length;
        const std::uint32_t boundaryCount = readU32(record + 40);
        const std::uint32_t surfaceStart = readU32(record + 44);
        if (surfaceStart != runningBoundaries)
            throw XAssumption(kSurfaceStart);
        runningBoundaries += boundaryCount;

        if (x >= 1) {
            for (std::uint32_t j = 0; j < lines; ++j) {
                const Piece& before = mPieces[(x - 1) * lines + j];
                const Piece& after = mPieces[x * lines + j];
                const std::int64_t end = std::int64_t(before.a) + before.b + before.c + before.d;
                if (std::llabs(end - after.d) > kAltitudeTolerance)
                    throw XAssumption(kAltitudeMismatch);
            }
        }

        section.heading = word(record, 3);
        for (std::uint32_t v = 0; v < section.values.size(); ++v)
            section.values[v] = word(record, 4 + v);
        section.pieceIndex = std::int32_t(pieceIndex);
        section.boundaryCount = std::int32_t(boundaryCount);
        section.surfaceStart = std::int32_t(surfaceStart);
        const std::uint32_t objectCount = readU32(record + 48);
        section.objectCount = std::int32_t(objectCount);
        section.firstObject = std::int32_t(mObjects.size());
        mSections.push_back(section);

        const std::vector<unsigned char> objects = readBlock(file, kObjectSize * std::uint64_t(objectCount));
        for (std::uint32_t e = 0; e < objectCount; ++e) {
            const unsigned char* object = objects.data() + kObjectSize * e;
            mObjects.push_back(
                Object{word(object, 1), word(object, 2), word(object, 0), word(object, 3), word(object, 4)});
        }
    }

    if (runningLength != mTotalLength)
        throw XAssumption(kTotalLength);
    if (kBoundarySize * runningBoundaries != surfaceTableSize)
        throw XAssumption(kTotalSurfaceLength);
}

double ICR2TrkFile::sectionStart(std::int32_t section) const
{
    return lengthToKilometres(mSections[section].start);
}

double ICR2TrkFile::sectionLength(std::int32_t section) const
{
    return lengthToKilometres(mSections[section].length);
}

double ICR2TrkFile::sectionHeading(std::int32_t section) const
{
    return angleToDegrees(mSections[section].heading);
}

double ICR2TrkFile::curveValue1(std::int32_t section) const
{
    return lengthToKilometres(mSections[section].values[0]);
}

double ICR2TrkFile::curveValue2(std::int32_t section) const
{
    return lengthToKilometres(mSections[section].values[1]);
}

double ICR2TrkFile::curveAngle(std::int32_t section) const
{
    // The curve angle is stored in half turns: w × 720 / 2^32 degrees.
    return 2.0 * angleToDegrees(mSections[section].values[2]);
}

std::int32_t ICR2TrkFile::sectionAttributeCount(std::int32_t section) const
{
    return mSections[section].curve ? 2 : 5;
}

const char* ICR2TrkFile::sectionAttributeText(std::int32_t section, std::int32_t k) const
{
    return attributeText(sectionAttribute(section, k));
}

std::int32_t ICR2TrkFile::sectionAttribute(std::int32_t section, std::int32_t k) const
{
    const Section& s = mSections[section];
    return s.values[s.curve ? 3 + k : k];
}

std::int32_t ICR2TrkFile::lineCount(std::int32_t) const
{
    return std::int32_t(mLineOffsets.size());
}

std::int32_t ICR2TrkFile::pieceIndex(std::int32_t section, std::int32_t line) const
{
    return mSections[section].pieceIndex + line;
}

double ICR2TrkFile::lineOffset(std::int32_t line) const
{
    if (mLineOffsets.empty())
        throw XAssumption(kNoLines);
    const std::int64_t count = std::int64_t(mLineOffsets.size());
    return lengthToKilometres(mLineOffsets[std::size_t((line % count + count) % count)]);
}

double ICR2TrkFile::pieceAltitude(std::int32_t piece) const
{
    return lengthToKilometres(mPieces[piece].d);
}

double ICR2TrkFile::pieceCubic(std::int32_t piece) const
{
    return lengthToKilometres(mPieces[piece].a);
}

double ICR2TrkFile::pieceQuadratic(std::int32_t piece) const
{
    return lengthToKilometres(mPieces[piece].b);
}

double ICR2TrkFile::pieceLinear(std::int32_t piece) const
{
    return lengthToKilometres(mPieces[piece].c);
}

double ICR2TrkFile::pieceValue1(std::int32_t piece) const
{
    return lengthToKilometres(mPieces[piece].value1);
}

double ICR2TrkFile::pieceValue2(std::int32_t piece) const
{
    return lengthToKilometres(mPieces[piece].value2);
}

double ICR2TrkFile::pieceValue3(std::int32_t piece) const
{
    // The file has no third value; the first stands in for it.
    return lengthToKilometres(mPieces[piece].value1);
}

std::int32_t ICR2TrkFile::objectIndex(std::int32_t section, std::int32_t k) const
{
    return mSections[section].firstObject + k;
}

double ICR2TrkFile::objectDistance1(std::int32_t object) const
{
    return lengthToKilometres(mObjects[object].distance1);
}

double ICR2TrkFile::objectDistance2(std::int32_t object) const
{
    return lengthToKilometres(mObjects[object].distance2);
}

std::int32_t ICR2TrkFile::objectAttribute(std::int32_t object, std::int32_t k) const
{
    const Object& o = mObjects[object];
    switch (k) {
    case 0:
        return o.attribute0;
    case 1:
        return o.attribute1;
    default:
        return o.attribute2;
    }
}

const char* ICR2TrkFile::objectAttributeText(std::int32_t object, std::int32_t k) const
{
    return attributeText(objectAttribute(object, k));
}

std::int32_t ICR2TrkFile::surfaceCount(std::int32_t section) const
{
    return mSections[section].boundaryCount - 1;
}

std::int32_t ICR2TrkFile::surfaceIndex(std::int32_t section, std::int32_t k) const
{
    return mSections[section].surfaceStart + k;
}

double ICR2TrkFile::surfaceEdgeA1(std::int32_t boundary) const
{
    return lengthToKilometres(mBoundaries[boundary].value1);
}

double ICR2TrkFile::surfaceEdgeA2(std::int32_t boundary) const
{
    return lengthToKilometres(mBoundaries[boundary].value2);
}

double ICR2TrkFile::surfaceEdgeB1(std::int32_t boundary) const
{
    return lengthToKilometres(mBoundaries[boundary + 1].value1);
}

double ICR2TrkFile::surfaceEdgeB2(std::int32_t boundary) const
{
    return lengthToKilometres(mBoundaries[boundary + 1].value2);
}

const char* ICR2TrkFile::attributeText(std::int32_t value)
{
    switch (std::uint32_t(value)) {
    case 0x07070707:
        return "0x07070707";
    case 0x08080808:
        return "0x08080808";
    case 0x40000000:
        return "0x40000000";
    case 0xCCCCCCCC:
        return "0xCCCCCCCC";
    default:
        return nullptr;
    }
}
