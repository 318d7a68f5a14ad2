/*
 * Gives polygons defaults for the optional capabilities, in pairs of a query that answers false
 * and an accessor that throws. A derived polygon that has a capability must override both halves
 * of its pair, and callers must ask the query before using the accessor.
 */
#include "objects3d/ThreeDObjectPolygon.h"

#include "foundation/XAssumption.h"
#include "objects3d/ThreeDObjectVisitor.h"

namespace {
const char* const kNoDisplayClass = "Attempted to get display class of classless polygon";
const char* const kNoVertexColour = "Attempted to get vertex colour of non-shaded polygon";
const char* const kNoVertexNormal = "Attempted to get vertex normal of non-shaded polygon";
const char* const kNoTextureVertex = "Attempted to get texture vertex of non-textured polygon";
}

bool ThreeDObjectPolygon::hasDisplayClass() const
{
    return false;
}

std::int32_t ThreeDObjectPolygon::displayClass() const
{
    // Throwing keeps a missing class from passing for a real class number.
    throw XAssumption(kNoDisplayClass);
}

bool ThreeDObjectPolygon::hasVertexColours() const
{
    return false;
}

// The index is ignored, since no corner has a colour: even index 0 throws.
Colour ThreeDObjectPolygon::vertexColour(std::uint32_t) const
{
    throw XAssumption(kNoVertexColour);
}

// Independent of hasVertexColours, so a polygon can offer normals without colours or the reverse.
bool ThreeDObjectPolygon::hasVertexNormals() const
{
    return false;
}

Vertex ThreeDObjectPolygon::vertexNormal(std::uint32_t) const
{
    throw XAssumption(kNoVertexNormal);
}

bool ThreeDObjectPolygon::hasTextureVertices() const
{
    return false;
}

TextureVertex ThreeDObjectPolygon::textureVertex(std::uint32_t) const
{
    throw XAssumption(kNoTextureVertex);
}

// The same callback serves plain, shaded and textured polygons; a visitor tells them apart through
// the queries.
void ThreeDObjectPolygon::accept(ThreeDObjectVisitor& visitor)
{
    visitor.visitPolygon(*this);
}
