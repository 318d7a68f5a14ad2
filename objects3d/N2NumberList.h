#pragma once

#include "objects3d/ThreeDObjectNumberList.h"

#include <cstdint>
#include <vector>

class CharBuffer;
class N2TdoFile;

/// Record type 16: n, then n numbers (not keys).
class N2NumberList : public ThreeDObjectNumberList {
public:
    N2NumberList(N2TdoFile* file, CharBuffer& buffer, std::int32_t key);

    std::int32_t key() const override { return mKey; }
    std::int32_t location() const override { return mLocation; }
    std::string typeName() const override { return "16"; }
    void write(const Handle<SubFile>& stream, std::int32_t location) override;

    std::uint32_t count() const override { return std::uint32_t(mValues.size()); }
    std::uint32_t value(std::uint32_t index) const override { return mValues[index]; }

private:
    /// Kept like every node's, though nothing of this kind resolves through it.
    [[maybe_unused]] N2TdoFile* mFile;
    std::int32_t mKey;
    std::int32_t mLocation;
    std::vector<std::uint32_t> mValues;
};
