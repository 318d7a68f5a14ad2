#pragma once

#include "foundation/Handle.h"
#include "foundation/SubFile.h"

#include <cstdint>

/// A race track: straight and curved sections, the altitude profile of the
/// lines that run along it, the surface strips across each section and the
/// objects placed along it. Lengths are answered in kilometres, angles in
/// degrees; indices are not checked, callers keep them in range.
class TrkFile {
public:
    explicit TrkFile(const Handle<SubFile>& file) : mFile(file) {}
    virtual ~TrkFile() = default;

    /// The stored total length, in track units.
    virtual std::int32_t totalLength() const = 0;
    virtual std::int32_t sectionCount() const = 0;
    virtual bool isCurve(std::int32_t section) const = 0;
    virtual double sectionStart(std::int32_t section) const = 0;
    virtual double sectionLength(std::int32_t section) const = 0;
    virtual double sectionHeading(std::int32_t section) const = 0;
    virtual double curveValue1(std::int32_t section) const = 0;
    virtual double curveValue2(std::int32_t section) const = 0;
    virtual double curveAngle(std::int32_t section) const = 0;
    virtual std::int32_t sectionAttributeCount(std::int32_t section) const = 0;
    /// The attribute as text when it is one of the special values, else null.
    virtual const char* sectionAttributeText(std::int32_t section, std::int32_t k) const = 0;
    virtual std::int32_t sectionAttribute(std::int32_t section, std::int32_t k) const = 0;
    /// The number of lines; the argument is not used.
    virtual std::int32_t lineCount(std::int32_t unused) const = 0;
    virtual std::int32_t pieceIndex(std::int32_t section, std::int32_t line) const = 0;
    /// Offset of line (line mod line count).
    virtual double lineOffset(std::int32_t line) const = 0;
    virtual double pieceAltitude(std::int32_t piece) const = 0;
    virtual double pieceCubic(std::int32_t piece) const = 0;
    virtual double pieceQuadratic(std::int32_t piece) const = 0;
    virtual double pieceLinear(std::int32_t piece) const = 0;
    virtual double pieceValue1(std::int32_t piece) const = 0;
    virtual double pieceValue2(std::int32_t piece) const = 0;
    virtual double pieceValue3(std::int32_t piece) const = 0;
    virtual std::int32_t pieceAttributeCount(std::int32_t piece) const = 0;
    virtual std::int32_t pieceAttribute(std::int32_t piece, std::int32_t k) const = 0;
    virtual std::int32_t objectCount(std::int32_t section) const = 0;
    virtual std::int32_t objectIndex(std::int32_t section, std::int32_t k) const = 0;
    virtual double objectDistance1(std::int32_t object) const = 0;
    virtual double objectDistance2(std::int32_t object) const = 0;
    virtual double objectDistance3(std::int32_t object) const = 0;
    virtual std::int32_t objectAttributeCount(std::int32_t object) const = 0;
    virtual std::int32_t objectAttribute(std::int32_t object, std::int32_t k) const = 0;
    /// The attribute as text when it is one of the special values, else null.
    virtual const char* objectAttributeText(std::int32_t object, std::int32_t k) const = 0;
    /// Strips between the section's boundaries: one fewer than the boundaries.
    virtual std::int32_t surfaceCount(std::int32_t section) const = 0;
    virtual std::int32_t surfaceIndex(std::int32_t section, std::int32_t k) const = 0;
    virtual double surfaceEdgeA1(std::int32_t boundary) const = 0;
    virtual double surfaceEdgeA2(std::int32_t boundary) const = 0;
    virtual double surfaceEdgeB1(std::int32_t boundary) const = 0;
    virtual double surfaceEdgeB2(std::int32_t boundary) const = 0;
    virtual std::int32_t surfaceCode(std::int32_t boundary) const = 0;
    virtual std::int32_t surfaceAttributeCount(std::int32_t boundary) const = 0;
    virtual std::int32_t surfaceAttribute(std::int32_t boundary, std::int32_t k) const = 0;

protected:
    Handle<SubFile> mFile;
};
