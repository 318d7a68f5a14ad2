/*
 * Visits the index first, then the sections in order, then the extra child, each part subject to
 * its own question.
 */
#include "objects3d/ThreeDObjectTrackSections.h"

#include "objects3d/ThreeDObjectVisitor.h"

void ThreeDObjectTrackSections::accept(ThreeDObjectVisitor& visitor)
{
    if (visitor.beginTrackSections(*this)) {
        if (visitor.beforeTrackSectionsIndex(*this))
            visitChild(index(), visitor);
        // One answer covers all sections; refusing them leaves the extra child still on offer.
        if (visitor.beforeTrackSectionsSections(*this)) {
            const std::uint32_t count = sectionCount();
            for (std::uint32_t i = 0; i < count; ++i)
                visitChild(section(i), visitor);
        }
        if (visitor.beforeTrackSectionsExtra(*this))
            visitChild(extraChild(), visitor);
    }
    visitor.endTrackSections(*this);
}
