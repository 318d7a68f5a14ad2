/*
 * Exposes the words singly and as plain unsigned values, so a visitor gets them without any
 * interpretation of sign or unit.
 */
#pragma once

#include "objects3d/ThreeDObject.h"

#include <cstdint>

/// Four words whose meaning is unknown.
class ThreeDObjectU1 : public ThreeDObject {
public:
    virtual std::uint32_t word0() const = 0;
    virtual std::uint32_t word1() const = 0;
    virtual std::uint32_t word2() const = 0;
    virtual std::uint32_t word3() const = 0;

    void accept(ThreeDObjectVisitor& visitor) override;
};
