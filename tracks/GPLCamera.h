#pragma once

#include "tracks/Camera.h"

#include <array>
#include <cstdint>

/// A camera of a GPL CAM file, decoded from its 52-byte record.
class GPLCamera : public Camera {
public:
    static constexpr std::uint32_t kRecordSize = 52;

    /// Decodes a record whose reserved word the caller has checked.
    GPLCamera(std::int32_t kind, const unsigned char* record);

    std::int32_t kind() const override { return mKind; }
    double x() const override { return mX; }
    double y() const override { return mY; }
    double z() const override { return mZ; }
    double angle1() const override;
    double angle2() const override;
    double angle3() const override;
    double scale() const override { return mScale; }
    bool flagSet() const override { return mFlag != 0; }
    std::int32_t measureCount() const override { return 4; }
    /// Measure 0 … 3; index must be below 4.
    double measure(std::int32_t index) const override { return mMeasures[index]; }

private:
    std::int32_t mKind;
    float mX;
    float mY;
    float mZ;
    /// Radians, as stored.
    float mAngle1;
    float mAngle2;
    float mAngle3;
    float mScale;
    std::uint32_t mFlag;
    std::array<float, 4> mMeasures;
};
