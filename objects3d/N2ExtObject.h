#pragma once

#include "objects3d/ThreeDObjectExtObject.h"

#include <cstdint>

class CharBuffer;
class N2TdoFile;

/// Record type 14: the name of another object file, and a word that must be 0.
class N2ExtObject : public ThreeDObjectExtObject {
public:
    N2ExtObject(N2TdoFile* file, CharBuffer& buffer, std::int32_t key);

    std::int32_t key() const override { return mKey; }
    std::int32_t location() const override { return mLocation; }
    std::string typeName() const override { return "14"; }
    void write(const Handle<SubFile>& stream, std::int32_t location) override;

    std::string name() const override;
    /// Opens the named file through the factory each time.
    Handle<TdoFile> open() const override;

private:
    N2TdoFile* mFile;
    std::int32_t mKey;
    std::int32_t mLocation;
    std::uint32_t mNameOffset;
};
