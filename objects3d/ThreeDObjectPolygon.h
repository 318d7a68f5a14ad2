#pragma once

#include "foundation/Colour.h"
#include "foundation/TextureVertex.h"
#include "foundation/Vertex.h"
#include "objects3d/ThreeDObject.h"

#include <cstdint>

/// A filled polygon. The capabilities beyond corners and colour are optional:
/// a polygon that lacks one answers false to its query and raises XAssumption
/// from its accessor.
class ThreeDObjectPolygon : public ThreeDObject {
public:
    virtual std::uint32_t vertexCount() const = 0;
    virtual Vertex vertex(std::uint32_t index) const = 0;
    virtual std::uint32_t vertexIndex(std::uint32_t index) const = 0;
    virtual Colour colour() const = 0;
    virtual bool hasDisplayClass() const;
    virtual std::int32_t displayClass() const;
    virtual bool hasVertexColours() const;
    virtual Colour vertexColour(std::uint32_t index) const;
    virtual bool hasVertexNormals() const;
    virtual Vertex vertexNormal(std::uint32_t index) const;
    virtual bool hasTextureVertices() const;
    virtual TextureVertex textureVertex(std::uint32_t index) const;

    void accept(ThreeDObjectVisitor& visitor) override;
};
