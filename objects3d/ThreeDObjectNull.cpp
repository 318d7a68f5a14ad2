/*
 * Gives an absent node its own callback, with nothing below it.
 */
#include "objects3d/ThreeDObjectNull.h"

#include "objects3d/ThreeDObjectVisitor.h"

void ThreeDObjectNull::accept(ThreeDObjectVisitor& visitor)
{
    visitor.visitNull(*this);
}
