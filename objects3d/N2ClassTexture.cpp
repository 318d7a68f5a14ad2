/*
 * Reads a wrapper's child key, name offset and class number as they stand, looks each up through
 * the owning file only when an accessor is called, and writes the record back.
 */
#include "objects3d/N2ClassTexture.h"

#include "archive/FileFactory.h"
#include "images/MipFile.h"
#include "objects3d/N2RecordWords.h"
#include "objects3d/N2TdoFile.h"

N2ClassTexture::N2ClassTexture(N2TdoFile* file, CharBuffer& buffer, std::int32_t key, std::int32_t childKey)
    : N2Record(file, key), mChild(childKey), mNameOffset(readWord(buffer)), mDisplayClass(readSignedWord(buffer))
{
}

Handle<ThreeDObject> N2ClassTexture::child() const
{
    return object(mChild);
}

std::int32_t N2ClassTexture::displayClass() const
{
    return file()->displayClass(mDisplayClass);
}

std::string N2ClassTexture::name() const
{
    return file()->stringAt(mNameOffset);
}

Handle<MipFile> N2ClassTexture::open() const
{
    return file()->factory()->openMip(name(), "");
}

void N2ClassTexture::write(const Handle<SubFile>& stream, std::int32_t location)
{
    N2RecordWriter record = beginWrite(location);
    record.location(child()).word(kSubtype);
    record.word(mNameOffset);
    // Writes the number as read, not the result of displayClass(), which is the internal class and
    // fails on an unknown number.
    record.signedWord(mDisplayClass);
    record.write(stream);
}
