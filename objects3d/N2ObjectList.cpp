/*
 * Reads a counted list of child keys and resolves a key each time its child is asked for or the
 * record is written.
 */
#include "objects3d/N2ObjectList.h"

#include "objects3d/N2RecordWords.h"
#include "objects3d/N2TdoFile.h"

N2ObjectList::N2ObjectList(N2TdoFile* file, CharBuffer& buffer, std::int32_t key) : N2Record(file, key)
{
    const std::uint32_t count = readWord(buffer);
    mChildren = readSignedWords(buffer, count);
}

Handle<ThreeDObject> N2ObjectList::child(std::uint32_t index) const
{
    return object(mChildren[index]);
}

void N2ObjectList::write(const Handle<SubFile>& stream, std::int32_t location)
{
    N2RecordWriter record = beginWrite(location);
    record.word(childCount());
    // The record takes the child object, not its key, so each key is resolved again here.
    for (std::int32_t key : mChildren)
        record.location(object(key));
    record.write(stream);
}
