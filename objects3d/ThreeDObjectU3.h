#pragma once

#include "objects3d/ThreeDObject.h"

#include <cstdint>

/// A wrapper of one child whose meaning is unknown.
class ThreeDObjectU3 : public ThreeDObject {
public:
    virtual Handle<ThreeDObject> child() const = 0;

    void accept(ThreeDObjectVisitor& visitor) override;
};
