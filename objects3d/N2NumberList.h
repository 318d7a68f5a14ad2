/*
 * Holds a list of plain numbers that are given out and written back as they stand, with no lookup
 * in the owning file.
 */
#pragma once

#include "objects3d/N2Record.h"
#include "objects3d/ThreeDObjectNumberList.h"

#include <cstdint>
#include <vector>

class CharBuffer;

/// Record type 16: n, then n numbers (not keys).
class N2NumberList : public N2Record<ThreeDObjectNumberList, N2TdoLayout::kNumberList> {
public:
    N2NumberList(N2TdoFile* file, CharBuffer& buffer, std::int32_t key);

    std::string className() const override { return "N2NumberList"; }
    void write(const Handle<SubFile>& stream, std::int32_t location) override;

    std::uint32_t count() const override { return std::uint32_t(mValues.size()); }
    // index must be below count(), as the vector access does not check it.
    std::uint32_t value(std::uint32_t index) const override { return mValues[index]; }

private:
    std::vector<std::uint32_t> mValues;
};
