#include "objects3d/N2ClassTexture.h"

#include "archive/FileFactory.h"
#include "images/MipFile.h"
#include "objects3d/N2RecordWords.h"
#include "objects3d/N2RecordWriter.h"
#include "objects3d/N2TdoFile.h"

N2ClassTexture::N2ClassTexture(N2TdoFile* file, CharBuffer& buffer, std::int32_t key, std::int32_t childKey)
    : mFile(file), mKey(key), mLocation(key), mChild(childKey), mNameOffset(readWord(buffer)), mDisplayClass(readSignedWord(buffer))
{
}

Handle<ThreeDObject> N2ClassTexture::child() const
{
    return mFile->object(mChild);
}

std::int32_t N2ClassTexture::displayClass() const
{
    return mFile->displayClass(mDisplayClass);
}

std::string N2ClassTexture::name() const
{
    return mFile->stringAt(mNameOffset);
}

Handle<MipFile> N2ClassTexture::open() const
{
    return mFile->factory()->openMip(name(), "");
}

void N2ClassTexture::write(const Handle<SubFile>& stream, std::int32_t location)
{
    mLocation = location;
    N2RecordWriter record(5);
    record.location(child()).word(5);
    record.word(mNameOffset);
    record.signedWord(mDisplayClass);
    record.write(stream);
}
