#include "objects3d/N2U1.h"

#include "objects3d/N2RecordWords.h"
#include "objects3d/N2RecordWriter.h"

N2U1::N2U1(N2TdoFile* file, CharBuffer& buffer, std::int32_t key) : mFile(file), mKey(key), mLocation(key)
{
    for (auto& word : mWords)
        word = readWord(buffer);
}

void N2U1::write(const Handle<SubFile>& stream, std::int32_t location)
{
    mLocation = location;
    N2RecordWriter record(15);
    for (std::uint32_t word : mWords)
        record.word(word);
    record.write(stream);
}
