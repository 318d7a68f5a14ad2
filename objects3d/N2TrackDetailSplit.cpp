/*
 * Splits a flat list of eight child keys into three groups and a link by fixed offsets, resolves
 * keys to nodes on request, and writes the eight back in their old order.
 */
#include "objects3d/N2TrackDetailSplit.h"

#include "foundation/XAssumption.h"
#include "objects3d/N2ObjectList.h"
#include "objects3d/N2TdoFile.h"

namespace {
const char* const kNotEight = "N2 3DO TrackDetailSplit count not 8";

// Where each group starts among the eight children, and how many it holds.
constexpr std::uint32_t kGroupBase[3] = {0, 4, 6};
// The sizes add up to 7, which leaves slot 7 for the link.
constexpr std::uint32_t kGroupSize[3] = {4, 2, 1};
}

N2TrackDetailSplit::N2TrackDetailSplit(N2TdoFile* file, const N2ObjectList& list)
    : N2Record(file, list.key()), mChildren{}
{
    if (list.childCount() != 8)
        throw XAssumption(kNotEight);
    for (std::uint32_t i = 0; i < 8; ++i)
        mChildren[i] = list.childKey(i);
}

std::uint32_t N2TrackDetailSplit::groupSize(std::uint32_t group) const
{
    return group < 3 ? kGroupSize[group] : 0;
}

Handle<ThreeDObject> N2TrackDetailSplit::child(std::uint32_t group, std::uint32_t index) const
{
    // Group 1, index 1 is slot 4 + 1 = 5. The group must be below 3 and the index below
    // groupSize(group).
    return object(mChildren[kGroupBase[group] + index]);
}

Handle<ThreeDObject> N2TrackDetailSplit::link() const
{
    return object(mChildren[7]);
}

void N2TrackDetailSplit::write(const Handle<SubFile>& stream, std::int32_t location)
{
    N2RecordWriter record = beginWrite(location);
    record.word(8);
    for (std::int32_t key : mChildren)
        record.location(object(key));
    record.write(stream);
}
