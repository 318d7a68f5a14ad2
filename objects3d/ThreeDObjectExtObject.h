#pragma once

#include "objects3d/ThreeDObject.h"

#include <cstdint>
#include <string>

class TdoFile;

/// Refers to the root of another object file by name.
class ThreeDObjectExtObject : public ThreeDObject {
public:
    virtual std::string name() const = 0;
    virtual Handle<TdoFile> open() const = 0;

    void accept(ThreeDObjectVisitor& visitor) override;
};
