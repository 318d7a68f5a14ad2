#pragma once

#include <cstdint>

/// One camera of a track: a position, three angles in degrees, a scale, a
/// flag and a few measures whose meanings this system does not use.
class Camera {
public:
    virtual ~Camera() = default;

    /// The group of the file the camera came from.
    virtual std::int32_t kind() const = 0;
    virtual double x() const = 0;
    virtual double y() const = 0;
    virtual double z() const = 0;
    virtual double angle1() const = 0;
    virtual double angle2() const = 0;
    virtual double angle3() const = 0;
    virtual double scale() const = 0;
    virtual bool flagSet() const = 0;
    virtual std::int32_t attributeCount() const { return 0; }
    virtual std::int32_t attribute(std::int32_t) const { return 0; }
    virtual std::int32_t measureCount() const { return 0; }
    virtual double measure(std::int32_t) const { return 0.0; }
};
