/*
 * Reads three words and writes them back unchanged; the vertex and the name are looked up in the
 * file on request, so a bad index or offset throws then, not at construction.
 */
#include "objects3d/N2ScaledBitmap.h"

#include "archive/FileFactory.h"
#include "images/SrbFile.h"
#include "objects3d/N2RecordWords.h"
#include "objects3d/N2TdoFile.h"

// Members initialise in declaration order, which must therefore match the order of the words.
N2ScaledBitmap::N2ScaledBitmap(N2TdoFile* file, CharBuffer& buffer, std::int32_t key)
    : N2Record(file, key), mPositionIndex(readWord(buffer)), mNameOffset(readWord(buffer)),
      mAttribute(readWord(buffer))
{
}

Vertex N2ScaledBitmap::position() const
{
    return file()->vertex(mPositionIndex);
}

std::string N2ScaledBitmap::name() const
{
    return file()->stringAt(mNameOffset);
}

Handle<SrbFile> N2ScaledBitmap::open() const
{
    return file()->factory()->openSrb(name());
}

void N2ScaledBitmap::write(const Handle<SubFile>& stream, std::int32_t location)
{
    N2RecordWriter record = beginWrite(location);
    record.word(mPositionIndex).word(mNameOffset).word(mAttribute);
    record.write(stream);
}
