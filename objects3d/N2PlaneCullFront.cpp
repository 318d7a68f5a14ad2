/*
 * Reads a plane and one child key, resolves the child through the owning file on request, and
 * writes the plane before the child.
 */
#include "objects3d/N2PlaneCullFront.h"

#include "objects3d/N2RecordWords.h"
#include "objects3d/N2RecordWriter.h"
#include "objects3d/N2TdoFile.h"

// mPlane takes its words in the initialiser list, so the child key is next when the body runs.
N2PlaneCullFront::N2PlaneCullFront(N2TdoFile* file, CharBuffer& buffer, std::int32_t key)
    : mFile(file), mKey(key), mLocation(key), mPlane(buffer)
{
    for (auto& child : mChildren)
        child = readSignedWord(buffer);
}

Handle<ThreeDObject> N2PlaneCullFront::child() const
{
    return mFile->object(mChildren[0]);
}

void N2PlaneCullFront::write(const Handle<SubFile>& stream, std::int32_t location)
{
    mLocation = location;
    N2RecordWriter record(6);
    mPlane.appendWords(record);
    for (std::int32_t child : mChildren)
        record.location(mFile->object(child));
    record.write(stream);
}
