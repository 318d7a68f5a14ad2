#pragma once

#include "foundation/CharBuffer.h"
#include "foundation/Units.h"
#include "objects3d/N2Record.h"
#include "objects3d/N2RecordWords.h"
#include "objects3d/ThreeDObjectTransformation.h"

#include <cstdint>

/// Transformation records of types 13 and 19, which hold the same words:
/// x, y, z (lengths), three angles (2^31 is 180 degrees) stored third,
/// second, first, a 16.16 scale and the child key.
template <std::uint8_t kTransformationType>
class N2TransformationRecord : public N2Record<ThreeDObjectTransformation, kTransformationType> {
public:
    N2TransformationRecord(N2TdoFile* file, CharBuffer& buffer, std::int32_t key)
        : N2Record<ThreeDObjectTransformation, kTransformationType>(file, key)
    {
        for (auto& word : mWords)
            word = readWord(buffer);
    }

    Handle<ThreeDObject> child() const override { return this->object(std::int32_t(mWords[kChild])); }
    double x() const override { return lengthToKilometres(std::int32_t(mWords[0])); }
    double y() const override { return lengthToKilometres(std::int32_t(mWords[1])); }
    double z() const override { return lengthToKilometres(std::int32_t(mWords[2])); }
    double angle1() const override { return angleToDegrees(std::int32_t(mWords[5])); }
    double angle2() const override { return angleToDegrees(std::int32_t(mWords[4])); }
    double angle3() const override { return angleToDegrees(std::int32_t(mWords[3])); }
    double scale() const override { return scaleToFactor(mWords[6]); }

    void write(const Handle<SubFile>& stream, std::int32_t location) override
    {
        N2RecordWriter record = this->beginWrite(location);
        for (std::uint32_t i = 0; i < kChild; ++i)
            record.word(mWords[i]);
        record.location(child());
        record.write(stream);
    }

private:
    /// The last word is the only child key.
    static constexpr std::uint32_t kChild = N2TdoLayout::kTransformationWords - 1;

    std::uint32_t mWords[N2TdoLayout::kTransformationWords];
};
