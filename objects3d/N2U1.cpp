/*
 * Takes the record's words from the buffer in order and hands them to the record writer in that
 * same order, uninterpreted.
 */
#include "objects3d/N2U1.h"

#include "objects3d/N2RecordWords.h"

N2U1::N2U1(N2TdoFile* file, CharBuffer& buffer, std::int32_t key) : N2Record(file, key)
{
    for (auto& word : mWords)
        word = readWord(buffer);
}

void N2U1::write(const Handle<SubFile>& stream, std::int32_t location)
{
    N2RecordWriter record = beginWrite(location);
    for (std::uint32_t word : mWords)
        record.word(word);
    record.write(stream);
}
