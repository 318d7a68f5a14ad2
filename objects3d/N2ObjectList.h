#pragma once

#include "objects3d/ThreeDObjectObjectList.h"

#include <cstdint>
#include <vector>

class CharBuffer;
class N2TdoFile;

/// Record type 4: n, then n child keys.
class N2ObjectList : public ThreeDObjectObjectList {
public:
    N2ObjectList(N2TdoFile* file, CharBuffer& buffer, std::int32_t key);

    std::int32_t key() const override { return mKey; }
    std::int32_t location() const override { return mLocation; }
    std::string typeName() const override { return "4"; }
    void write(const Handle<SubFile>& stream, std::int32_t location) override;

    std::uint32_t childCount() const override { return std::uint32_t(mChildren.size()); }
    Handle<ThreeDObject> child(std::uint32_t index) const override;
    /// The key of child index, unresolved.
    std::int32_t childKey(std::uint32_t index) const { return mChildren[index]; }

private:
    N2TdoFile* mFile;
    std::int32_t mKey;
    std::int32_t mLocation;
    std::vector<std::int32_t> mChildren;
};
