#pragma once

#include "objects3d/ThreeDObjectRoot.h"

#include <cstdint>
#include <vector>

class N2TdoFile;

/// The entry point of a file: no record, key -2, and the key of the PRIM
/// data's first word as its only child.
class N2Root : public ThreeDObjectRoot {
public:
    N2Root(N2TdoFile* file, std::int32_t key);

    void addChild(std::int32_t key) { mChildren.push_back(key); }

    std::int32_t key() const override { return mKey; }
    /// The root is never written: XAssumption.
    std::int32_t location() const override;
    std::string typeName() const override { return ""; }
    std::string className() const override { return "N2Root"; }
    void write(const Handle<SubFile>& stream, std::int32_t location) override;

    std::uint32_t childCount() const override { return std::uint32_t(mChildren.size()); }
    Handle<ThreeDObject> child(std::uint32_t index) const override;

private:
    N2TdoFile* mFile;
    std::vector<std::int32_t> mChildren;
    std::int32_t mKey;
};
