#pragma once

#include "objects3d/ThreeDObject.h"

#include <cstdint>

/// Draws its child only in the given display class.
class ThreeDObjectDisplayClass : public ThreeDObject {
public:
    virtual Handle<ThreeDObject> child() const = 0;
    virtual std::int32_t displayClass() const = 0;

    void accept(ThreeDObjectVisitor& visitor) override;
};
