#pragma once

#include "objects3d/N2Record.h"
#include "objects3d/ThreeDObjectScaledBitmap.h"

#include <cstdint>

class CharBuffer;

/// Record type 3: a sprite named by a string, drawn at a vertex.
class N2ScaledBitmap : public N2Record<ThreeDObjectScaledBitmap, N2TdoLayout::kScaledBitmap> {
public:
    N2ScaledBitmap(N2TdoFile* file, CharBuffer& buffer, std::int32_t key);

    std::string className() const override { return "N2ScaledBitmap"; }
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
    std::uint32_t mPositionIndex;
    std::uint32_t mNameOffset;
    std::uint32_t mAttribute;
};
