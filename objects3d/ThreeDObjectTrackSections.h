#pragma once

#include "objects3d/ThreeDObject.h"

#include <cstdint>

/// The top of a track's main object: the section index and the sections.
class ThreeDObjectTrackSections : public ThreeDObject {
public:
    virtual Handle<ThreeDObject> index() const = 0;
    virtual std::uint32_t sectionCount() const = 0;
    virtual Handle<ThreeDObject> section(std::uint32_t index) const = 0;
    virtual Handle<ThreeDObject> extraChild() const = 0;

    void accept(ThreeDObjectVisitor& visitor) override;
};
