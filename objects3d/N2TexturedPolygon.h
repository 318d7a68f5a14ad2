#pragma once

#include "objects3d/N2TexturedPolygonRecord.h"

/// Record type 2, subtype 1: a textured polygon.
class N2TexturedPolygon : public N2TexturedPolygonRecord<N2TdoLayout::kTexturedPolygon> {
public:
    /// The buffer stands after the subtype word.
    N2TexturedPolygon(N2TdoFile* file, CharBuffer& buffer, std::int32_t key) : N2TexturedPolygonRecord(file, buffer, key) {}

    std::string className() const override { return "N2TexturedPolygon"; }
};
