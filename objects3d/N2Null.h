#pragma once

#include "objects3d/ThreeDObjectNull.h"

#include <cstdint>

/// The file's node for "no node", stored under key -1.
class N2Null : public ThreeDObjectNull {
public:
    explicit N2Null(std::int32_t key) : mKey(key), mLocation(key) {}

    std::int32_t key() const override { return mKey; }
    std::int32_t location() const override { return mLocation; }
    std::string typeName() const override { return ""; }
    std::string className() const override { return "N2Null"; }
    /// Has no record: writes nothing.
    void write(const Handle<SubFile>&, std::int32_t) override {}

private:
    std::int32_t mKey;
    std::int32_t mLocation;
};
