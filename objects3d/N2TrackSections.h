#pragma once

#include "objects3d/N2Record.h"
#include "objects3d/ThreeDObjectTrackSections.h"

#include <cstdint>
#include <vector>

class N2ObjectList;

/// The root's child in a track's main object file, rebuilt from its object
/// list: child 0 is the section index, children 1 onward the sections.
class N2TrackSections : public N2Record<ThreeDObjectTrackSections, N2TdoLayout::kObjectList> {
public:
    /// The list needs at least two children.
    N2TrackSections(N2TdoFile* file, const N2ObjectList& list);

    std::string className() const override { return "N2TrackSections"; }
    /// Written back as the object list it was built from.
    void write(const Handle<SubFile>& stream, std::int32_t location) override;

    Handle<ThreeDObject> index() const override;
    std::uint32_t sectionCount() const override { return std::uint32_t(mSections.size()); }
    Handle<ThreeDObject> section(std::uint32_t index) const override;
    /// The file's null node.
    Handle<ThreeDObject> extraChild() const override;

private:
    std::int32_t mIndex;
    std::vector<std::int32_t> mSections;
};
