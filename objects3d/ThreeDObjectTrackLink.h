#pragma once

#include "objects3d/ThreeDObject.h"

#include <cstdint>

/// The four numbers that link a track section to its neighbours.
class ThreeDObjectTrackLink : public ThreeDObject {
public:
    virtual std::uint32_t count() const = 0;
    virtual std::uint32_t value(std::uint32_t index) const = 0;

    void accept(ThreeDObjectVisitor& visitor) override;
};
