/*
 * Gives the four children of a plane record their names and leaves reading, lookup and writing to
 * N2PlaneRecord.
 */
#pragma once

#include "objects3d/N2PlaneRecord.h"
#include "objects3d/ThreeDObjectPlaneOrder4CullFrontBack.h"

/// Record type 8: the five plane words, then 4 child keys.
class N2PlaneOrder4CullFrontBack : public N2PlaneRecord<ThreeDObjectPlaneOrder4CullFrontBack, N2TdoLayout::kPlaneOrder4CullFrontBack> {
public:
    using N2PlaneRecord::N2PlaneRecord;

    std::string className() const override { return "N2PlaneOrder4CullFrontBack"; }

    Handle<ThreeDObject> child0() const override { return childAt(0); }
    Handle<ThreeDObject> child1() const override { return childAt(1); }
    Handle<ThreeDObject> child2() const override { return childAt(2); }
    // Position 3 is the last one: childAt does not check its index against the four keys.
    Handle<ThreeDObject> child3() const override { return childAt(3); }
};
