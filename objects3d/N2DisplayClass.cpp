#include "objects3d/N2DisplayClass.h"

#include "objects3d/N2RecordWords.h"
#include "objects3d/N2RecordWriter.h"
#include "objects3d/N2TdoFile.h"

N2DisplayClass::N2DisplayClass(N2TdoFile* file, CharBuffer& buffer, std::int32_t key, std::int32_t childKey)
    : mFile(file), mKey(key), mLocation(key), mChild(childKey), mDisplayClass(readSignedWord(buffer))
{
}

Handle<ThreeDObject> N2DisplayClass::child() const
{
    return mFile->object(mChild);
}

std::int32_t N2DisplayClass::displayClass() const
{
    return mFile->displayClass(mDisplayClass);
}

void N2DisplayClass::write(const Handle<SubFile>& stream, std::int32_t location)
{
    mLocation = location;
    N2RecordWriter record(5);
    record.location(child()).word(4);
    record.signedWord(mDisplayClass);
    record.write(stream);
}
