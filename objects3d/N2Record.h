#pragma once

#include "foundation/Handle.h"
#include "objects3d/N2RecordWriter.h"
#include "objects3d/N2TdoFile.h"
#include "objects3d/N2TdoLayout.h"
#include "objects3d/ThreeDObject.h"

#include <cstdint>
#include <string>

/// What every node of record type kRecordType holds: its file, its key and
/// the location it was last written at. Kind is the node's abstract kind;
/// kRecordSubtype is the subtype word of the types that have one, else -1.
/// The type is named here once: the type name, the reader's switch and the
/// record written all take it from here.
template <class Kind, std::uint8_t kRecordType, std::int32_t kRecordSubtype = -1>
class N2Record : public Kind {
public:
    static constexpr std::uint8_t kType = kRecordType;
    static constexpr std::uint32_t kSubtype = std::uint32_t(kRecordSubtype);

    std::int32_t key() const override { return mKey; }
    std::int32_t location() const override { return mLocation; }
    /// "21" for a line, "2.1" for a textured polygon.
    std::string typeName() const override
    {
        if constexpr (kRecordSubtype < 0)
            return std::to_string(int(kType));
        else
            return std::to_string(int(kType)) + "." + std::to_string(kRecordSubtype);
    }

protected:
    N2Record(N2TdoFile* file, std::int32_t key) : mFile(file), mKey(key), mLocation(key) {}

    N2TdoFile* file() const { return mFile; }
    /// The node stored under a child key now.
    Handle<ThreeDObject> object(std::int32_t key) const { return mFile->object(key); }

    /// Sets the location and begins the record: the type byte, the reserved
    /// word and, where it opens the body, the subtype word.
    N2RecordWriter beginWrite(std::int32_t location)
    {
        mLocation = location;
        N2RecordWriter record(kType);
        if constexpr (kRecordSubtype >= 0 && N2TdoLayout::subtypeOpensBody(kRecordType))
            record.word(kSubtype);
        return record;
    }

private:
    N2TdoFile* mFile;
    std::int32_t mKey;
    std::int32_t mLocation;
};
