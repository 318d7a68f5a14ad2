/*
 * Does not evaluate the plane: unless begin answers false, the child is visited on either side.
 */
#include "objects3d/ThreeDObjectPlaneCullFront.h"

#include "objects3d/ThreeDObjectVisitor.h"

void ThreeDObjectPlaneCullFront::accept(ThreeDObjectVisitor& visitor)
{
    if (visitor.beginPlaneCullFront(*this))
        visitChild(child(), visitor);
    visitor.endPlaneCullFront(*this);
}
