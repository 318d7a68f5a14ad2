/*
 * Offers the children in index order and compares no distances itself: picking one by range is up
 * to the visitor's answers.
 */
#include "objects3d/ThreeDObjectDistanceSplitter.h"

#include "objects3d/ThreeDObjectVisitor.h"

void ThreeDObjectDistanceSplitter::accept(ThreeDObjectVisitor& visitor)
{
    if (visitor.beginDistanceSplitter(*this)) {
        // Read after begin and then fixed for the loop.
        const std::uint32_t count = childCount();
        for (std::uint32_t i = 0; i < count; ++i) {
            if (visitor.beforeDistanceSplitterChild(*this, i))
                visitChild(child(i), visitor);
        }
    }
    visitor.endDistanceSplitter(*this);
}
