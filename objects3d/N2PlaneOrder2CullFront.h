/*
 * Gives the two children of this plane record their names, in stored key order, and leaves
 * reading, key lookup and writing to N2PlaneRecord.
 */
#pragma once

#include "objects3d/N2PlaneRecord.h"
#include "objects3d/ThreeDObjectPlaneOrder2CullFront.h"

/// Record type 7: the five plane words, then 2 child keys.
class N2PlaneOrder2CullFront : public N2PlaneRecord<ThreeDObjectPlaneOrder2CullFront, N2TdoLayout::kPlaneOrder2CullFront> {
public:
    using N2PlaneRecord::N2PlaneRecord;

    std::string className() const override { return "N2PlaneOrder2CullFront"; }

    Handle<ThreeDObject> child0() const override { return childAt(0); }
    Handle<ThreeDObject> child1() const override { return childAt(1); }
};
