#pragma once

#include "objects3d/N2PlaneWords.h"
#include "objects3d/ThreeDObjectPlaneCullFront.h"

#include <cstdint>

class CharBuffer;
class N2TdoFile;

/// Record type 6: the five plane words, then 1 child key.
class N2PlaneCullFront : public ThreeDObjectPlaneCullFront {
public:
    N2PlaneCullFront(N2TdoFile* file, CharBuffer& buffer, std::int32_t key);

    std::int32_t key() const override { return mKey; }
    std::int32_t location() const override { return mLocation; }
    std::string typeName() const override { return "6"; }
    void write(const Handle<SubFile>& stream, std::int32_t location) override;

    Handle<ThreeDObject> child() const override;
    Plane plane() const override { return mPlane.plane(); }

private:
    N2TdoFile* mFile;
    std::int32_t mKey;
    std::int32_t mLocation;
    N2PlaneWords mPlane;
    std::int32_t mChildren[1];
};
