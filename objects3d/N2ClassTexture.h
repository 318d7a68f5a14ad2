#pragma once

#include "objects3d/ThreeDObjectClassTexture.h"

#include <cstdint>

class CharBuffer;
class N2TdoFile;

/// Record type 5, subtype 5: a texture and a display class.
class N2ClassTexture : public ThreeDObjectClassTexture {
public:
    /// The reader has consumed the child key and the subtype word.
    N2ClassTexture(N2TdoFile* file, CharBuffer& buffer, std::int32_t key, std::int32_t childKey);

    std::int32_t key() const override { return mKey; }
    std::int32_t location() const override { return mLocation; }
    std::string typeName() const override { return "5.5"; }
    void write(const Handle<SubFile>& stream, std::int32_t location) override;

    Handle<ThreeDObject> child() const override;
    /// The internal class of the stored number; an unknown number fails here, not on reading.
    std::int32_t displayClass() const override;
    std::string name() const override;
    Handle<MipFile> open() const override;

private:
    N2TdoFile* mFile;
    std::int32_t mKey;
    std::int32_t mLocation;
    std::int32_t mChild;
    std::uint32_t mNameOffset;
    std::int32_t mDisplayClass;
};
