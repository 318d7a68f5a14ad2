#pragma once

#include "tracks/TrkFile.h"

#include <array>
#include <cstdint>
#include <vector>

/// The ICR2 TRK layout, read and validated once in the constructor. The file
/// is never written.
class ICR2TrkFile : public TrkFile {
public:
    /// Reads the whole file; raises XAssumption naming the first broken rule,
    /// or the stream's XFileRead when the file ends early.
    explicit ICR2TrkFile(const Handle<SubFile>& file);

    std::int32_t totalLength() const override { return mTotalLength; }
    std::int32_t sectionCount() const override { return std::int32_t(mSections.size()); }
    bool isCurve(std::int32_t section) const override { return mSections[section].curve; }
    double sectionStart(std::int32_t section) const override;
    double sectionLength(std::int32_t section) const override;
    double sectionHeading(std::int32_t section) const override;
    double curveValue1(std::int32_t section) const override;
    double curveValue2(std::int32_t section) const override;
    double curveAngle(std::int32_t section) const override;
    std::int32_t sectionAttributeCount(std::int32_t section) const override;
    const char* sectionAttributeText(std::int32_t section, std::int32_t k) const override;
    std::int32_t sectionAttribute(std::int32_t section, std::int32_t k) const override;
    std::int32_t lineCount(std::int32_t unused) const override;
    std::int32_t pieceIndex(std::int32_t section, std::int32_t line) const override;
    double lineOffset(std::int32_t line) const override;
    double pieceAltitude(std::int32_t piece) const override;
    double pieceCubic(std::int32_t piece) const override;
    double pieceQuadratic(std::int32_t piece) const override;
    double pieceLinear(std::int32_t piece) const override;
    double pieceValue1(std::int32_t piece) const override;
    double pieceValue2(std::int32_t piece) const override;
    double pieceValue3(std::int32_t piece) const override;
    std::int32_t pieceAttributeCount(std::int32_t) const override { return 0; }
    std::int32_t pieceAttribute(std::int32_t, std::int32_t) const override { return 0; }
    std::int32_t objectCount(std::int32_t section) const override { return mSections[section].objectCount; }
    std::int32_t objectIndex(std::int32_t section, std::int32_t k) const override;
    double objectDistance1(std::int32_t object) const override;
    double objectDistance2(std::int32_t object) const override;
    double objectDistance3(std::int32_t) const override { return 0.0; }
    std::int32_t objectAttributeCount(std::int32_t) const override { return 3; }
    std::int32_t objectAttribute(std::int32_t object, std::int32_t k) const override;
    const char* objectAttributeText(std::int32_t object, std::int32_t k) const override;
    std::int32_t surfaceCount(std::int32_t section) const override;
    std::int32_t surfaceIndex(std::int32_t section, std::int32_t k) const override;
    double surfaceEdgeA1(std::int32_t boundary) const override;
    double surfaceEdgeA2(std::int32_t boundary) const override;
    double surfaceEdgeB1(std::int32_t boundary) const override;
    double surfaceEdgeB2(std::int32_t boundary) const override;
    std::int32_t surfaceCode(std::int32_t boundary) const override { return mBoundaries[boundary].code; }
    std::int32_t surfaceAttributeCount(std::int32_t) const override { return 0; }
    std::int32_t surfaceAttribute(std::int32_t, std::int32_t) const override { return 0; }

    /// The text of a raw attribute: one of the four special values written in
    /// hexadecimal, or null for any other value.
    static const char* attributeText(std::int32_t value);

private:
    /// What the header says the tables hold.
    struct Counts {
        std::uint32_t lines = 0;
        std::uint32_t sections = 0;
        /// Bytes of the boundary table.
        std::uint32_t surfaceTableSize = 0;
    };

    /// The header: its checks, the total length and the line offsets.
    Counts readHeader(const Handle<SubFile>& file);
    /// count pieces, each checked for its slope words.
    void readPieces(const Handle<SubFile>& file, std::uint64_t count);
    void readBoundaries(const Handle<SubFile>& file, std::uint32_t tableSize);
    /// Every section with its objects, checked against the running totals
    /// and, at the end, against the header's.
    void readSections(const Handle<SubFile>& file, const Counts& counts);
    /// Each line's altitude at the end of the section before meets its start in this one.
    void checkAltitudesJoin(std::uint32_t section, std::uint32_t lines) const;
    void readObjects(const Handle<SubFile>& file, std::uint32_t count);

    struct Section {
        bool curve = false;
        std::int32_t start = 0;
        std::int32_t length = 0;
        std::int32_t heading = 0;
        std::int32_t boundaryCount = 0;
        std::int32_t surfaceStart = 0;
        std::int32_t objectCount = 0;
        std::int32_t firstObject = 0;
        std::int32_t pieceIndex = 0;
        /// Header words 4 … 8. A curve: two curve values, the curve angle and
        /// two attributes; a straight: five attributes.
        std::array<std::int32_t, 5> values{};
    };

    /// Altitude(t) = a·t³ + b·t² + c·t + d over one section, t from 0 to 1.
    struct Piece {
        std::int32_t a = 0;
        std::int32_t b = 0;
        std::int32_t c = 0;
        std::int32_t d = 0;
        std::int32_t value1 = 0;
        std::int32_t value2 = 0;
    };

    struct Boundary {
        std::int32_t value1 = 0;
        std::int32_t value2 = 0;
        std::int32_t code = 0;
    };

    /// Kept in the order w1, w2, w0, w3, w4 of the file's record.
    struct Object {
        std::int32_t distance1 = 0;
        std::int32_t distance2 = 0;
        std::int32_t attribute0 = 0;
        std::int32_t attribute1 = 0;
        std::int32_t attribute2 = 0;
    };

    std::int32_t mTotalLength = 0;
    std::vector<std::int32_t> mLineOffsets;
    std::vector<Section> mSections;
    std::vector<Piece> mPieces;
    std::vector<Boundary> mBoundaries;
    std::vector<Object> mObjects;
};
