#pragma once

#include "objects3d/N2TexturedPolygon.h"

/// Record type 2, subtype 2: a textured polygon laid out as subtype 1.
class N2TexturedPolygon2 : public N2TexturedPolygon {
public:
    /// The buffer stands after the subtype word.
    N2TexturedPolygon2(N2TdoFile* file, CharBuffer& buffer, std::int32_t key)
        : N2TexturedPolygon(file, buffer, key, 2)
    {
    }

    std::string typeName() const override { return "2.2"; }
};
