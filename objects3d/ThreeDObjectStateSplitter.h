#pragma once

#include "objects3d/ThreeDObject.h"

#include <cstdint>
#include <string>

/// Chooses among its children by the value of a named state.
class ThreeDObjectStateSplitter : public ThreeDObject {
public:
    virtual std::string name() const = 0;
    virtual std::uint32_t childCount() const = 0;
    virtual Handle<ThreeDObject> child(std::uint32_t index) const = 0;
    virtual std::int32_t state(std::uint32_t index) const = 0;

    void accept(ThreeDObjectVisitor& visitor) override;
};
