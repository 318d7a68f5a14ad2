#pragma once

#include "objects3d/N2Record.h"
#include "objects3d/ThreeDObjectU3.h"

#include <cstdint>

class CharBuffer;

/// Record type 5, subtype 0: a wrapper of one child whose meaning is unknown.
class N2U3 : public N2Record<ThreeDObjectU3, N2TdoLayout::kWrapper, std::int32_t(N2TdoLayout::kU3)> {
public:
    /// The reader has consumed the child key and the subtype word.
    N2U3(N2TdoFile* file, CharBuffer& buffer, std::int32_t key, std::int32_t childKey);

    std::string className() const override { return "N2U3"; }
    void write(const Handle<SubFile>& stream, std::int32_t location) override;

    Handle<ThreeDObject> child() const override;

private:
    std::int32_t mChild;
};
