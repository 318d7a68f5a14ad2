#pragma once

#include "objects3d/ThreeDObjectU1.h"

#include <cstdint>

class CharBuffer;
class N2TdoFile;

/// Record type 15: four words whose meaning is unknown, kept as read.
class N2U1 : public ThreeDObjectU1 {
public:
    N2U1(N2TdoFile* file, CharBuffer& buffer, std::int32_t key);

    std::int32_t key() const override { return mKey; }
    std::int32_t location() const override { return mLocation; }
    std::string typeName() const override { return "15"; }
    void write(const Handle<SubFile>& stream, std::int32_t location) override;

    std::uint32_t word0() const override { return mWords[0]; }
    std::uint32_t word1() const override { return mWords[1]; }
    std::uint32_t word2() const override { return mWords[2]; }
    std::uint32_t word3() const override { return mWords[3]; }

private:
    /// Kept like every node's, though nothing of this kind resolves through it.
    [[maybe_unused]] N2TdoFile* mFile;
    std::int32_t mKey;
    std::int32_t mLocation;
    std::uint32_t mWords[4];
};
