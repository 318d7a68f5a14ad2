#pragma once

#include "objects3d/N2Record.h"
#include "objects3d/ThreeDObjectTrackDetailSplit.h"

#include <cstdint>

class N2ObjectList;

/// One section of a track's main object file, rebuilt from its object list
/// of eight: children 0 to 3, 4 and 5, and 6 form three groups; child 7 is
/// the link.
class N2TrackDetailSplit : public N2Record<ThreeDObjectTrackDetailSplit, N2TdoLayout::kObjectList> {
public:
    /// The list needs exactly eight children.
    N2TrackDetailSplit(N2TdoFile* file, const N2ObjectList& list);

    std::string className() const override { return "N2TrackDetailSplit"; }
    /// Written back as the object list it was built from.
    void write(const Handle<SubFile>& stream, std::int32_t location) override;

    std::uint32_t groupCount() const override { return 3; }
    /// 4, 2 and 1 for groups 0, 1 and 2; 0 for any other.
    std::uint32_t groupSize(std::uint32_t group) const override;
    Handle<ThreeDObject> child(std::uint32_t group, std::uint32_t index) const override;
    Handle<ThreeDObject> link() const override;

private:
    std::int32_t mChildren[8];
};
