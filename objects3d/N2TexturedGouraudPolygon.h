#pragma once

#include "objects3d/N2PolygonRecord.h"
#include "objects3d/N2TextureVertices.h"

#include <cstdint>
#include <vector>

/// Record type 2, subtype 3: a textured polygon with a colour per corner,
/// shaded by the polygon's palette colour.
class N2TexturedGouraudPolygon : public N2PolygonRecord<N2TdoLayout::kTexturedGouraudPolygon> {
public:
    /// The buffer stands after the subtype word.
    N2TexturedGouraudPolygon(N2TdoFile* file, CharBuffer& buffer, std::int32_t key);

    std::string className() const override { return "N2TexturedGouraudPolygon"; }
    void write(const Handle<SubFile>& stream, std::int32_t location) override;

    bool hasVertexColours() const override { return true; }
    /// The shaded colour of corner index.
    Colour vertexColour(std::uint32_t index) const override { return mShadedColours[index]; }
    bool hasTextureVertices() const override { return true; }
    TextureVertex textureVertex(std::uint32_t index) const override { return mTextureVertices.at(index); }

    /// Turns the texel positions into fractions of a texture of that size, once.
    void normaliseTextureVertices(std::uint32_t width, std::uint32_t height) { mTextureVertices.normalise(width, height); }

private:
    N2TextureVertices mTextureVertices;
    /// As read, for writing.
    std::vector<Colour> mVertexColours;
    std::vector<Colour> mShadedColours;
};
