/*
 * Applies no transformation itself: a visitor that tracks position must apply it in begin and undo
 * it in end.
 */
#include "objects3d/ThreeDObjectTransformation.h"

#include "objects3d/ThreeDObjectVisitor.h"

void ThreeDObjectTransformation::accept(ThreeDObjectVisitor& visitor)
{
    if (visitor.beginTransformation(*this))
        visitChild(child(), visitor);
    visitor.endTransformation(*this);
}
