#include "objects3d/N2NumberList.h"

#include "objects3d/N2RecordWords.h"
#include "objects3d/N2RecordWriter.h"

N2NumberList::N2NumberList(N2TdoFile* file, CharBuffer& buffer, std::int32_t key) : mFile(file), mKey(key), mLocation(key)
{
    const std::uint32_t n = readWord(buffer);
    mValues = readWords(buffer, n);
}

void N2NumberList::write(const Handle<SubFile>& stream, std::int32_t location)
{
    mLocation = location;
    N2RecordWriter record(16);
    record.word(count());
    for (std::uint32_t value : mValues)
        record.word(value);
    record.write(stream);
}
