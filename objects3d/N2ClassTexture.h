#pragma once

#include "objects3d/N2Record.h"
#include "objects3d/ThreeDObjectClassTexture.h"

#include <cstdint>

class CharBuffer;

/// Record type 5, subtype 5: a texture and a display class.
class N2ClassTexture : public N2Record<ThreeDObjectClassTexture, N2TdoLayout::kWrapper, std::int32_t(N2TdoLayout::kClassTexture)> {
public:
    /// The reader has consumed the child key and the subtype word.
    N2ClassTexture(N2TdoFile* file, CharBuffer& buffer, std::int32_t key, std::int32_t childKey);

    std::string className() const override { return "N2ClassTexture"; }
    void write(const Handle<SubFile>& stream, std::int32_t location) override;

    Handle<ThreeDObject> child() const override;
    /// The internal class of the stored number; an unknown number fails here, not on reading.
    std::int32_t displayClass() const override;
    std::string name() const override;
    Handle<MipFile> open() const override;

private:
    std::int32_t mChild;
    std::uint32_t mNameOffset;
    std::int32_t mDisplayClass;
};
