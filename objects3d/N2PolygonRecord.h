#pragma once

#include "foundation/CharBuffer.h"
#include "objects3d/N2Record.h"
#include "objects3d/N2RecordWords.h"
#include "objects3d/ThreeDObjectPolygon.h"

#include <cstdint>
#include <vector>

/// What every polygon record holds after its subtype word: the colour index,
/// n, and n vertex indices. The subtypes add their per-vertex words after.
template <std::uint32_t kPolygonSubtype>
class N2PolygonRecord : public N2Record<ThreeDObjectPolygon, N2TdoLayout::kPolygon, std::int32_t(kPolygonSubtype)> {
public:
    std::uint32_t vertexCount() const override { return std::uint32_t(mVertexIndices.size()); }
    Vertex vertex(std::uint32_t index) const override { return this->file()->vertex(mVertexIndices[index]); }
    std::uint32_t vertexIndex(std::uint32_t index) const override { return mVertexIndices[index]; }
    Colour colour() const override { return this->file()->colour(mColourIndex); }

protected:
    /// The buffer stands after the subtype word.
    N2PolygonRecord(N2TdoFile* file, CharBuffer& buffer, std::int32_t key)
        : N2Record<ThreeDObjectPolygon, N2TdoLayout::kPolygon, std::int32_t(kPolygonSubtype)>(file, key)
        , mColourIndex(readWord(buffer))
        , mVertexIndices(readWords(buffer, readWord(buffer)))
    {
    }

    std::uint32_t colourIndex() const { return mColourIndex; }

    /// Begins the record with the words every polygon has; the subtype's own follow.
    N2RecordWriter beginPolygon(std::int32_t location)
    {
        N2RecordWriter record = this->beginWrite(location);
        record.word(mColourIndex).word(vertexCount());
        for (std::uint32_t index : mVertexIndices)
            record.word(index);
        return record;
    }

private:
    std::uint32_t mColourIndex;
    std::vector<std::uint32_t> mVertexIndices;
};
