#pragma once

#include "objects3d/N2Record.h"
#include "objects3d/ThreeDObjectTrackLink.h"

#include <cstdint>

class ThreeDObjectNumberList;

/// The link of a track section to its neighbours: the four numbers of the
/// list it replaces.
class N2TrackLink : public N2Record<ThreeDObjectTrackLink, N2TdoLayout::kNumberList> {
public:
    /// The list needs exactly four values.
    N2TrackLink(N2TdoFile* file, const ThreeDObjectNumberList& list);

    std::string className() const override { return "N2TrackLink"; }
    void write(const Handle<SubFile>& stream, std::int32_t location) override;

    std::uint32_t count() const override { return 4; }
    std::uint32_t value(std::uint32_t index) const override { return mValues[index]; }

private:
    std::uint32_t mValues[4];
};
