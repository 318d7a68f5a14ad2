#pragma once

#include "objects3d/ThreeDObjectTrackLink.h"

#include <cstdint>

class N2TdoFile;
class ThreeDObjectNumberList;

/// The link of a track section to its neighbours: the four numbers of the
/// list it replaces.
class N2TrackLink : public ThreeDObjectTrackLink {
public:
    /// The list needs exactly four values.
    N2TrackLink(N2TdoFile* file, const ThreeDObjectNumberList& list);

    std::int32_t key() const override { return mKey; }
    std::int32_t location() const override { return mLocation; }
    std::string typeName() const override { return "16"; }
    void write(const Handle<SubFile>& stream, std::int32_t location) override;

    std::uint32_t count() const override { return 4; }
    std::uint32_t value(std::uint32_t index) const override { return mValues[index]; }

private:
    /// Kept like every node's, though nothing of this kind resolves through it.
    [[maybe_unused]] N2TdoFile* mFile;
    std::int32_t mKey;
    std::int32_t mLocation;
    std::uint32_t mValues[4];
};
