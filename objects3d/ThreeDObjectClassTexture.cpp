/*
 * Fetches the child after begin has agreed, so a skipped child is not looked up.
 */
#include "objects3d/ThreeDObjectClassTexture.h"

#include "objects3d/ThreeDObjectVisitor.h"

void ThreeDObjectClassTexture::accept(ThreeDObjectVisitor& visitor)
{
    if (visitor.beginClassTexture(*this))
        visitChild(child(), visitor);
    visitor.endClassTexture(*this);
}
