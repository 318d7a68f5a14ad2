#pragma once

#include "foundation/Vertex.h"
#include "objects3d/ThreeDObject.h"

#include <cstdint>

/// Chooses among its children by the viewer's distance from a centre.
class ThreeDObjectDistanceSplitter : public ThreeDObject {
public:
    virtual std::uint32_t childCount() const = 0;
    virtual Handle<ThreeDObject> child(std::uint32_t index) const = 0;
    virtual double distance(std::uint32_t index) const = 0;
    virtual Vertex centre() const = 0;
    virtual std::uint32_t centreIndex() const = 0;

    void accept(ThreeDObjectVisitor& visitor) override;
};
