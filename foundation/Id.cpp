#include "foundation/Id.h"

#include "foundation/LittleEndian.h"

std::uint32_t peekId(const Handle<SubFile>& file)
{
    // The window's own position, not the shared stream's: another window over
    // the same archive may have moved the stream since this one was used.
    const std::uint32_t saved = file->tell();
    unsigned char bytes[4];
    file->read(4, bytes);
    file->seek(saved);
    return readU32(bytes);
}
