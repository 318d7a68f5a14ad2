#pragma once

#include "objects3d/ThreeDObject.h"

#include <cstdint>
#include <string>

class MipFile;

/// Draws its child with the named texture in the given display class.
class ThreeDObjectClassTexture : public ThreeDObject {
public:
    virtual Handle<ThreeDObject> child() const = 0;
    virtual std::int32_t displayClass() const = 0;
    virtual std::string name() const = 0;
    virtual Handle<MipFile> open() const = 0;

    void accept(ThreeDObjectVisitor& visitor) override;
};
