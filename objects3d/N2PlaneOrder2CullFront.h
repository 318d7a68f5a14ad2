#pragma once

#include "objects3d/N2PlaneRecord.h"
#include "objects3d/ThreeDObjectPlaneOrder2CullFront.h"

/// Record type 7: the five plane words, then 2 child keys.
class N2PlaneOrder2CullFront : public N2PlaneRecord<ThreeDObjectPlaneOrder2CullFront, 7, 2> {
public:
    using N2PlaneRecord::N2PlaneRecord;

    Handle<ThreeDObject> child0() const override { return childAt(0); }
    Handle<ThreeDObject> child1() const override { return childAt(1); }
};
