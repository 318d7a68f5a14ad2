/*
 * Passes the index to the visitor as a leaf, without descending.
 */
#include "objects3d/ThreeDObjectTrackIndex.h"

#include "objects3d/ThreeDObjectVisitor.h"

void ThreeDObjectTrackIndex::accept(ThreeDObjectVisitor& visitor)
{
    visitor.visitTrackIndex(*this);
}
