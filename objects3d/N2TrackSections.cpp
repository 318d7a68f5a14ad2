/*
 * Separates an object list's first key, the index, from the section keys after it, resolves them
 * through the file, and joins them again when writing.
 */
#include "objects3d/N2TrackSections.h"

#include "foundation/XAssumption.h"
#include "objects3d/N2ObjectList.h"
#include "objects3d/N2TdoFile.h"

namespace {
const char* const kTooFew = "N2 3DO TrackSections count less than 2";
}

N2TrackSections::N2TrackSections(N2TdoFile* file, const N2ObjectList& list)
    : N2Record(file, list.key()), mIndex(0)
{
    const std::uint32_t count = list.childCount();
    // One key is needed for the index and at least one for a section.
    if (count < 2)
        throw XAssumption(kTooFew);
    mIndex = list.childKey(0);
    for (std::uint32_t i = 1; i < count; ++i)
        mSections.push_back(list.childKey(i));
}

Handle<ThreeDObject> N2TrackSections::index() const
{
    return object(mIndex);
}

Handle<ThreeDObject> N2TrackSections::section(std::uint32_t index) const
{
    return object(mSections[index]);
}

Handle<ThreeDObject> N2TrackSections::extraChild() const
{
    return object(N2TdoFile::kNullKey);
}

void N2TrackSections::write(const Handle<SubFile>& stream, std::int32_t location)
{
    N2RecordWriter record = beginWrite(location);
    // The added 1 counts the index: a list of five gives four sections and is written with count
    // 5.
    record.word(sectionCount() + 1).location(index());
    for (std::int32_t key : mSections)
        record.location(object(key));
    record.write(stream);
}
