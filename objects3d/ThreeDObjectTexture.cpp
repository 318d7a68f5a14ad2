/*
 * Wraps the child's visit in begin and end, but an exception from the child skips end.
 */
#include "objects3d/ThreeDObjectTexture.h"

#include "objects3d/ThreeDObjectVisitor.h"

void ThreeDObjectTexture::accept(ThreeDObjectVisitor& visitor)
{
    if (visitor.beginTexture(*this))
        visitChild(child(), visitor);
    visitor.endTexture(*this);
}
