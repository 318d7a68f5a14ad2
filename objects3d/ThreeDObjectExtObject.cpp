/*
 * Reports the reference as a leaf; the named file is not opened here.
 */
#include "objects3d/ThreeDObjectExtObject.h"

#include "objects3d/ThreeDObjectVisitor.h"

void ThreeDObjectExtObject::accept(ThreeDObjectVisitor& visitor)
{
    visitor.visitExtObject(*this);
}
