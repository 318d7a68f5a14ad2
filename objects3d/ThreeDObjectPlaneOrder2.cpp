/*
 * Visits child 0 before child 1 whatever the plane says; a visitor that needs drawing order must
 * work it out itself.
 */
#include "objects3d/ThreeDObjectPlaneOrder2.h"

#include "objects3d/ThreeDObjectVisitor.h"

void ThreeDObjectPlaneOrder2::accept(ThreeDObjectVisitor& visitor)
{
    if (visitor.beginPlaneOrder2(*this)) {
        if (visitor.beforePlaneOrder2Child0(*this))
            visitChild(child0(), visitor);
        // Asked after child 0's whole subtree is done, so the answer may depend on it.
        if (visitor.beforePlaneOrder2Child1(*this))
            visitChild(child1(), visitor);
    }
    visitor.endPlaneOrder2(*this);
}
