/*
 * Parses a 3DO file in one forward pass at construction: the header, then each section in turn,
 * filling the vertex table, the string table and a map of nodes. A node's key is the byte offset
 * of its record, which is also how records refer to each other, so a record may name one that has
 * not been read yet. The lookups resolve keys, indices and offsets on use and throw XAssumption
 * for one that does not exist. Once all sections are in, a visitor walks the graph and may swap
 * nodes in the map, which works because parents find children by key.
 */
#include "objects3d/N2TdoFile.h"

#include "archive/FileFactory.h"
#include "foundation/CharBuffer.h"
#include "foundation/SectionHeader.h"
#include "foundation/Units.h"
#include "foundation/XAssumption.h"
#include "images/TrackPalette.h"
#include "objects3d/N2ClassTexture.h"
#include "objects3d/N2DisplayClass.h"
#include "objects3d/N2DistanceSplitter.h"
#include "objects3d/N2ExtObject.h"
#include "objects3d/N2Line.h"
#include "objects3d/N2Null.h"
#include "objects3d/N2NumberList.h"
#include "objects3d/N2ObjectList.h"
#include "objects3d/N2PlaneCullFront.h"
#include "objects3d/N2PlaneOrder2.h"
#include "objects3d/N2PlaneOrder2CullFront.h"
#include "objects3d/N2PlaneOrder3.h"
#include "objects3d/N2PlaneOrder3CullFront.h"
#include "objects3d/N2PlaneOrder4CullFrontBack.h"
#include "objects3d/N2Polygon.h"
#include "objects3d/N2RecordWords.h"
#include "objects3d/N2Root.h"
#include "objects3d/N2ScaledBitmap.h"
#include "objects3d/N2StateSplitter.h"
#include "objects3d/N2TdoFileFixupVisitor.h"
#include "objects3d/N2TdoLayout.h"
#include "objects3d/N2TexturedGouraudPolygon.h"
#include "objects3d/N2TexturedPolygon.h"
#include "objects3d/N2TexturedPolygon2.h"
#include "objects3d/N2Texture.h"
#include "objects3d/N2Transformation.h"
#include "objects3d/N2Transformation2.h"
#include "objects3d/N2U1.h"
#include "objects3d/N2U3.h"

#include <algorithm>
#include <utility>

namespace {
/// Child visits the reader's traversal allows per node of the file.
constexpr std::size_t kVisitsPerNode = 64;

const char* const kBadId = "N2 3DO file id not 3DO4";
const char* const kFileSubtype = "N2 3DO file subtype not 0";
const char* const kSizeMismatch = "N2 3DO file size mismatch";
const char* const kNoRoomForHeader = "N2 3DO file not enough room left for header";
const char* const kSectionSubtype = "N2 3DO file subtype not zero";
const char* const kSectionTooBig = "N2 3DO section extends beyond end of file";
const char* const kUnknownSection = "N2 3DO Unrecognized section type";
const char* const kPrepSize = "N2 3DO PREP size not multiple of 16";
const char* const kPrepIndex = "N2 3DO PREP index value mismatch";
const char* const kReservedNotZero = "N2 3DO PRIM header reserved not zero";
const char* const kUnknownRecord = "N2 TDO File unknown instruction type";
const char* const kNoObject = "N2 3DO file nonexistent subobject referenced";
const char* const kNoVertex = "N2 3DO file nonexistent vertex referenced";
const char* const kNoString = "N2 3DO file nonexistent string referenced";
const char* const kNoColour = "N2 3DO nonexistent colour referenced";
const char* const kNoDisplayClass = "N2 3DO unknown display class";

using L = N2TdoLayout;

/// File display class numbers and the engine's internal classes.
constexpr std::int32_t kDisplayClasses[][2] = {
    {0, 15}, {1, 8}, {2, 19}, {3, 12}, {4, 1}, {5, 10}, {6, 4}, {7, 2}, {8, 16}, {9, 0}, {10, 13}, {11, 18},
    {12, 11}, {13, 17}, {14, 7}, {15, 14}, {26, 17}, {27, 17}, {29, 9}, {30, 6},
};

/// A node of class Node, held as every node is.
template <class Node, class... Arguments>
Handle<ThreeDObject> make(Arguments&&... arguments)
{
    // Forwarding passes the buffer by reference, so what a node's constructor reads advances the
    // caller's buffer; readRecords depends on that to find the next record.
    return Handle<ThreeDObject>(new Node(std::forward<Arguments>(arguments)...));
}
}

N2TdoFile::N2TdoFile(const Handle<SubFile>& file, FileFactory* factory) : TdoFile(file), mFactory(factory)
{
    // Several file numbers may share one internal class: 13, 26 and 27 all give 17. A number with
    // no entry, such as 16, makes displayClass throw.
    for (const auto& entry : kDisplayClasses)
        mDisplayClasses[entry[0]] = entry[1];
    mPalette = trackPalette(mFactory);

    mFile->seek(0);
    const SectionHeader header(mFile);
    if (header.id() != L::kFileId)
        throw XAssumption(kBadId);
    if (header.subtype() != 0)
        throw XAssumption(kFileSubtype);
    // The sum is taken in 64 bits, so a size near the 32-bit limit cannot wrap round and match a
    // small file.
    if (std::uint64_t(header.size()) + SectionHeader::kSize != mFile->size())
        throw XAssumption(kSizeMismatch);

    // Counts the bytes of the file body not yet consumed. It is unsigned, so the header and
    // section sizes are compared with it before they are subtracted.
    std::uint32_t remaining = header.size();
    while (remaining != 0) {
        if (remaining < SectionHeader::kSize)
            throw XAssumption(kNoRoomForHeader);
        const SectionHeader section(mFile);
        remaining -= SectionHeader::kSize;
        if (section.subtype() != 0)
            throw XAssumption(kSectionSubtype);
        // Checked before the allocation below, so a false size cannot ask for more memory than the
        // file has bytes.
        if (section.size() > remaining)
            throw XAssumption(kSectionTooBig);
        std::vector<unsigned char> data(section.size());
        mFile->read(section.size(), data.data());
        readSection(section.id(), data);
        remaining -= section.size();
        // A section's own size leaves out its padding, but the file's size includes it, so the
        // padding is both read past and subtracted.
        if (const std::uint32_t padding = L::padding(section.size()); padding != 0) {
            unsigned char discarded[L::kSectionAlignment];
            mFile->read(padding, discarded);
            remaining -= padding;
        }
    }

    // Must be known before the walk, since the visitor builds the track nodes only for the main
    // file.
    mMainFile = mFile->baseName() == mFactory->directory().name();
    FixupVisitor fixup(this, mMainFile);
    // A genuine file visits each node a few times at most; a budget in
    // proportion to its nodes keeps a large track readable and bounds what
    // shared nodes can make a small file cost.
    fixup.limitVisits(std::max(ThreeDObjectVisitor::kMaxVisits, kVisitsPerNode * mObjects.size()));
    // With 10,000 nodes the budget is at least 640,000 visits; a small file keeps the visitor's
    // own default. If no record section was read, the map is empty and the root key is still 0, so
    // root throws here.
    root()->accept(fixup);
}

N2TdoFile::~N2TdoFile() = default;

void N2TdoFile::readSection(std::uint32_t id, const std::vector<unsigned char>& data)
{
    switch (id) {
    case L::kPrepId:
        readVertices(data);
        break;
    // A recognised section whose contents are not kept; an unrecognised id throws instead.
    case L::kNormId:
        break;
    case L::kStrnId:
        // Kept as raw bytes because nodes name strings by byte offset. A second such section would
        // replace the first, whereas vertices are appended.
        mStrings = data;
        break;
    case L::kPrimId:
        readRecords(data);
        break;
    default:
        throw XAssumption(kUnknownSection);
    }
}

void N2TdoFile::readVertices(const std::vector<unsigned char>& data)
{
    if (data.size() % L::kPrepEntrySize != 0)
        throw XAssumption(kPrepSize);
    const std::size_t count = data.size() / L::kPrepEntrySize;
    mVertices.reserve(mVertices.size() + count);
    for (std::size_t i = 0; i < count; ++i) {
        const unsigned char* entry = data.data() + i * L::kPrepEntrySize;
        // Each entry opens with its own index, which must equal its position counted from zero in
        // this section. Entries can then be stored without their indices and found by position.
        if (readU32(entry) != i)
            throw XAssumption(kPrepIndex);
        // The three signed coordinates follow the four-byte index and are stored in kilometres,
        // the unit that callers of vertex receive.
        mVertices.emplace_back(lengthToKilometres(readS32(entry + 4)), lengthToKilometres(readS32(entry + 8)),
            lengthToKilometres(readS32(entry + 12)));
    }
}

void N2TdoFile::readRecords(const std::vector<unsigned char>& data)
{
    const std::uint32_t size = std::uint32_t(data.size());
    CharBuffer buffer(size, data.data());
    // The section opens with the key of the root's child, ahead of the first record; it is only
    // looked up when the root is asked for its child.
    const std::int32_t rootChild = readSignedWord(buffer);
    std::uint32_t offset = L::kFirstRecord;
    while (offset < size) {
        unsigned char header[L::kRecordHeaderSize];
        buffer.read(L::kRecordHeaderSize, header);
        if (readU32(header + 1) != 0)
            throw XAssumption(kReservedNotZero);
        // Taken after the header, so that the distance the buffer moves from here is the length of
        // the body alone.
        const std::uint32_t bodyStart = buffer.position();
        const std::int32_t key = std::int32_t(offset);
        mObjects[key] = readRecord(header[0], buffer, key);
        // Records carry no length, so the next offset follows from how much the node's constructor
        // read. A plain polygon with four vertices has seven body words, 28 bytes; with the five
        // header bytes the next key is 33 higher. A constructor that reads a word too many or too
        // few shifts every later key and header.
        offset += L::kRecordHeaderSize + (buffer.position() - bodyStart);
    }
    // Gives a reference of -1 a real node to resolve to, so object does not throw for it. Record
    // keys are offsets and not negative in a section below 2 GB, which leaves -1 and -2 free.
    mObjects[kNullKey] = Handle<ThreeDObject>(new N2Null(kNullKey));
    Handle<N2Root> root(new N2Root(this, kRootKey));
    root->addChild(rootChild);
    mObjects[kRootKey] = root;
    mRootKey = kRootKey;
}

// Chooses the node class by the type byte and, for polygons, wrappers and splitters, by a subtype
// word consumed here, so those constructors start just after it. An unmatched subtype breaks out
// of its inner switch and reaches the same throw as an unknown type.
Handle<ThreeDObject> N2TdoFile::readRecord(std::uint8_t type, CharBuffer& buffer, std::int32_t key)
{
    switch (type) {
    case N2Polygon::kType:
        switch (readWord(buffer)) {
        case N2Polygon::kSubtype:
            return make<N2Polygon>(this, buffer, key);
        case N2TexturedPolygon::kSubtype:
            return make<N2TexturedPolygon>(this, buffer, key);
        case N2TexturedPolygon2::kSubtype:
            return make<N2TexturedPolygon2>(this, buffer, key);
        case N2TexturedGouraudPolygon::kSubtype:
            return make<N2TexturedGouraudPolygon>(this, buffer, key);
        }
        break;
    case N2ScaledBitmap::kType:
        return make<N2ScaledBitmap>(this, buffer, key);
    case N2ObjectList::kType:
        return make<N2ObjectList>(this, buffer, key);
    case L::kWrapper: {
        // In a wrapper the child key comes before the subtype, so it has to be read first and
        // handed to the constructor.
        const std::int32_t child = readSignedWord(buffer);
        switch (readWord(buffer)) {
        case N2U3::kSubtype:
            return make<N2U3>(this, buffer, key, child);
        case N2Texture::kSubtype:
            return make<N2Texture>(this, buffer, key, child);
        case N2DisplayClass::kSubtype:
            return make<N2DisplayClass>(this, buffer, key, child);
        case N2ClassTexture::kSubtype:
            return make<N2ClassTexture>(this, buffer, key, child);
        }
        break;
    }
    case N2PlaneCullFront::kType:
        return make<N2PlaneCullFront>(this, buffer, key);
    case N2PlaneOrder2CullFront::kType:
        return make<N2PlaneOrder2CullFront>(this, buffer, key);
    case N2PlaneOrder4CullFrontBack::kType:
        return make<N2PlaneOrder4CullFrontBack>(this, buffer, key);
    case N2PlaneOrder3CullFront::kType:
        return make<N2PlaneOrder3CullFront>(this, buffer, key);
    case N2PlaneOrder3::kType:
        return make<N2PlaneOrder3>(this, buffer, key);
    case N2PlaneOrder2::kType:
        return make<N2PlaneOrder2>(this, buffer, key);
    case N2Transformation::kType:
        return make<N2Transformation>(this, buffer, key);
    case N2ExtObject::kType:
        return make<N2ExtObject>(this, buffer, key);
    case N2U1::kType:
        return make<N2U1>(this, buffer, key);
    case N2NumberList::kType:
        return make<N2NumberList>(this, buffer, key);
    case L::kSplitter:
        switch (readWord(buffer)) {
        case N2DistanceSplitter::kSubtype:
            return make<N2DistanceSplitter>(this, buffer, key);
        case N2StateSplitter::kSubtype:
            return make<N2StateSplitter>(this, buffer, key);
        }
        break;
    case N2Transformation2::kType:
        return make<N2Transformation2>(this, buffer, key);
    case N2Line::kType:
        return make<N2Line>(this, buffer, key);
    }
    throw XAssumption(kUnknownRecord);
}

Handle<ThreeDObject> N2TdoFile::root() const
{
    return object(mRootKey);
}

// Returns the node stored under the key at this moment; a handle obtained before a replacement
// still refers to the old node.
Handle<ThreeDObject> N2TdoFile::object(std::int32_t key) const
{
    const auto found = mObjects.find(key);
    if (found == mObjects.end())
        throw XAssumption(kNoObject);
    return found->second;
}

Vertex N2TdoFile::vertex(std::uint32_t index) const
{
    if (index >= mVertices.size())
        throw XAssumption(kNoVertex);
    return mVertices[index];
}

std::string N2TdoFile::stringAt(std::uint32_t offset) const
{
    // An offset is accepted at 0 or just after a zero byte. In a table holding ab, zero, cd, zero,
    // offsets 0 and 3 are valid, 1 throws because the byte before it is a letter, and 6 throws as
    // past the end.
    if (offset >= mStrings.size() || (offset != 0 && mStrings[offset - 1] != 0))
        throw XAssumption(kNoString);
    std::string text;
    // The bound on the table size ends a last string that has no zero byte after it.
    for (std::size_t i = offset; i < mStrings.size() && mStrings[i] != 0; ++i)
        text.push_back(char(mStrings[i]));
    return text;
}

Colour N2TdoFile::colour(std::uint32_t index) const
{
    // Both limits hold: a shorter palette lowers the limit, but a longer one does not raise it
    // above 256 entries.
    if (index >= 256 || index >= mPalette->size())
        throw XAssumption(kNoColour);
    return mPalette->colourAt(index);
}

std::int32_t N2TdoFile::displayClass(std::int32_t number) const
{
    const auto found = mDisplayClasses.find(number);
    if (found == mDisplayClasses.end())
        throw XAssumption(kNoDisplayClass);
    return found->second;
}

void N2TdoFile::replaceObject(const Handle<ThreeDObject>& node)
{
    // The node must report the key of the one it is to replace; parents then reach it on their
    // next lookup. Under a new key it would be added beside the old node instead.
    mObjects[node->key()] = node;
}
