#include "objects3d/N2ScaledBitmap.h"

#include "archive/FileFactory.h"
#include "images/SrbFile.h"
#include "objects3d/N2RecordWords.h"
#include "objects3d/N2RecordWriter.h"
#include "objects3d/N2TdoFile.h"

N2ScaledBitmap::N2ScaledBitmap(N2TdoFile* file, CharBuffer& buffer, std::int32_t key)
    : mFile(file), mKey(key), mLocation(key), mPositionIndex(readWord(buffer)), mNameOffset(readWord(buffer)),
      mAttribute(readWord(buffer))
{
}

Vertex N2ScaledBitmap::position() const
{
    return mFile->vertex(mPositionIndex);
}

std::string N2ScaledBitmap::name() const
{
    return mFile->stringAt(mNameOffset);
}

Handle<SrbFile> N2ScaledBitmap::open() const
{
    return mFile->factory()->openSrb(name());
}

void N2ScaledBitmap::write(const Handle<SubFile>& stream, std::int32_t location)
{
    mLocation = location;
    N2RecordWriter record(3);
    record.word(mPositionIndex).word(mNameOffset).word(mAttribute);
    record.write(stream);
}
