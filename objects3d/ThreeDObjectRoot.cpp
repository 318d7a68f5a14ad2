/*
 * Visits the children in index order through visitChild. Calling accept directly on the root uses
 * up none of the visit budget.
 */
#include "objects3d/ThreeDObjectRoot.h"

#include "objects3d/ThreeDObjectVisitor.h"

void ThreeDObjectRoot::accept(ThreeDObjectVisitor& visitor)
{
    if (visitor.beginRoot(*this)) {
        const std::uint32_t count = childCount();
        for (std::uint32_t i = 0; i < count; ++i)
            visitChild(child(i), visitor);
    }
    visitor.endRoot(*this);
}
