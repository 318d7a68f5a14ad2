#pragma once

#include "objects3d/N2Record.h"
#include "objects3d/ThreeDObjectExtObject.h"

#include <cstdint>

class CharBuffer;

/// Record type 14: the name of another object file, and a word that must be 0.
class N2ExtObject : public N2Record<ThreeDObjectExtObject, N2TdoLayout::kExtObject> {
public:
    N2ExtObject(N2TdoFile* file, CharBuffer& buffer, std::int32_t key);

    std::string className() const override { return "N2ExtObject"; }
    void write(const Handle<SubFile>& stream, std::int32_t location) override;

    std::string name() const override;
    /// Opens the named file through the factory each time.
    Handle<TdoFile> open() const override;

private:
    std::uint32_t mNameOffset;
};
