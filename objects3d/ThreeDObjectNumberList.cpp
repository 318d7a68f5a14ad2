/*
 * A leaf: the values are not keys, so nothing is followed.
 */
#include "objects3d/ThreeDObjectNumberList.h"

#include "objects3d/ThreeDObjectVisitor.h"

void ThreeDObjectNumberList::accept(ThreeDObjectVisitor& visitor)
{
    visitor.visitNumberList(*this);
}
