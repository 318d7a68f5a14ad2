#pragma once

#include "objects3d/ThreeDObjectTrackSections.h"

#include <cstdint>
#include <vector>

class N2ObjectList;
class N2TdoFile;

/// The root's child in a track's main object file, rebuilt from its object
/// list: child 0 is the section index, children 1 onward the sections.
class N2TrackSections : public ThreeDObjectTrackSections {
public:
    /// The list needs at least two children.
    N2TrackSections(N2TdoFile* file, const N2ObjectList& list);

    std::int32_t key() const override { return mKey; }
    std::int32_t location() const override { return mLocation; }
    std::string typeName() const override { return "4"; }
    /// Written back as the object list it was built from.
    void write(const Handle<SubFile>& stream, std::int32_t location) override;

    Handle<ThreeDObject> index() const override;
    std::uint32_t sectionCount() const override { return std::uint32_t(mSections.size()); }
    Handle<ThreeDObject> section(std::uint32_t index) const override;
    /// The file's null node.
    Handle<ThreeDObject> extraChild() const override;

private:
    N2TdoFile* mFile;
    std::int32_t mKey;
    std::int32_t mLocation;
    std::int32_t mIndex;
    std::vector<std::int32_t> mSections;
};
