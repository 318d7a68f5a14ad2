/*
 * Treats the wrapper as transparent: by default its child is visited normally.
 */
#include "objects3d/ThreeDObjectU3.h"

#include "objects3d/ThreeDObjectVisitor.h"

void ThreeDObjectU3::accept(ThreeDObjectVisitor& visitor)
{
    if (visitor.beginU3(*this))
        visitChild(child(), visitor);
    visitor.endU3(*this);
}
