#pragma once

#include "objects3d/ThreeDObjectU3.h"

#include <cstdint>

class CharBuffer;
class N2TdoFile;

/// Record type 5, subtype 0: a wrapper of one child whose meaning is unknown.
class N2U3 : public ThreeDObjectU3 {
public:
    /// The reader has consumed the child key and the subtype word.
    N2U3(N2TdoFile* file, CharBuffer& buffer, std::int32_t key, std::int32_t childKey);

    std::int32_t key() const override { return mKey; }
    std::int32_t location() const override { return mLocation; }
    std::string typeName() const override { return "5.0"; }
    void write(const Handle<SubFile>& stream, std::int32_t location) override;

    Handle<ThreeDObject> child() const override;

private:
    N2TdoFile* mFile;
    std::int32_t mKey;
    std::int32_t mLocation;
    std::int32_t mChild;
};
