/*
 * Reads a centre index, an attribute and the distance and child pairs, and turns them into a
 * vertex, kilometres and objects on request.
 */
#include "objects3d/N2DistanceSplitter.h"

#include "foundation/Units.h"
#include "objects3d/N2RecordWords.h"
#include "objects3d/N2TdoFile.h"

N2DistanceSplitter::N2DistanceSplitter(N2TdoFile* file, CharBuffer& buffer, std::int32_t key)
    : N2Record(file, key), mFirst(readWord(buffer)), mAttribute(readWord(buffer))
{
    const std::uint32_t count = readWord(buffer);
    // Splits the pairs into two parallel lists: distance i and child i come from the same pair, so
    // both lists must keep the same order.
    readWordPairs(buffer, count, mValues, mChildren);
}

Handle<ThreeDObject> N2DistanceSplitter::child(std::uint32_t index) const
{
    return object(mChildren[index]);
}

double N2DistanceSplitter::distance(std::uint32_t index) const
{
    // Converted on each call; the integer stays stored, so write loses nothing to rounding.
    return lengthToKilometres(mValues[index]);
}

Vertex N2DistanceSplitter::centre() const
{
    return file()->vertex(mFirst);
}

void N2DistanceSplitter::write(const Handle<SubFile>& stream, std::int32_t location)
{
    N2RecordWriter record = beginWrite(location);
    record.word(mFirst).word(mAttribute).word(childCount());
    for (std::size_t i = 0; i < mChildren.size(); ++i)
        record.signedWord(mValues[i]).location(object(mChildren[i]));
    record.write(stream);
}
