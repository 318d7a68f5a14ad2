#pragma once

#include "objects3d/N2PlaneWords.h"
#include "objects3d/ThreeDObjectPlaneOrder2CullFront.h"

#include <cstdint>

class CharBuffer;
class N2TdoFile;

/// Record type 7: the five plane words, then 2 child keys.
class N2PlaneOrder2CullFront : public ThreeDObjectPlaneOrder2CullFront {
public:
    N2PlaneOrder2CullFront(N2TdoFile* file, CharBuffer& buffer, std::int32_t key);

    std::int32_t key() const override { return mKey; }
    std::int32_t location() const override { return mLocation; }
    std::string typeName() const override { return "7"; }
    void write(const Handle<SubFile>& stream, std::int32_t location) override;

    Handle<ThreeDObject> child0() const override;
    Handle<ThreeDObject> child1() const override;
    Plane plane() const override { return mPlane.plane(); }

private:
    N2TdoFile* mFile;
    std::int32_t mKey;
    std::int32_t mLocation;
    N2PlaneWords mPlane;
    std::int32_t mChildren[2];
};
