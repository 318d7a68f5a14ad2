/*
 * Describes a sprite as visitors see it: where it stands, which bitmap it shows and at what scale.
 */
#pragma once

#include "foundation/Vertex.h"
#include "objects3d/ThreeDObject.h"

#include <cstdint>
#include <string>

// A forward declaration is enough, as open() merely names the type in its handle.
class SrbFile;

/// A sprite drawn at a vertex.
class ThreeDObjectScaledBitmap : public ThreeDObject {
public:
    virtual Vertex position() const = 0;
    virtual std::uint32_t positionIndex() const = 0;
    virtual std::string name() const = 0;
    virtual Handle<SrbFile> open() const = 0;
    virtual double scale() const = 0;

    void accept(ThreeDObjectVisitor& visitor) override;
};
