#pragma once

#include "objects3d/N2PolygonRecord.h"

/// Record type 2, subtype 0: a polygon in one palette colour.
class N2Polygon : public N2PolygonRecord<N2TdoLayout::kPlainPolygon> {
public:
    /// The buffer stands after the subtype word.
    N2Polygon(N2TdoFile* file, CharBuffer& buffer, std::int32_t key) : N2PolygonRecord(file, buffer, key) {}

    std::string className() const override { return "N2Polygon"; }
    void write(const Handle<SubFile>& stream, std::int32_t location) override { beginPolygon(location).write(stream); }
};
