#include "objects3d/N2U3.h"

#include "objects3d/N2RecordWords.h"
#include "objects3d/N2RecordWriter.h"
#include "objects3d/N2TdoFile.h"

N2U3::N2U3(N2TdoFile* file, CharBuffer&, std::int32_t key, std::int32_t childKey)
    : mFile(file), mKey(key), mLocation(key), mChild(childKey)
{
}

Handle<ThreeDObject> N2U3::child() const
{
    return mFile->object(mChild);
}

void N2U3::write(const Handle<SubFile>& stream, std::int32_t location)
{
    mLocation = location;
    N2RecordWriter record(5);
    record.location(child()).word(0);
    record.write(stream);
}
