#pragma once

#include "objects3d/ThreeDObjectTrackIndex.h"

#include <cstdint>
#include <vector>

class N2TdoFile;
class ThreeDObjectNumberList;

/// The section index of a track's main object file: a copy of the numbers
/// of the list it replaces.
class N2TrackIndex : public ThreeDObjectTrackIndex {
public:
    N2TrackIndex(N2TdoFile* file, const ThreeDObjectNumberList& list);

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
