/*
 * The display class is not tested here; a visitor that cares must answer false from begin.
 */
#include "objects3d/ThreeDObjectDisplayClass.h"

#include "objects3d/ThreeDObjectVisitor.h"

void ThreeDObjectDisplayClass::accept(ThreeDObjectVisitor& visitor)
{
    if (visitor.beginDisplayClass(*this))
        visitChild(child(), visitor);
    visitor.endDisplayClass(*this);
}
