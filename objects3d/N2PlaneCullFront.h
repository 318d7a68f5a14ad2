#pragma once

#include "objects3d/N2PlaneRecord.h"
#include "objects3d/ThreeDObjectPlaneCullFront.h"

/// Record type 6: the five plane words, then 1 child key.
class N2PlaneCullFront : public N2PlaneRecord<ThreeDObjectPlaneCullFront, N2TdoLayout::kPlaneCullFront> {
public:
    using N2PlaneRecord::N2PlaneRecord;

    std::string className() const override { return "N2PlaneCullFront"; }

    Handle<ThreeDObject> child() const override { return childAt(0); }
};
