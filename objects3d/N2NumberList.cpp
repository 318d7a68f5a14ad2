/*
 * Reads a counted list of plain numbers and writes it back with the count taken from the list's
 * size.
 */
#include "objects3d/N2NumberList.h"

#include "objects3d/N2RecordWords.h"

N2NumberList::N2NumberList(N2TdoFile* file, CharBuffer& buffer, std::int32_t key) : N2Record(file, key)
{
    // Read in a statement of its own, because the count stands before the numbers.
    const std::uint32_t n = readWord(buffer);
    mValues = readWords(buffer, n);
}

void N2NumberList::write(const Handle<SubFile>& stream, std::int32_t location)
{
    N2RecordWriter record = beginWrite(location);
    record.word(count());
    for (std::uint32_t value : mValues)
        record.word(value);
    record.write(stream);
}
