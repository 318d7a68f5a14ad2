#pragma once

#include "objects3d/ThreeDObjectTexture.h"

#include <cstdint>

class CharBuffer;
class N2TdoFile;

/// Record type 5, subtype 1: the child drawn with the texture named by a string.
class N2Texture : public ThreeDObjectTexture {
public:
    /// The reader has consumed the child key and the subtype word.
    N2Texture(N2TdoFile* file, CharBuffer& buffer, std::int32_t key, std::int32_t childKey);

    std::int32_t key() const override { return mKey; }
    std::int32_t location() const override { return mLocation; }
    std::string typeName() const override { return "5.1"; }
    void write(const Handle<SubFile>& stream, std::int32_t location) override;

    Handle<ThreeDObject> child() const override;
    std::string name() const override;
    Handle<MipFile> open() const override;

private:
    N2TdoFile* mFile;
    std::int32_t mKey;
    std::int32_t mLocation;
    std::int32_t mChild;
    std::uint32_t mNameOffset;
};
