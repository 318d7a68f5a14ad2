#pragma once

#include "foundation/CharBuffer.h"
#include "foundation/Plane.h"
#include "objects3d/N2RecordWriter.h"
#include "objects3d/N2TdoLayout.h"

#include <cstdint>

/// The five words that open every plane record: the normal's x, y and z, and
/// the distance as one signed 64-bit length, high half first. The words are
/// kept as read for writing; the plane is built from them once.
class N2PlaneWords {
public:
    explicit N2PlaneWords(CharBuffer& buffer);

    const Plane& plane() const { return mPlane; }
    void appendWords(N2RecordWriter& writer) const;

private:
    std::uint32_t mWords[N2TdoLayout::kPlaneWords];
    Plane mPlane;
};
