#pragma once

#include "objects3d/N2PlaneWords.h"
#include "objects3d/ThreeDObjectPlaneOrder4CullFrontBack.h"

#include <cstdint>

class CharBuffer;
class N2TdoFile;

/// Record type 8: the five plane words, then 4 child keys.
class N2PlaneOrder4CullFrontBack : public ThreeDObjectPlaneOrder4CullFrontBack {
public:
    N2PlaneOrder4CullFrontBack(N2TdoFile* file, CharBuffer& buffer, std::int32_t key);

    std::int32_t key() const override { return mKey; }
    std::int32_t location() const override { return mLocation; }
    std::string typeName() const override { return "8"; }
    void write(const Handle<SubFile>& stream, std::int32_t location) override;

    Handle<ThreeDObject> child0() const override;
    Handle<ThreeDObject> child1() const override;
    Handle<ThreeDObject> child2() const override;
    Handle<ThreeDObject> child3() const override;
    Plane plane() const override { return mPlane.plane(); }

private:
    N2TdoFile* mFile;
    std::int32_t mKey;
    std::int32_t mLocation;
    N2PlaneWords mPlane;
    std::int32_t mChildren[4];
};
