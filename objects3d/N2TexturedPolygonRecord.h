#pragma once

#include "objects3d/N2PolygonRecord.h"
#include "objects3d/N2TextureVertices.h"

#include <cstdint>

/// Textured polygon records of subtypes 1 and 2, which hold the same words:
/// a polygon's, then n texture words.
template <std::uint32_t kPolygonSubtype>
class N2TexturedPolygonRecord : public N2PolygonRecord<kPolygonSubtype> {
public:
    bool hasTextureVertices() const override { return true; }
    TextureVertex textureVertex(std::uint32_t index) const override { return mTextureVertices.at(index); }

    /// Turns the texel positions into fractions of a texture of that size, once.
    void normaliseTextureVertices(std::uint32_t width, std::uint32_t height) { mTextureVertices.normalise(width, height); }

    void write(const Handle<SubFile>& stream, std::int32_t location) override
    {
        N2RecordWriter record = this->beginPolygon(location);
        mTextureVertices.appendWords(record);
        record.write(stream);
    }

protected:
    /// The buffer stands after the subtype word.
    N2TexturedPolygonRecord(N2TdoFile* file, CharBuffer& buffer, std::int32_t key)
        : N2PolygonRecord<kPolygonSubtype>(file, buffer, key), mTextureVertices(buffer, this->vertexCount())
    {
    }

private:
    N2TextureVertices mTextureVertices;
};
