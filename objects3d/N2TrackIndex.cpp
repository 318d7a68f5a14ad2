/*
 * Copies a number list's values under the same key, and writes them back as a count followed by
 * the values in order, the shape of a number list.
 */
#include "objects3d/N2TrackIndex.h"

#include "objects3d/ThreeDObjectNumberList.h"

N2TrackIndex::N2TrackIndex(N2TdoFile* file, const ThreeDObjectNumberList& list)
    : N2Record(file, list.key())
{
    const std::uint32_t n = list.count();
    for (std::uint32_t i = 0; i < n; ++i)
        mValues.push_back(list.value(i));
}

void N2TrackIndex::write(const Handle<SubFile>& stream, std::int32_t location)
{
    N2RecordWriter record = beginWrite(location);
    record.word(count());
    for (std::uint32_t value : mValues)
        record.word(value);
    record.write(stream);
}
