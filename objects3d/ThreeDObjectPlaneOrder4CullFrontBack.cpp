/*
 * Offers children 0 to 3 in numeric order, with neither ordering nor culling applied here. The
 * four answers are independent: refusing 1 and 2, for example, still visits 0 and then 3 before
 * the end call.
 */
#include "objects3d/ThreeDObjectPlaneOrder4CullFrontBack.h"

#include "objects3d/ThreeDObjectVisitor.h"

void ThreeDObjectPlaneOrder4CullFrontBack::accept(ThreeDObjectVisitor& visitor)
{
    if (visitor.beginPlaneOrder4CullFrontBack(*this)) {
        if (visitor.beforePlaneOrder4CullFrontBackChild0(*this))
            visitChild(child0(), visitor);
        if (visitor.beforePlaneOrder4CullFrontBackChild1(*this))
            visitChild(child1(), visitor);
        if (visitor.beforePlaneOrder4CullFrontBackChild2(*this))
            visitChild(child2(), visitor);
        if (visitor.beforePlaneOrder4CullFrontBackChild3(*this))
            visitChild(child3(), visitor);
    }
    visitor.endPlaneOrder4CullFrontBack(*this);
}
