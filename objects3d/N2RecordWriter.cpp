#include "objects3d/N2RecordWriter.h"

#include "foundation/LittleEndian.h"

N2RecordWriter::N2RecordWriter(std::uint8_t type)
{
    mBytes.push_back(type);
    word(0);
}

N2RecordWriter& N2RecordWriter::word(std::uint32_t value)
{
    unsigned char bytes[4];
    writeU32(bytes, value);
    mBytes.insert(mBytes.end(), bytes, bytes + 4);
    return *this;
}

void N2RecordWriter::write(const Handle<SubFile>& stream) const
{
    stream->write(size(), mBytes.data());
}
