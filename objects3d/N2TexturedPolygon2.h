#pragma once

#include "objects3d/N2TexturedPolygonRecord.h"

/// Record type 2, subtype 2: a textured polygon laid out as subtype 1.
class N2TexturedPolygon2 : public N2TexturedPolygonRecord<N2TdoLayout::kTexturedPolygon2> {
public:
    /// The buffer stands after the subtype word.
    N2TexturedPolygon2(N2TdoFile* file, CharBuffer& buffer, std::int32_t key) : N2TexturedPolygonRecord(file, buffer, key) {}

    std::string className() const override { return "N2TexturedPolygon2"; }
};
