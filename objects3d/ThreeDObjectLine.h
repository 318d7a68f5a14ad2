#pragma once

#include "foundation/Colour.h"
#include "foundation/Vertex.h"
#include "objects3d/ThreeDObject.h"

#include <cstdint>

/// A line through a list of vertices, in one palette colour.
class ThreeDObjectLine : public ThreeDObject {
public:
    /// The number of vertices minus 1, so -1 for a line without any.
    virtual std::int32_t segmentCount() const = 0;
    virtual Vertex segmentStart(std::uint32_t segment) const = 0;
    virtual std::uint32_t segmentStartIndex(std::uint32_t segment) const = 0;
    virtual Vertex segmentEnd(std::uint32_t segment) const = 0;
    virtual std::uint32_t segmentEndIndex(std::uint32_t segment) const = 0;
    virtual Colour colour() const = 0;

    void accept(ThreeDObjectVisitor& visitor) override;
};
