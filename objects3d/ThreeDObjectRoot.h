#pragma once

#include "objects3d/ThreeDObject.h"

#include <cstdint>

/// The entry point of a file's graph: it has no record of its own.
class ThreeDObjectRoot : public ThreeDObject {
public:
    virtual std::uint32_t childCount() const = 0;
    virtual Handle<ThreeDObject> child(std::uint32_t index) const = 0;

    void accept(ThreeDObjectVisitor& visitor) override;
};
