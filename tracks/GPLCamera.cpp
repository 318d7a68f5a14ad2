/*
 * Decodes a camera record once, in the constructor, from little-endian words at fixed byte
 * offsets. Angles stay in radians until an accessor converts them to degrees.
 */
#include "tracks/GPLCamera.h"

#include "foundation/LittleEndian.h"

#include <bit>
#include <cmath>

namespace {

const double kPi = std::acos(-1.0);

float readFloat(const unsigned char* b)
{
    return std::bit_cast<float>(readU32(b));
}

double toDegrees(float radians)
{
    // Widened first, so the conversion is done in double precision.
    return double(radians) * 180.0 / kPi;
}

} // namespace

// The angles are stored in reverse: angle 1 is at byte 40 and angle 3 at 32.
GPLCamera::GPLCamera(std::int32_t kind, const unsigned char* record)
    : mKind(kind),
      mX(readFloat(record)),
      mY(readFloat(record + 4)),
      mZ(readFloat(record + 8)),
      mAngle1(readFloat(record + 40)),
      mAngle2(readFloat(record + 36)),
      mAngle3(readFloat(record + 32)),
      mScale(readFloat(record + 12)),
      mFlag(readU32(record + 16)),
      mMeasures{readFloat(record + 20), readFloat(record + 24), readFloat(record + 28), readFloat(record + 44)}
{
}

double GPLCamera::angle1() const
{
    return toDegrees(mAngle1);
}

double GPLCamera::angle2() const
{
    return toDegrees(mAngle2);
}

double GPLCamera::angle3() const
{
    return toDegrees(mAngle3);
}
