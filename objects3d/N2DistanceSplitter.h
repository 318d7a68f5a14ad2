#pragma once

#include "objects3d/N2Record.h"
#include "objects3d/ThreeDObjectDistanceSplitter.h"

#include <cstdint>
#include <vector>

class CharBuffer;

/// Record type 17, subtype 0: chooses a child by the viewer's distance from a
/// centre vertex; n pairs of (distance, child key).
class N2DistanceSplitter : public N2Record<ThreeDObjectDistanceSplitter, N2TdoLayout::kSplitter, std::int32_t(N2TdoLayout::kDistanceSplitter)> {
public:
    /// The buffer stands after the subtype word.
    N2DistanceSplitter(N2TdoFile* file, CharBuffer& buffer, std::int32_t key);

    std::string className() const override { return "N2DistanceSplitter"; }
    std::int32_t attributeCount() const override { return 1; }
    std::int32_t attribute(std::int32_t) const override { return std::int32_t(mAttribute); }
    void write(const Handle<SubFile>& stream, std::int32_t location) override;

    std::uint32_t childCount() const override { return std::uint32_t(mChildren.size()); }
    Handle<ThreeDObject> child(std::uint32_t index) const override;
    double distance(std::uint32_t index) const override;
    Vertex centre() const override;
    std::uint32_t centreIndex() const override { return mFirst; }

private:
    /// The centre vertex index.
    std::uint32_t mFirst;
    std::uint32_t mAttribute;
    /// Distances (lengths), one per child.
    std::vector<std::int32_t> mValues;
    std::vector<std::int32_t> mChildren;
};
