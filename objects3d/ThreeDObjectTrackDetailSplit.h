#pragma once

#include "objects3d/ThreeDObject.h"

#include <cstdint>

/// One track section: its children in groups, and the link to its neighbours.
class ThreeDObjectTrackDetailSplit : public ThreeDObject {
public:
    virtual std::uint32_t groupCount() const = 0;
    virtual std::uint32_t groupSize(std::uint32_t group) const = 0;
    virtual Handle<ThreeDObject> child(std::uint32_t group, std::uint32_t index) const = 0;
    virtual Handle<ThreeDObject> link() const = 0;

    void accept(ThreeDObjectVisitor& visitor) override;
};
