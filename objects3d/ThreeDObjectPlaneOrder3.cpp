/*
 * Offers the three children in numeric order, each question coming directly before its child's
 * visit, so a visitor can update its state between one subtree and the next.
 */
#include "objects3d/ThreeDObjectPlaneOrder3.h"

#include "objects3d/ThreeDObjectVisitor.h"

void ThreeDObjectPlaneOrder3::accept(ThreeDObjectVisitor& visitor)
{
    if (visitor.beginPlaneOrder3(*this)) {
        if (visitor.beforePlaneOrder3Child0(*this))
            visitChild(child0(), visitor);
        if (visitor.beforePlaneOrder3Child1(*this))
            visitChild(child1(), visitor);
        if (visitor.beforePlaneOrder3Child2(*this))
            visitChild(child2(), visitor);
    }
    visitor.endPlaneOrder3(*this);
}
