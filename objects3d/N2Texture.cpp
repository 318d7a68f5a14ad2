#include "objects3d/N2Texture.h"

#include "archive/FileFactory.h"
#include "images/MipFile.h"
#include "objects3d/N2RecordWords.h"
#include "objects3d/N2RecordWriter.h"
#include "objects3d/N2TdoFile.h"

N2Texture::N2Texture(N2TdoFile* file, CharBuffer& buffer, std::int32_t key, std::int32_t childKey)
    : mFile(file), mKey(key), mLocation(key), mChild(childKey), mNameOffset(readWord(buffer))
{
}

Handle<ThreeDObject> N2Texture::child() const
{
    return mFile->object(mChild);
}

std::string N2Texture::name() const
{
    return mFile->stringAt(mNameOffset);
}

Handle<MipFile> N2Texture::open() const
{
    return mFile->factory()->openMip(name(), "");
}

void N2Texture::write(const Handle<SubFile>& stream, std::int32_t location)
{
    mLocation = location;
    N2RecordWriter record(5);
    record.location(child()).word(1);
    record.word(mNameOffset);
    record.write(stream);
}
