/*
 * Maps three child names onto key positions 0 to 2 of a plane record, whose key array the base
 * class sizes from the record type.
 */
#pragma once

#include "objects3d/N2PlaneRecord.h"
#include "objects3d/ThreeDObjectPlaneOrder3.h"

/// Record type 10: the five plane words, then 3 child keys.
class N2PlaneOrder3 : public N2PlaneRecord<ThreeDObjectPlaneOrder3, N2TdoLayout::kPlaneOrder3> {
public:
    using N2PlaneRecord::N2PlaneRecord;

    std::string className() const override { return "N2PlaneOrder3"; }

    Handle<ThreeDObject> child0() const override { return childAt(0); }
    Handle<ThreeDObject> child1() const override { return childAt(1); }
    Handle<ThreeDObject> child2() const override { return childAt(2); }
};
