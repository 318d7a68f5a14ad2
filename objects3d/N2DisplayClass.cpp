/*
 * Keeps a child key and a display class number as read, and resolves each through the owning file
 * only when asked.
 */
#include "objects3d/N2DisplayClass.h"

#include "objects3d/N2RecordWords.h"
#include "objects3d/N2TdoFile.h"

N2DisplayClass::N2DisplayClass(N2TdoFile* file, CharBuffer& buffer, std::int32_t key, std::int32_t childKey)
    : N2Record(file, key), mChild(childKey), mDisplayClass(readSignedWord(buffer))
{
}

Handle<ThreeDObject> N2DisplayClass::child() const
{
    return object(mChild);
}

std::int32_t N2DisplayClass::displayClass() const
{
    return file()->displayClass(mDisplayClass);
}

void N2DisplayClass::write(const Handle<SubFile>& stream, std::int32_t location)
{
    N2RecordWriter record = beginWrite(location);
    record.location(child()).word(kSubtype);
    // The file's own number goes back, not the internal class that displayClass() returns.
    record.signedWord(mDisplayClass);
    record.write(stream);
}
