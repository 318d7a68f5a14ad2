#pragma once

#include "objects3d/ThreeDObject.h"

#include <cstdint>

/// A list of numbers that are not keys.
class ThreeDObjectNumberList : public ThreeDObject {
public:
    virtual std::uint32_t count() const = 0;
    virtual std::uint32_t value(std::uint32_t index) const = 0;

    void accept(ThreeDObjectVisitor& visitor) override;
};
