/*
 * Reads a line's vertex indices, looks up positions and colour in the owning file on request, and
 * writes the words back in the order they were read.
 */
#include "objects3d/N2Line.h"

#include "objects3d/N2RecordWords.h"
#include "objects3d/N2TdoFile.h"

// Members are initialised in the order they are declared, which must stay the order of the words;
// the inner readWord takes n before readWords takes the indices.
N2Line::N2Line(N2TdoFile* file, CharBuffer& buffer, std::int32_t key)
    : N2Record(file, key), mAttribute(readWord(buffer)), mColourIndex(readWord(buffer)),
      mVertexIndices(readWords(buffer, readWord(buffer)))
{
}

Vertex N2Line::segmentStart(std::uint32_t segment) const
{
    return file()->vertex(segmentStartIndex(segment));
}

Vertex N2Line::segmentEnd(std::uint32_t segment) const
{
    return file()->vertex(segmentEndIndex(segment));
}

Colour N2Line::colour() const
{
    return file()->colour(mColourIndex);
}

void N2Line::write(const Handle<SubFile>& stream, std::int32_t location)
{
    N2RecordWriter record = beginWrite(location);
    record.word(mAttribute).word(mColourIndex).word(std::uint32_t(mVertexIndices.size()));
    for (std::uint32_t index : mVertexIndices)
        record.word(index);
    record.write(stream);
}
