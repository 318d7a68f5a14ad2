/*
 * Keeps the child as a key and looks it up on each call, so write uses the node the file holds at
 * that moment.
 */
#include "objects3d/N2U3.h"

#include "objects3d/N2RecordWords.h"
#include "objects3d/N2TdoFile.h"

N2U3::N2U3(N2TdoFile* file, CharBuffer&, std::int32_t key, std::int32_t childKey)
    : N2Record(file, key), mChild(childKey)
{
}

Handle<ThreeDObject> N2U3::child() const
{
    return object(mChild);
}

void N2U3::write(const Handle<SubFile>& stream, std::int32_t location)
{
    N2RecordWriter record = beginWrite(location);
    // The child's location precedes the subtype word, matching the order in which the reader
    // consumes them.
    record.location(child()).word(kSubtype);
    record.write(stream);
}
