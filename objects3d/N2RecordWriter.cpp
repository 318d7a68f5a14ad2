/*
 * Collects a record as bytes, starting with the type and four zeros; each word appends four more,
 * and write passes them on whole.
 */
#include "objects3d/N2RecordWriter.h"

#include "foundation/LittleEndian.h"

N2RecordWriter::N2RecordWriter(std::uint8_t type) : mBytes{type, 0, 0, 0, 0}
{
}

N2RecordWriter& N2RecordWriter::word(std::uint32_t value)
{
    unsigned char bytes[4];
    writeU32(bytes, value);
    for (unsigned char byte : bytes)
        mBytes.push_back(byte);
    return *this;
}

void N2RecordWriter::write(const Handle<SubFile>& stream) const
{
    stream->write(size(), mBytes.data());
}
