/*
 * Reads a plane and four child keys, resolves a key through the owning file when its child is
 * asked for, and writes the plane ahead of the children.
 */
#include "objects3d/N2PlaneOrder4CullFrontBack.h"

#include "objects3d/N2RecordWords.h"
#include "objects3d/N2RecordWriter.h"
#include "objects3d/N2TdoFile.h"

N2PlaneOrder4CullFrontBack::N2PlaneOrder4CullFrontBack(N2TdoFile* file, CharBuffer& buffer, std::int32_t key)
    : mFile(file), mKey(key), mLocation(key), mPlane(buffer)
{
    // The first key read becomes child0 and the fourth child3; the loop's length comes from the
    // array, so the array's size fixes how many words are consumed.
    for (auto& child : mChildren)
        child = readSignedWord(buffer);
}

Handle<ThreeDObject> N2PlaneOrder4CullFrontBack::child0() const
{
    return mFile->object(mChildren[0]);
}

Handle<ThreeDObject> N2PlaneOrder4CullFrontBack::child1() const
{
    return mFile->object(mChildren[1]);
}

Handle<ThreeDObject> N2PlaneOrder4CullFrontBack::child2() const
{
    return mFile->object(mChildren[2]);
}

Handle<ThreeDObject> N2PlaneOrder4CullFrontBack::child3() const
{
    return mFile->object(mChildren[3]);
}

void N2PlaneOrder4CullFrontBack::write(const Handle<SubFile>& stream, std::int32_t location)
{
    mLocation = location;
    N2RecordWriter record(8);
    mPlane.appendWords(record);
    for (std::int32_t child : mChildren)
        record.location(mFile->object(child));
    record.write(stream);
}
