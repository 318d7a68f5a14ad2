/*
 * Names the two children of a plane record, while N2PlaneRecord does the reading and writing and
 * takes the number of keys from the record type.
 */
#pragma once

#include "objects3d/N2PlaneRecord.h"
#include "objects3d/ThreeDObjectPlaneOrder2.h"

/// Record type 11: the five plane words, then 2 child keys.
class N2PlaneOrder2 : public N2PlaneRecord<ThreeDObjectPlaneOrder2, N2TdoLayout::kPlaneOrder2> {
public:
    using N2PlaneRecord::N2PlaneRecord;

    std::string className() const override { return "N2PlaneOrder2"; }

    Handle<ThreeDObject> child0() const override { return childAt(0); }
    Handle<ThreeDObject> child1() const override { return childAt(1); }
};
