#pragma once

#include "foundation/Plane.h"
#include "objects3d/ThreeDObject.h"

#include <cstdint>

/// A plane and two children whose drawing order the plane decides.
class ThreeDObjectPlaneOrder2 : public ThreeDObject {
public:
    virtual Handle<ThreeDObject> child0() const = 0;
    virtual Handle<ThreeDObject> child1() const = 0;
    virtual Plane plane() const = 0;

    void accept(ThreeDObjectVisitor& visitor) override;
};
