/*
 * Walks the groups in order, then the link. The visitor accepts or refuses a group as a whole, so
 * the children within it are not offered singly.
 */
#include "objects3d/ThreeDObjectTrackDetailSplit.h"

#include "objects3d/ThreeDObjectVisitor.h"

void ThreeDObjectTrackDetailSplit::accept(ThreeDObjectVisitor& visitor)
{
    if (visitor.beginTrackDetailSplit(*this)) {
        const std::uint32_t groups = groupCount();
        for (std::uint32_t group = 0; group < groups; ++group) {
            // Refusing a group moves on to the next one without asking for its size.
            if (!visitor.beforeTrackDetailSplitGroup(*this, group))
                continue;
            const std::uint32_t size = groupSize(group);
            for (std::uint32_t i = 0; i < size; ++i)
                visitChild(child(group, i), visitor);
        }
        // Asked even when every group was refused or there were none.
        if (visitor.beforeTrackDetailSplitLink(*this))
            visitChild(link(), visitor);
    }
    visitor.endTrackDetailSplit(*this);
}
