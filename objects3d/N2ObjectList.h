/*
 * Holds children by key, so that a list can be read without looking up the objects it names.
 */
#pragma once

#include "objects3d/N2Record.h"
#include "objects3d/ThreeDObjectObjectList.h"

#include <cstdint>
#include <vector>

class CharBuffer;

/// Record type 4: n, then n child keys.
class N2ObjectList : public N2Record<ThreeDObjectObjectList, N2TdoLayout::kObjectList> {
public:
    N2ObjectList(N2TdoFile* file, CharBuffer& buffer, std::int32_t key);

    std::string className() const override { return "N2ObjectList"; }
    void write(const Handle<SubFile>& stream, std::int32_t location) override;

    std::uint32_t childCount() const override { return std::uint32_t(mChildren.size()); }
    // index must be below childCount(); the key lookup does not check it.
    Handle<ThreeDObject> child(std::uint32_t index) const override;
    /// The key of child index, unresolved.
    std::int32_t childKey(std::uint32_t index) const { return mChildren[index]; }

private:
    // Keys in file order, duplicates included; write goes through them in this order.
    std::vector<std::int32_t> mChildren;
};
