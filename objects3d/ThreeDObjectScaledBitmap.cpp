/*
 * A sprite is a leaf: its bitmap is not opened for the visit.
 */
#include "objects3d/ThreeDObjectScaledBitmap.h"

#include "objects3d/ThreeDObjectVisitor.h"

void ThreeDObjectScaledBitmap::accept(ThreeDObjectVisitor& visitor)
{
    visitor.visitScaledBitmap(*this);
}
