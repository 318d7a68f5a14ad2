/*
 * Offers child 0, then child 1, without testing the plane. Refusing child 0 does not stop child 1
 * from being offered; a false begin drops both questions.
 */
#include "objects3d/ThreeDObjectPlaneOrder2CullFront.h"

#include "objects3d/ThreeDObjectVisitor.h"

void ThreeDObjectPlaneOrder2CullFront::accept(ThreeDObjectVisitor& visitor)
{
    if (visitor.beginPlaneOrder2CullFront(*this)) {
        if (visitor.beforePlaneOrder2CullFrontChild0(*this))
            visitChild(child0(), visitor);
        if (visitor.beforePlaneOrder2CullFrontChild1(*this))
            visitChild(child1(), visitor);
    }
    visitor.endPlaneOrder2CullFront(*this);
}
