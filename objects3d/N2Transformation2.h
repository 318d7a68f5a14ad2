#pragma once

#include "objects3d/N2TransformationRecord.h"

/// Record type 19: laid out as type 13.
class N2Transformation2 : public N2TransformationRecord<N2TdoLayout::kTransformation2> {
public:
    using N2TransformationRecord::N2TransformationRecord;

    std::string className() const override { return "N2Transformation2"; }
};
