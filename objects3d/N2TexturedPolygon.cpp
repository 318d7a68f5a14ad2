/*
 * Keeps a polygon's colour and vertices as indices, which are looked up in the file at each call,
 * and writes the words back in the order they were read.
 */
#include "objects3d/N2TexturedPolygon.h"

#include "objects3d/N2RecordWords.h"
#include "objects3d/N2RecordWriter.h"
#include "objects3d/N2TdoFile.h"

// The initialisers consume the buffer, so the members must be declared in word order: the colour
// index, the count with its indices, then one texture word per index.
N2TexturedPolygon::N2TexturedPolygon(N2TdoFile* file, CharBuffer& buffer, std::int32_t key, std::uint32_t subtype)
    : mFile(file)
    , mSubtype(subtype)
    , mKey(key)
    , mLocation(key)
    , mColourIndex(readWord(buffer))
    , mVertexIndices(readWords(buffer, readWord(buffer)))
    , mTextureVertices(buffer, std::uint32_t(mVertexIndices.size()))
{
}

Vertex N2TexturedPolygon::vertex(std::uint32_t index) const
{
    return mFile->vertex(mVertexIndices[index]);
}

Colour N2TexturedPolygon::colour() const
{
    return mFile->colour(mColourIndex);
}

void N2TexturedPolygon::write(const Handle<SubFile>& stream, std::int32_t location)
{
    mLocation = location;
    N2RecordWriter record(2);
    record.word(mSubtype).word(mColourIndex).word(vertexCount());
    for (std::uint32_t index : mVertexIndices)
        record.word(index);
    mTextureVertices.appendWords(record);
    record.write(stream);
}
