#pragma once

#include "foundation/CharBuffer.h"
#include "foundation/Handle.h"
#include "foundation/Plane.h"
#include "foundation/SubFile.h"
#include "objects3d/N2PlaneWords.h"
#include "objects3d/N2Record.h"
#include "objects3d/N2RecordWords.h"

#include <cstddef>
#include <cstdint>

/// What every plane record of type kPlaneType holds: the five plane words,
/// then as many child keys as the type has. Base is the record's abstract
/// class, whose names for the children the record's own class gives through
/// childAt.
template <class Base, std::uint8_t kPlaneType>
class N2PlaneRecord : public N2Record<Base, kPlaneType> {
public:
    static constexpr std::size_t kChildCount = N2TdoLayout::planeChildren(kPlaneType);

    N2PlaneRecord(N2TdoFile* file, CharBuffer& buffer, std::int32_t key) : N2Record<Base, kPlaneType>(file, key), mPlane(buffer)
    {
        for (auto& child : mChildren)
            child = readSignedWord(buffer);
    }

    Plane plane() const override { return mPlane.plane(); }

    void write(const Handle<SubFile>& stream, std::int32_t location) override
    {
        N2RecordWriter record = this->beginWrite(location);
        mPlane.appendWords(record);
        for (std::int32_t child : mChildren)
            record.location(this->object(child));
        record.write(stream);
    }

protected:
    Handle<ThreeDObject> childAt(std::size_t index) const { return this->object(mChildren[index]); }

private:
    N2PlaneWords mPlane;
    std::int32_t mChildren[kChildCount];
};
