#pragma once

#include "foundation/Plane.h"
#include "objects3d/ThreeDObject.h"

#include <cstdint>

/// A plane and one child, culled in front of the plane.
class ThreeDObjectPlaneCullFront : public ThreeDObject {
public:
    virtual Handle<ThreeDObject> child() const = 0;
    virtual Plane plane() const = 0;

    void accept(ThreeDObjectVisitor& visitor) override;
};
