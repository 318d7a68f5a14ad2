#pragma once

#include "objects3d/N2Record.h"
#include "objects3d/ThreeDObjectTexture.h"

#include <cstdint>

class CharBuffer;

/// Record type 5, subtype 1: the child drawn with the texture named by a string.
class N2Texture : public N2Record<ThreeDObjectTexture, N2TdoLayout::kWrapper, std::int32_t(N2TdoLayout::kTexture)> {
public:
    /// The reader has consumed the child key and the subtype word.
    N2Texture(N2TdoFile* file, CharBuffer& buffer, std::int32_t key, std::int32_t childKey);

    std::string className() const override { return "N2Texture"; }
    void write(const Handle<SubFile>& stream, std::int32_t location) override;

    Handle<ThreeDObject> child() const override;
    std::string name() const override;
    Handle<MipFile> open() const override;

private:
    std::int32_t mChild;
    std::uint32_t mNameOffset;
};
