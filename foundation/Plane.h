#pragma once

/// A plane: unit normal and distance from the origin in kilometres. An
/// all-zero normal is accepted as it is.
class Plane {
public:
    constexpr Plane() = default;
    /// Raises XAssumption "Plane not defined by unit vector" when a non-zero
    /// normal's length lies outside [0.999, 1.001].
    Plane(double normalX, double normalY, double normalZ, double distance);

    double normalX() const { return mNormalX; }
    double normalY() const { return mNormalY; }
    double normalZ() const { return mNormalZ; }
    double distance() const { return mDistance; }

private:
    double mNormalX = 1;
    double mNormalY = 0;
    double mNormalZ = 0;
    double mDistance = 0;
};
