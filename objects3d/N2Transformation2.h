#pragma once

#include "objects3d/N2Transformation.h"

/// Record type 19: laid out as type 13.
class N2Transformation2 : public N2Transformation {
public:
    N2Transformation2(N2TdoFile* file, CharBuffer& buffer, std::int32_t key)
        : N2Transformation(file, buffer, key, 19)
    {
    }

    std::string typeName() const override { return "19"; }
};
