/*
 * Offers the children in index order without looking at the state's value; the visitor compares
 * state(i) and refuses those that do not apply.
 */
#include "objects3d/ThreeDObjectStateSplitter.h"

#include "objects3d/ThreeDObjectVisitor.h"

void ThreeDObjectStateSplitter::accept(ThreeDObjectVisitor& visitor)
{
    if (visitor.beginStateSplitter(*this)) {
        const std::uint32_t count = childCount();
        for (std::uint32_t i = 0; i < count; ++i) {
            if (visitor.beforeStateSplitterChild(*this, i))
                visitChild(child(i), visitor);
        }
    }
    visitor.endStateSplitter(*this);
}
