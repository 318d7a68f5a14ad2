#pragma once

#include "objects3d/ThreeDObject.h"

#include <cstdint>

/// Stands for the absence of a node.
class ThreeDObjectNull : public ThreeDObject {
public:
    void accept(ThreeDObjectVisitor& visitor) override;
};
