/*
 * A line is a leaf, so one visit call completes it.
 */
#include "objects3d/ThreeDObjectLine.h"

#include "objects3d/ThreeDObjectVisitor.h"

void ThreeDObjectLine::accept(ThreeDObjectVisitor& visitor)
{
    visitor.visitLine(*this);
}
