#pragma once

#include "objects3d/ThreeDObjectTransformation.h"

#include <cstdint>

class CharBuffer;
class N2TdoFile;

/// Record type 13: x, y, z (lengths), three angles (2^31 is 180 degrees)
/// stored third, second, first, a 16.16 scale and the child key.
class N2Transformation : public ThreeDObjectTransformation {
public:
    N2Transformation(N2TdoFile* file, CharBuffer& buffer, std::int32_t key)
        : N2Transformation(file, buffer, key, 13)
    {
    }

    std::int32_t key() const override { return mKey; }
    std::int32_t location() const override { return mLocation; }
    std::string typeName() const override { return "13"; }
    void write(const Handle<SubFile>& stream, std::int32_t location) override;

    Handle<ThreeDObject> child() const override;
    double x() const override;
    double y() const override;
    double z() const override;
    double angle1() const override;
    double angle2() const override;
    double angle3() const override;
    double scale() const override;

protected:
    /// Record type 19 holds the same words as type 13.
    N2Transformation(N2TdoFile* file, CharBuffer& buffer, std::int32_t key, std::uint8_t type);

private:
    N2TdoFile* mFile;
    std::uint8_t mType;
    std::int32_t mKey;
    std::int32_t mLocation;
    std::uint32_t mWords[8];
};
