#pragma once

#include "objects3d/ThreeDObjectDisplayClass.h"

#include <cstdint>

class CharBuffer;
class N2TdoFile;

/// Record type 5, subtype 4: the child drawn in one display class.
class N2DisplayClass : public ThreeDObjectDisplayClass {
public:
    /// The reader has consumed the child key and the subtype word.
    N2DisplayClass(N2TdoFile* file, CharBuffer& buffer, std::int32_t key, std::int32_t childKey);

    std::int32_t key() const override { return mKey; }
    std::int32_t location() const override { return mLocation; }
    std::string typeName() const override { return "5.4"; }
    void write(const Handle<SubFile>& stream, std::int32_t location) override;

    Handle<ThreeDObject> child() const override;
    /// The internal class of the stored number; an unknown number fails here, not on reading.
    std::int32_t displayClass() const override;

private:
    N2TdoFile* mFile;
    std::int32_t mKey;
    std::int32_t mLocation;
    std::int32_t mChild;
    std::int32_t mDisplayClass;
};
