#pragma once

#include "objects3d/ThreeDObject.h"

#include <cstdint>

/// A list of children drawn in order.
class ThreeDObjectObjectList : public ThreeDObject {
public:
    virtual std::uint32_t childCount() const = 0;
    virtual Handle<ThreeDObject> child(std::uint32_t index) const = 0;

    void accept(ThreeDObjectVisitor& visitor) override;
};
