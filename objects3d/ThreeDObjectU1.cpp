/*
 * Hands the node to the visitor as a leaf, without reading its words.
 */
#include "objects3d/ThreeDObjectU1.h"

#include "objects3d/ThreeDObjectVisitor.h"

void ThreeDObjectU1::accept(ThreeDObjectVisitor& visitor)
{
    visitor.visitU1(*this);
}
