#pragma once

#include "objects3d/ThreeDObjectPolygon.h"
#include "objects3d/N2TextureVertices.h"

#include <cstdint>
#include <vector>

class CharBuffer;
class N2TdoFile;

/// Record type 2, subtype 1: a textured polygon.
class N2TexturedPolygon : public ThreeDObjectPolygon {
public:
    /// The buffer stands after the subtype word.
    N2TexturedPolygon(N2TdoFile* file, CharBuffer& buffer, std::int32_t key)
        : N2TexturedPolygon(file, buffer, key, 1)
    {
    }

    std::int32_t key() const override { return mKey; }
    std::int32_t location() const override { return mLocation; }
    std::string typeName() const override { return "2.1"; }
    void write(const Handle<SubFile>& stream, std::int32_t location) override;

    std::uint32_t vertexCount() const override { return std::uint32_t(mVertexIndices.size()); }
    Vertex vertex(std::uint32_t index) const override;
    std::uint32_t vertexIndex(std::uint32_t index) const override { return mVertexIndices[index]; }
    Colour colour() const override;
    bool hasTextureVertices() const override { return true; }
    TextureVertex textureVertex(std::uint32_t index) const override { return mTextureVertices.at(index); }

    /// Turns the texel positions into fractions of a texture of that size, once.
    void normaliseTextureVertices(std::uint32_t width, std::uint32_t height) { mTextureVertices.normalise(width, height); }

protected:
    /// Subtype 2 holds the same words as subtype 1.
    N2TexturedPolygon(N2TdoFile* file, CharBuffer& buffer, std::int32_t key, std::uint32_t subtype);

private:
    N2TdoFile* mFile;
    std::uint32_t mSubtype;
    std::int32_t mKey;
    std::int32_t mLocation;
    std::uint32_t mColourIndex;
    std::vector<std::uint32_t> mVertexIndices;
    N2TextureVertices mTextureVertices;
};
