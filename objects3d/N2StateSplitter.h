#pragma once

#include "objects3d/N2Record.h"
#include "objects3d/ThreeDObjectStateSplitter.h"

#include <cstdint>
#include <vector>

class CharBuffer;

/// Record type 17, subtype 4: chooses a child by the value of a named state;
/// n pairs of (state value, child key).
class N2StateSplitter : public N2Record<ThreeDObjectStateSplitter, N2TdoLayout::kSplitter, std::int32_t(N2TdoLayout::kStateSplitter)> {
public:
    /// The buffer stands after the subtype word.
    N2StateSplitter(N2TdoFile* file, CharBuffer& buffer, std::int32_t key);

    std::string className() const override { return "N2StateSplitter"; }
    std::int32_t attributeCount() const override { return 1; }
    std::int32_t attribute(std::int32_t) const override { return std::int32_t(mAttribute); }
    void write(const Handle<SubFile>& stream, std::int32_t location) override;

    std::string name() const override;
    std::uint32_t childCount() const override { return std::uint32_t(mChildren.size()); }
    Handle<ThreeDObject> child(std::uint32_t index) const override;
    std::int32_t state(std::uint32_t index) const override { return mValues[index]; }

private:
    /// The name offset.
    std::uint32_t mFirst;
    std::uint32_t mAttribute;
    /// State values, one per child.
    std::vector<std::int32_t> mValues;
    std::vector<std::int32_t> mChildren;
};
