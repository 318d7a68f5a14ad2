#pragma once

#include "objects3d/N2Record.h"
#include "objects3d/ThreeDObjectDisplayClass.h"

#include <cstdint>

class CharBuffer;

/// Record type 5, subtype 4: the child drawn in one display class.
class N2DisplayClass : public N2Record<ThreeDObjectDisplayClass, N2TdoLayout::kWrapper, std::int32_t(N2TdoLayout::kDisplayClass)> {
public:
    /// The reader has consumed the child key and the subtype word.
    N2DisplayClass(N2TdoFile* file, CharBuffer& buffer, std::int32_t key, std::int32_t childKey);

    std::string className() const override { return "N2DisplayClass"; }
    void write(const Handle<SubFile>& stream, std::int32_t location) override;

    Handle<ThreeDObject> child() const override;
    /// The internal class of the stored number; an unknown number fails here, not on reading.
    std::int32_t displayClass() const override;

private:
    std::int32_t mChild;
    std::int32_t mDisplayClass;
};
