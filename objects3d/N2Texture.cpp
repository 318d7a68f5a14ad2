/*
 * Holds a wrapper record as a child key and a string offset, and turns both into a node, a name or
 * an opened texture through the file when asked.
 */
#include "objects3d/N2Texture.h"

#include "archive/FileFactory.h"
#include "images/MipFile.h"
#include "objects3d/N2RecordWords.h"
#include "objects3d/N2TdoFile.h"

N2Texture::N2Texture(N2TdoFile* file, CharBuffer& buffer, std::int32_t key, std::int32_t childKey)
    : N2Record(file, key), mChild(childKey), mNameOffset(readWord(buffer))
{
}

Handle<ThreeDObject> N2Texture::child() const
{
    return object(mChild);
}

std::string N2Texture::name() const
{
    return file()->stringAt(mNameOffset);
}

Handle<MipFile> N2Texture::open() const
{
    return file()->factory()->openMip(name(), "");
}

void N2Texture::write(const Handle<SubFile>& stream, std::int32_t location)
{
    N2RecordWriter record = beginWrite(location);
    // The child comes before the subtype word, the order in which the reader consumed them.
    record.location(child()).word(kSubtype);
    record.word(mNameOffset);
    record.write(stream);
}
