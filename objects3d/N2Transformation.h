#pragma once

#include "objects3d/N2TransformationRecord.h"

/// Record type 13: a placed, turned and scaled child.
class N2Transformation : public N2TransformationRecord<N2TdoLayout::kTransformation> {
public:
    using N2TransformationRecord::N2TransformationRecord;

    std::string className() const override { return "N2Transformation"; }
};
