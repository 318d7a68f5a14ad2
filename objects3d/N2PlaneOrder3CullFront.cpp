/*
 * Reads a plane and three child keys, gives out the children by position, and writes the plane and
 * children back in the order they were read.
 */
#include "objects3d/N2PlaneOrder3CullFront.h"

#include "objects3d/N2RecordWords.h"
#include "objects3d/N2RecordWriter.h"
#include "objects3d/N2TdoFile.h"

N2PlaneOrder3CullFront::N2PlaneOrder3CullFront(N2TdoFile* file, CharBuffer& buffer, std::int32_t key)
    : mFile(file), mKey(key), mLocation(key), mPlane(buffer)
{
    for (auto& child : mChildren)
        child = readSignedWord(buffer);
}

Handle<ThreeDObject> N2PlaneOrder3CullFront::child0() const
{
    return mFile->object(mChildren[0]);
}

Handle<ThreeDObject> N2PlaneOrder3CullFront::child1() const
{
    return mFile->object(mChildren[1]);
}

Handle<ThreeDObject> N2PlaneOrder3CullFront::child2() const
{
    return mFile->object(mChildren[2]);
}

void N2PlaneOrder3CullFront::write(const Handle<SubFile>& stream, std::int32_t location)
{
    mLocation = location;
    N2RecordWriter record(9);
    mPlane.appendWords(record);
    // The order must not change: only its position tells which key is child0, child1 or child2
    // when the record is read again.
    for (std::int32_t child : mChildren)
        record.location(mFile->object(child));
    record.write(stream);
}
