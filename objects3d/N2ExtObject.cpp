/*
 * Holds a reference to another object file as the offset of its name, which is looked up in the
 * owning file whenever the name is needed.
 */
#include "objects3d/N2ExtObject.h"

#include "archive/FileFactory.h"
#include "foundation/XAssumption.h"
#include "objects3d/N2RecordWords.h"
#include "objects3d/N2TdoFile.h"

namespace {
const char* const kSecondWord = "N2 3DO type 14 second word not zero";
}

N2ExtObject::N2ExtObject(N2TdoFile* file, CharBuffer& buffer, std::int32_t key)
    : N2Record(file, key), mNameOffset(readWord(buffer))
{
    // Any other value ends the construction with an exception, so write can put a constant 0 here.
    if (readWord(buffer) != 0)
        throw XAssumption(kSecondWord);
}

std::string N2ExtObject::name() const
{
    return file()->stringAt(mNameOffset);
}

Handle<TdoFile> N2ExtObject::open() const
{
    return file()->factory()->openTdo(name());
}

void N2ExtObject::write(const Handle<SubFile>& stream, std::int32_t location)
{
    N2RecordWriter record = beginWrite(location);
    record.word(mNameOffset).word(0);
    record.write(stream);
}
