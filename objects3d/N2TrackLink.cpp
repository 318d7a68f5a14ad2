/*
 * Copies four numbers from a list, keeps its key, and writes them back behind their count.
 */
#include "objects3d/N2TrackLink.h"

#include "foundation/XAssumption.h"
#include "objects3d/ThreeDObjectNumberList.h"

namespace {
const char* const kNotFour = "N2 3DO TrackLink count not 4";
}

N2TrackLink::N2TrackLink(N2TdoFile* file, const ThreeDObjectNumberList& list)
    : N2Record(file, list.key()), mValues{}
{
    // The array has room for exactly four, so the count is checked before any value is copied.
    if (list.count() != 4)
        throw XAssumption(kNotFour);
    for (std::uint32_t i = 0; i < 4; ++i)
        mValues[i] = list.value(i);
}

void N2TrackLink::write(const Handle<SubFile>& stream, std::int32_t location)
{
    N2RecordWriter record = beginWrite(location);
    record.word(4);
    for (std::uint32_t value : mValues)
        record.word(value);
    record.write(stream);
}
