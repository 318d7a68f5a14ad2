#pragma once

#include "foundation/Handle.h"
#include "images/Bitmap.h"

/// Same dimensions and the same colour at every pixel.
inline bool bitmapsEqual(const Handle<Bitmap>& a, const Handle<Bitmap>& b)
{
    if (a->height() != b->height() || a->width() != b->width())
        return false;
    for (std::uint32_t r = 0; r < a->height(); ++r)
        for (std::uint32_t c = 0; c < a->width(); ++c)
            if (!(a->pixel(r, c) == b->pixel(r, c)))
                return false;
    return true;
}
