/*
 * Describes a connected line in which neighbouring segments share a vertex, so each index but the
 * first and last serves two segments.
 */
#pragma once

#include "objects3d/N2Record.h"
#include "objects3d/ThreeDObjectLine.h"

#include <cstdint>
#include <vector>

class CharBuffer;

/// Record type 21: attribute, colour index, n, then n vertex indices.
class N2Line : public N2Record<ThreeDObjectLine, N2TdoLayout::kLine> {
public:
    N2Line(N2TdoFile* file, CharBuffer& buffer, std::int32_t key);

    std::string className() const override { return "N2Line"; }
    std::int32_t attributeCount() const override { return 1; }
    // The argument is ignored: whatever index is asked for, the one stored attribute comes back.
    std::int32_t attribute(std::int32_t) const override { return std::int32_t(mAttribute); }
    void write(const Handle<SubFile>& stream, std::int32_t location) override;

    // Indices 7, 9, 4 give 2 segments, 7 to 9 and 9 to 4. One index gives 0 and an empty list
    // gives -1, so the result must stay signed.
    std::int32_t segmentCount() const override { return std::int32_t(mVertexIndices.size()) - 1; }
    Vertex segmentStart(std::uint32_t segment) const override;
    std::uint32_t segmentStartIndex(std::uint32_t segment) const override { return mVertexIndices[segment]; }
    Vertex segmentEnd(std::uint32_t segment) const override;
    // Reads one element past the segment's start, so segment must be below segmentCount().
    std::uint32_t segmentEndIndex(std::uint32_t segment) const override { return mVertexIndices[segment + 1]; }
    Colour colour() const override;

private:
    std::uint32_t mAttribute;
    std::uint32_t mColourIndex;
    std::vector<std::uint32_t> mVertexIndices;
};
