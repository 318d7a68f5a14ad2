/*
 * Reads a polygon's colour index and vertex indices, resolves them through the file on request,
 * and writes them back as one record.
 */
#include "objects3d/N2Polygon.h"

#include "objects3d/N2RecordWords.h"
#include "objects3d/N2RecordWriter.h"
#include "objects3d/N2TdoFile.h"

N2Polygon::N2Polygon(N2TdoFile* file, CharBuffer& buffer, std::int32_t key)
    : mFile(file)
    , mKey(key)
    , mLocation(key)
    , mColourIndex(readWord(buffer))
    , mVertexIndices(readWords(buffer, readWord(buffer)))
{
}

Vertex N2Polygon::vertex(std::uint32_t index) const
{
    return mFile->vertex(mVertexIndices[index]);
}

Colour N2Polygon::colour() const
{
    return mFile->colour(mColourIndex);
}

void N2Polygon::write(const Handle<SubFile>& stream, std::int32_t location)
{
    mLocation = location;
    N2RecordWriter record(2);
    // The leading zero is the subtype word, which the constructor expects to have been consumed
    // already.
    record.word(0).word(mColourIndex).word(vertexCount());
    for (std::uint32_t index : mVertexIndices)
        record.word(index);
    record.write(stream);
}
