/*
 * Checks a plane's normal on construction and stores it as given, without rescaling it.
 */
#include "foundation/Plane.h"

#include "foundation/XAssumption.h"

#include <cmath>

namespace {
const char* const kNotUnit = "Plane not defined by unit vector";
}

Plane::Plane(double normalX, double normalY, double normalZ, double distance)
    : mNormalX(normalX), mNormalY(normalY), mNormalZ(normalZ), mDistance(distance)
{
    if (normalX != 0 || normalY != 0 || normalZ != 0) {
        const double length = std::sqrt(normalX * normalX + normalY * normalY + normalZ * normalZ);
        // (0.6, 0.8, 0) has length 1 and passes; (1, 1, 0), about 1.414, throws.
        if (length < 0.999 || length > 1.001)
            throw XAssumption(kNotUnit);
    }
}
