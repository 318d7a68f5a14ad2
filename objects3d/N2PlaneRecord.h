#pragma once

#include "foundation/CharBuffer.h"
#include "foundation/Handle.h"
#include "foundation/Plane.h"
#include "foundation/SubFile.h"
#include "objects3d/N2PlaneWords.h"
#include "objects3d/N2RecordWords.h"
#include "objects3d/N2RecordWriter.h"
#include "objects3d/N2TdoFile.h"

#include <cstddef>
#include <cstdint>
#include <string>

/// What every plane record of record type kType holds: the five plane words,
/// then kChildCount child keys. Base is the record's abstract class, whose
/// names for the children the record's own class gives through childAt.
template <class Base, std::uint8_t kType, std::size_t kChildCount>
class N2PlaneRecord : public Base {
public:
    N2PlaneRecord(N2TdoFile* file, CharBuffer& buffer, std::int32_t key)
        : mFile(file), mKey(key), mLocation(key), mPlane(buffer)
    {
        for (auto& child : mChildren)
            child = readSignedWord(buffer);
    }

    std::int32_t key() const override { return mKey; }
    std::int32_t location() const override { return mLocation; }
    std::string typeName() const override { return std::to_string(int(kType)); }
    Plane plane() const override { return mPlane.plane(); }

    void write(const Handle<SubFile>& stream, std::int32_t location) override
    {
        mLocation = location;
        N2RecordWriter record(kType);
        mPlane.appendWords(record);
        for (std::int32_t child : mChildren)
            record.location(mFile->object(child));
        record.write(stream);
    }

protected:
    Handle<ThreeDObject> childAt(std::size_t index) const { return mFile->object(mChildren[index]); }

private:
    N2TdoFile* mFile;
    std::int32_t mKey;
    std::int32_t mLocation;
    N2PlaneWords mPlane;
    std::int32_t mChildren[kChildCount];
};
