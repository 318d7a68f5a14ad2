/*
 * Reads a name offset, an attribute and counted pairs of value and child key into parallel lists,
 * and writes them back with each key replaced by that child's location.
 */
#include "objects3d/N2StateSplitter.h"

#include "objects3d/N2RecordWords.h"
#include "objects3d/N2TdoFile.h"

N2StateSplitter::N2StateSplitter(N2TdoFile* file, CharBuffer& buffer, std::int32_t key)
    : N2Record(file, key), mFirst(readWord(buffer)), mAttribute(readWord(buffer))
{
    const std::uint32_t count = readWord(buffer);
    readWordPairs(buffer, count, mValues, mChildren);
}

Handle<ThreeDObject> N2StateSplitter::child(std::uint32_t index) const
{
    return object(mChildren[index]);
}

std::string N2StateSplitter::name() const
{
    return file()->stringAt(mFirst);
}

void N2StateSplitter::write(const Handle<SubFile>& stream, std::int32_t location)
{
    N2RecordWriter record = beginWrite(location);
    record.word(mFirst).word(mAttribute).word(childCount());
    // A child reports where it was last written, so children must be written before this record
    // for the references to be current.
    for (std::size_t i = 0; i < mChildren.size(); ++i)
        record.signedWord(mValues[i]).location(object(mChildren[i]));
    record.write(stream);
}
