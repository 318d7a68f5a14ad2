/*
 * Reads a plane and two child keys, looks a child up by its key when asked, and writes the plane
 * words followed by the children.
 */
#include "objects3d/N2PlaneOrder2CullFront.h"

#include "objects3d/N2RecordWords.h"
#include "objects3d/N2RecordWriter.h"
#include "objects3d/N2TdoFile.h"

N2PlaneOrder2CullFront::N2PlaneOrder2CullFront(N2TdoFile* file, CharBuffer& buffer, std::int32_t key)
    : mFile(file), mKey(key), mLocation(key), mPlane(buffer)
{
    for (auto& child : mChildren)
        child = readSignedWord(buffer);
}

Handle<ThreeDObject> N2PlaneOrder2CullFront::child0() const
{
    return mFile->object(mChildren[0]);
}

Handle<ThreeDObject> N2PlaneOrder2CullFront::child1() const
{
    return mFile->object(mChildren[1]);
}

void N2PlaneOrder2CullFront::write(const Handle<SubFile>& stream, std::int32_t location)
{
    // From here on the location is the one passed in; until the first write it equals the key.
    mLocation = location;
    N2RecordWriter record(7);
    mPlane.appendWords(record);
    for (std::int32_t child : mChildren)
        record.location(mFile->object(child));
    record.write(stream);
}
