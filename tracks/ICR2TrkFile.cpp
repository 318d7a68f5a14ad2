/*
 * Reads a TRK file front to back in the constructor and serves the decoded records through
 * index-based accessors. The order is fixed by the file: header, section table, pieces,
 * boundaries, then the section records with their objects between them. Sections refer to pieces,
 * boundaries and objects by index into flat vectors, and those indices are checked against running
 * totals while reading. Lengths and angles stay in file units until an accessor converts them. A
 * file that breaks a rule raises XAssumption, so a constructed track has passed the checks.
 */
#include "tracks/ICR2TrkFile.h"

#include "foundation/Id.h"
#include "foundation/LittleEndian.h"
#include "foundation/Units.h"
#include "foundation/XAssumption.h"

#include <algorithm>
#include <cstdlib>

namespace {

const std::uint32_t kTrakId = makeId('T', 'R', 'A', 'K');
// Six words and eleven line offsets: 17 × 4 = 68 bytes, read in full even when fewer lines are
// used.
const std::uint32_t kHeaderSize = 68;
// The record sizes are the word counts of the namespaces below times four: 8 words for a piece, 3
// for a boundary, 13 for a section and 5 for an object.
const std::uint32_t kPieceSize = 32;
const std::uint32_t kBoundarySize = 12;
const std::uint32_t kSectionSize = 52;
const std::uint32_t kObjectSize = 20;
/// The header has room for this many line offsets.
const std::uint32_t kMaxLines = 11;
/// How far the altitude at the end of a section may miss the start of the next.
const std::int64_t kAltitudeTolerance = 3;

// The tests compare these texts literally, so a change here needs the same change there.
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

// Word indices within each record of the file.
namespace HeaderWord {
// Indices count words, not bytes: word() multiplies by four, so the line offsets at index 6 start
// at byte 24.
constexpr std::uint32_t kId = 0;
constexpr std::uint32_t kType = 1;
constexpr std::uint32_t kTotalLength = 2;
constexpr std::uint32_t kLineCount = 3;
constexpr std::uint32_t kSectionCount = 4;
constexpr std::uint32_t kSurfaceTableSize = 5;
/// Up to kMaxLines offsets follow.
constexpr std::uint32_t kLineOffsets = 6;
}
namespace PieceWord {
constexpr std::uint32_t kCubic = 0;
constexpr std::uint32_t kQuadratic = 1;
constexpr std::uint32_t kLinear = 2;
constexpr std::uint32_t kAltitude = 3;
/// The slope's coefficients, 3a and 2b.
constexpr std::uint32_t kSlopeCubic = 4;
constexpr std::uint32_t kSlopeQuadratic = 5;
constexpr std::uint32_t kValue1 = 6;
constexpr std::uint32_t kValue2 = 7;
}
namespace BoundaryWord {
constexpr std::uint32_t kValue1 = 0;
constexpr std::uint32_t kValue2 = 1;
constexpr std::uint32_t kCode = 2;
}
namespace SectionWord {
constexpr std::uint32_t kType = 0;
constexpr std::uint32_t kStart = 1;
constexpr std::uint32_t kLength = 2;
constexpr std::uint32_t kHeading = 3;
/// Five words of curve values or attributes.
constexpr std::uint32_t kValues = 4;
// The five value words take indices 4 to 8, so this follows at 9.
constexpr std::uint32_t kPieceIndex = 9;
constexpr std::uint32_t kBoundaryCount = 10;
constexpr std::uint32_t kSurfaceStart = 11;
constexpr std::uint32_t kObjectCount = 12;
}
namespace ObjectWord {
constexpr std::uint32_t kAttribute0 = 0;
constexpr std::uint32_t kDistance1 = 1;
constexpr std::uint32_t kDistance2 = 2;
constexpr std::uint32_t kAttribute1 = 3;
constexpr std::uint32_t kAttribute2 = 4;
}

constexpr std::uint32_t kStraight = 1;
constexpr std::uint32_t kCurve = 2;

/// A table whose size comes from the header must lie within the file before
/// anything is reserved for it; a damaged count fails as a short read would.
std::vector<unsigned char> readBlock(const Handle<SubFile>& file, std::uint64_t count)
{
    // The count is still 64 bits wide here. Narrowing it before this check would let a size such
    // as 2^32 pass as 0.
    file->checkReadable(count);
    std::vector<unsigned char> block(count);
    file->read(std::uint32_t(count), block.data());
    return block;
}

std::int32_t word(const unsigned char* record, std::uint32_t index)
{
    return readS32(record + 4 * index);
}

std::uint32_t unsignedWord(const unsigned char* record, std::uint32_t index)
{
    return readU32(record + 4 * index);
}

} // namespace

// The steps follow the file order, as they share one read position; even the unused section table
// must be read to reach the pieces. The pieces must also be in memory before readSections, which
// compares their altitudes.
ICR2TrkFile::ICR2TrkFile(const Handle<SubFile>& file) : TrkFile(file)
{
    const Counts counts = readHeader(file);
    // The section table repeats what the section headers say; it is not used.
    readBlock(file, 4 * std::uint64_t(counts.sections));
    // Widened before multiplying, because 11 lines times a damaged section count can exceed 32
    // bits.
    readPieces(file, std::uint64_t(counts.lines) * counts.sections);
    readBoundaries(file, counts.surfaceTableSize);
    readSections(file, counts);
}

// Checks id, type and line count in that order and returns the counts that the later steps need.
// The section count and surface table size are not checked here; they fail later, when the tables
// they describe do not fit the file.
ICR2TrkFile::Counts ICR2TrkFile::readHeader(const Handle<SubFile>& file)
{
    file->seek(0);
    unsigned char header[kHeaderSize];
    file->read(kHeaderSize, header);
    if (unsignedWord(header, HeaderWord::kId) != kTrakId)
        throw XAssumption(kIdNotTrak);
    if (unsignedWord(header, HeaderWord::kType) != 1)
        throw XAssumption(kTypeNotOne);
    Counts counts;
    counts.lines = unsignedWord(header, HeaderWord::kLineCount);
    // Also keeps the offset loop inside the header: the last index is 6 + 10 = 16, the final word
    // of 17.
    if (counts.lines > kMaxLines)
        throw XAssumption(kTooManyLines);
    counts.sections = unsignedWord(header, HeaderWord::kSectionCount);
    counts.surfaceTableSize = unsignedWord(header, HeaderWord::kSurfaceTableSize);

    mTotalLength = word(header, HeaderWord::kTotalLength);
    for (std::uint32_t j = 0; j < counts.lines; ++j)
        mLineOffsets.push_back(word(header, HeaderWord::kLineOffsets + j));
    return counts;
}

// A piece gives the altitude along one line of one section as a cubic, with coefficients a to d.
// The file also stores the slope's coefficients, which are checked here and then dropped.
void ICR2TrkFile::readPieces(const Handle<SubFile>& file, std::uint64_t count)
{
    const std::vector<unsigned char> pieces = readBlock(file, kPieceSize * count);
    mPieces.reserve(count);
    for (std::uint64_t p = 0; p < count; ++p) {
        const unsigned char* record = pieces.data() + kPieceSize * p;
        Piece piece;
        piece.a = word(record, PieceWord::kCubic);
        piece.b = word(record, PieceWord::kQuadratic);
        piece.c = word(record, PieceWord::kLinear);
        piece.d = word(record, PieceWord::kAltitude);
        // The slope of at³ + bt² + ct + d is 3at² + 2bt + c, so a = 2 demands 6 here. The product
        // is formed in 64 bits, so a large coefficient cannot match by wrapping around.
        if (std::int64_t(word(record, PieceWord::kSlopeCubic)) != 3 * std::int64_t(piece.a))
            throw XAssumption(kDelta4);
        if (std::int64_t(word(record, PieceWord::kSlopeQuadratic)) != 2 * std::int64_t(piece.b))
            throw XAssumption(kDelta5);
        piece.value1 = word(record, PieceWord::kValue1);
        piece.value2 = word(record, PieceWord::kValue2);
        mPieces.push_back(piece);
    }
}

void ICR2TrkFile::readBoundaries(const Handle<SubFile>& file, std::uint32_t tableSize)
{
    const std::vector<unsigned char> surfaces = readBlock(file, tableSize);
    mBoundaries.reserve(tableSize / kBoundarySize);
    // Only whole records are taken: a table of 30 bytes gives the records at 0 and 12, and the
    // last 6 bytes are skipped. Such a size is refused at the end of readSections.
    for (std::uint32_t s = 0; s + kBoundarySize <= tableSize; s += kBoundarySize) {
        const unsigned char* record = surfaces.data() + s;
        mBoundaries.push_back(
            Boundary{word(record, BoundaryWord::kValue1), word(record, BoundaryWord::kValue2), word(record, BoundaryWord::kCode)});
    }
}

// Reads the section records, each followed directly by its objects, and checks that they continue
// one another without gaps. The order of the checks decides which error a file with several faults
// reports.
void ICR2TrkFile::readSections(const Handle<SubFile>& file, const Counts& counts)
{
    // The section count may be damaged, so the reservation is limited to the number of records
    // that the rest of the file could hold.
    mSections.reserve(std::min<std::uint32_t>(counts.sections, file->remaining() / kSectionSize));
    // Running totals in 64 bits. Sections of length 10, 20 and 30 must start at 0, 10 and 30, and
    // the boundary total works the same way.
    std::int64_t runningLength = 0;
    std::uint64_t runningBoundaries = 0;
    for (std::uint32_t x = 0; x < counts.sections; ++x) {
        unsigned char record[kSectionSize];
        file->read(kSectionSize, record);
        const std::uint32_t type = unsignedWord(record, SectionWord::kType);
        if (type != kStraight && type != kCurve)
            throw XAssumption(kUnknownSectionType);
        const std::uint32_t pieceIndex = unsignedWord(record, SectionWord::kPieceIndex);
        // Every section owns one piece per line, so with four lines section 2 must start at piece
        // 8. This is what lets checkAltitudesJoin work out piece indices by itself.
        if (pieceIndex != std::uint64_t(counts.lines) * x)
            throw XAssumption(kPiecesIndex);
        Section section;
        section.curve = type == kCurve;
        section.start = word(record, SectionWord::kStart);
        section.length = word(record, SectionWord::kLength);
        if (section.start != runningLength)
            throw XAssumption(kSectionStart);
        runningLength += section.length;
        const std::uint32_t boundaryCount = unsignedWord(record, SectionWord::kBoundaryCount);
        const std::uint32_t surfaceStart = unsignedWord(record, SectionWord::kSurfaceStart);
        if (surfaceStart != runningBoundaries)
            throw XAssumption(kSurfaceStart);
        runningBoundaries += boundaryCount;
        // The first section has no predecessor. The last is never compared with the first, so the
        // track need not close in altitude.
        if (x >= 1)
            checkAltitudesJoin(x, counts.lines);

        section.heading = word(record, SectionWord::kHeading);
        for (std::uint32_t v = 0; v < section.values.size(); ++v)
            section.values[v] = word(record, SectionWord::kValues + v);
        section.pieceIndex = std::int32_t(pieceIndex);
        section.boundaryCount = std::int32_t(boundaryCount);
        section.surfaceStart = std::int32_t(surfaceStart);
        const std::uint32_t objectCount = unsignedWord(record, SectionWord::kObjectCount);
        section.objectCount = std::int32_t(objectCount);
        // Must be taken before readObjects appends, so that it is the index of this section's
        // first object. Without objects it is merely the current size of the list.
        section.firstObject = std::int32_t(mObjects.size());
        mSections.push_back(section);
        // The objects lie between this section record and the next, so they must be read before
        // the loop goes on.
        readObjects(file, objectCount);
    }

    // Compared only after the last section. A file without sections passes with both totals at
    // zero.
    if (runningLength != mTotalLength)
        throw XAssumption(kTotalLength);
    if (kBoundarySize * runningBoundaries != counts.surfaceTableSize)
        throw XAssumption(kTotalSurfaceLength);
}

// Compares the end of a section with the start of the next on each line. The caller must pass a
// section of at least 1, as the one before it is looked up.
void ICR2TrkFile::checkAltitudesJoin(std::uint32_t section, std::uint32_t lines) const
{
    for (std::uint32_t j = 0; j < lines; ++j) {
        const Piece& before = mPieces[(section - 1) * lines + j];
        const Piece& after = mPieces[section * lines + j];
        // At the end of a section t is 1, so the cubic is just the sum of its coefficients: 10,
        // 20, 30 and 40 end at 100. The first cast makes the whole sum 64 bits wide.
        const std::int64_t end = std::int64_t(before.a) + before.b + before.c + before.d;
        if (std::llabs(end - after.d) > kAltitudeTolerance)
            throw XAssumption(kAltitudeMismatch);
    }
}

void ICR2TrkFile::readObjects(const Handle<SubFile>& file, std::uint32_t count)
{
    const std::vector<unsigned char> objects = readBlock(file, kObjectSize * std::uint64_t(count));
    for (std::uint32_t e = 0; e < count; ++e) {
        const unsigned char* object = objects.data() + kObjectSize * e;
        // Object lists its distances first, whereas the file puts an attribute before them, so the
        // words are picked out of order here.
        mObjects.push_back(Object{word(object, ObjectWord::kDistance1), word(object, ObjectWord::kDistance2),
            word(object, ObjectWord::kAttribute0), word(object, ObjectWord::kAttribute1), word(object, ObjectWord::kAttribute2)});
    }
}

// Like the other accessors, this does not check its index; the caller must keep it below the
// section count.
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

// The first two value words are lengths only on a curve. On a straight the same words are
// attributes, so callers should ask isCurve first.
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

// A curve uses three of its five value words for its shape, which leaves two attributes; a
// straight has all five.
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
    // Skips the three shape words of a curve: k = 1 reads word 4 there, but word 1 on a straight.
    // k must be below sectionAttributeCount.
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
    // Without this check the remainder below would divide by zero.
    if (mLineOffsets.empty())
        throw XAssumption(kNoLines);
    const std::int64_t count = std::int64_t(mLineOffsets.size());
    return lengthToKilometres(mLineOffsets[std::size_t((line % count + count) % count)]);
}

// The altitude at the start of the piece, where t is 0 and only the constant term remains.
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

// Objects of all sections share one list, so the result goes to the object accessors as it is. It
// is valid only for k below the section's object count.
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
    // Any k other than 0 and 1 ends here, so an index out of range gives the last attribute and no
    // error.
    default:
        return o.attribute2;
    }
}

const char* ICR2TrkFile::objectAttributeText(std::int32_t object, std::int32_t k) const
{
    return attributeText(objectAttribute(object, k));
}

// Strips lie between neighbouring boundaries, so three boundaries make two strips. No boundaries
// give -1, which a loop up to the count treats as empty.
std::int32_t ICR2TrkFile::surfaceCount(std::int32_t section) const
{
    return mSections[section].boundaryCount - 1;
}

// A strip is numbered by its first boundary. Sections with 2 and 3 boundaries have the strips 0, 2
// and 3; number 1 is only the closing edge of strip 0.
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

// The far edge is the next boundary in the table, so the index must be that of a strip and not of
// a section's last boundary.
double ICR2TrkFile::surfaceEdgeB1(std::int32_t boundary) const
{
    return lengthToKilometres(mBoundaries[boundary + 1].value1);
}

double ICR2TrkFile::surfaceEdgeB2(std::int32_t boundary) const
{
    return lengthToKilometres(mBoundaries[boundary + 1].value2);
}

// Gives a text for four exact bit patterns and null for other values, so callers must test the
// result. The strings are literals and are not to be freed.
const char* ICR2TrkFile::attributeText(std::int32_t value)
{
    // Compared as unsigned because 0xCCCCCCCC does not fit a signed 32-bit label.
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
