/*
 * Keeps child keys rather than nodes and looks them up on each request, so a node replaced in the
 * file is what callers then get.
 */
#include "objects3d/N2Root.h"

#include "foundation/XAssumption.h"
#include "objects3d/N2TdoFile.h"

namespace {
const char* const kNoLocation = "N2Root location requested";
}

N2Root::N2Root(N2TdoFile* file, std::int32_t key) : mFile(file), mKey(key)
{
}

std::int32_t N2Root::location() const
{
    throw XAssumption(kNoLocation);
}

void N2Root::write(const Handle<SubFile>&, std::int32_t)
{
}

Handle<ThreeDObject> N2Root::child(std::uint32_t index) const
{
    return mFile->object(mChildren[index]);
}
