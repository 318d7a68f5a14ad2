#pragma once

#include "objects3d/N2Record.h"
#include "objects3d/ThreeDObjectTrackIndex.h"

#include <cstdint>
#include <vector>

class ThreeDObjectNumberList;

/// The section index of a track's main object file: a copy of the numbers
/// of the list it replaces.
class N2TrackIndex : public N2Record<ThreeDObjectTrackIndex, N2TdoLayout::kNumberList> {
public:
    N2TrackIndex(N2TdoFile* file, const ThreeDObjectNumberList& list);

    std::string className() const override { return "N2TrackIndex"; }
    void write(const Handle<SubFile>& stream, std::int32_t location) override;

    std::uint32_t count() const override { return std::uint32_t(mValues.size()); }
    std::uint32_t value(std::uint32_t index) const override { return mValues[index]; }

private:
    std::vector<std::uint32_t> mValues;
};
