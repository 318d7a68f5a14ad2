/*
 * A leaf: its numbers go to the visitor without being followed.
 */
#include "objects3d/ThreeDObjectTrackLink.h"

#include "objects3d/ThreeDObjectVisitor.h"

void ThreeDObjectTrackLink::accept(ThreeDObjectVisitor& visitor)
{
    visitor.visitTrackLink(*this);
}
