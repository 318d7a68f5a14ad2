/*
 * Offers the three children in numeric order and leaves culling to the visitor. An exception from
 * one child's visit ends the walk at once: later children are not offered and end is not called.
 */
#include "objects3d/ThreeDObjectPlaneOrder3CullFront.h"

#include "objects3d/ThreeDObjectVisitor.h"

void ThreeDObjectPlaneOrder3CullFront::accept(ThreeDObjectVisitor& visitor)
{
    if (visitor.beginPlaneOrder3CullFront(*this)) {
        if (visitor.beforePlaneOrder3CullFrontChild0(*this))
            visitChild(child0(), visitor);
        if (visitor.beforePlaneOrder3CullFrontChild1(*this))
            visitChild(child1(), visitor);
        if (visitor.beforePlaneOrder3CullFrontChild2(*this))
            visitChild(child2(), visitor);
    }
    visitor.endPlaneOrder3CullFront(*this);
}
