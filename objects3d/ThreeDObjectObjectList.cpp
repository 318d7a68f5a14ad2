/*
 * Visits the children in index order, which is their drawing order; an empty list still gets its
 * begin and end calls.
 */
#include "objects3d/ThreeDObjectObjectList.h"

#include "objects3d/ThreeDObjectVisitor.h"

void ThreeDObjectObjectList::accept(ThreeDObjectVisitor& visitor)
{
    if (visitor.beginObjectList(*this)) {
        const std::uint32_t count = childCount();
        for (std::uint32_t i = 0; i < count; ++i)
            visitChild(child(i), visitor);
    }
    visitor.endObjectList(*this);
}
