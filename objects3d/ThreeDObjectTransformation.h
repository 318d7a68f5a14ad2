#pragma once

#include "objects3d/ThreeDObject.h"

#include <cstdint>

/// Moves, turns and scales its child. Lengths in kilometres, angles in degrees.
class ThreeDObjectTransformation : public ThreeDObject {
public:
    virtual Handle<ThreeDObject> child() const = 0;
    virtual double x() const = 0;
    virtual double y() const = 0;
    virtual double z() const = 0;
    virtual double angle1() const = 0;
    virtual double angle2() const = 0;
    virtual double angle3() const = 0;
    virtual double scale() const = 0;

    void accept(ThreeDObjectVisitor& visitor) override;
};
