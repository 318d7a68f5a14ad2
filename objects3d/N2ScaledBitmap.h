#pragma once

#include "objects3d/ThreeDObjectScaledBitmap.h"

#include <cstdint>

class CharBuffer;
class N2TdoFile;

/// Record type 3: a sprite named by a string, drawn at a vertex.
class N2ScaledBitmap : public ThreeDObjectScaledBitmap {
public:
    N2ScaledBitmap(N2TdoFile* file, CharBuffer& buffer, std::int32_t key);

    std::int32_t key() const override { return mKey; }
    std::int32_t location() const override { return mLocation; }
    std::string typeName() const override { return "3"; }
    std::int32_t attributeCount() const override { return 1; }
    std::int32_t attribute(std::int32_t) const override { return std::int32_t(mAttribute); }
    void write(const Handle<SubFile>& stream, std::int32_t location) override;

    Vertex position() const override;
    std::uint32_t positionIndex() const override { return mPositionIndex; }
    std::string name() const override;
    /// Opens the named sprite through the factory each time.
    Handle<SrbFile> open() const override;
    double scale() const override { return 1.0; }

private:
    N2TdoFile* mFile;
    std::int32_t mKey;
    std::int32_t mLocation;
    std::uint32_t mPositionIndex;
    std::uint32_t mNameOffset;
    std::uint32_t mAttribute;
};
