#include "objects3d/N2TrackIndex.h"

#include "objects3d/N2RecordWriter.h"
#include "objects3d/ThreeDObjectNumberList.h"

N2TrackIndex::N2TrackIndex(N2TdoFile* file, const ThreeDObjectNumberList& list)
    : mFile(file), mKey(list.key()), mLocation(list.key())
{
    const std::uint32_t n = list.count();
    for (std::uint32_t i = 0; i < n; ++i)
        mValues.push_back(list.value(i));
}

void N2TrackIndex::write(const Handle<SubFile>& stream, std::int32_t location)
{
    mLocation = location;
    N2RecordWriter record(16);
    record.word(count());
    for (std::uint32_t value : mValues)
        record.word(value);
    record.write(stream);
}
