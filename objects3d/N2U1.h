/*
 * Holds a record's words between reading and writing: the constructor fills them from the buffer,
 * and the accessors and write pass them on unchanged.
 */
#pragma once

#include "objects3d/N2Record.h"
#include "objects3d/ThreeDObjectU1.h"

#include <cstdint>

class CharBuffer;

/// Record type 15: four words whose meaning is unknown, kept as read.
class N2U1 : public N2Record<ThreeDObjectU1, N2TdoLayout::kU1> {
public:
    N2U1(N2TdoFile* file, CharBuffer& buffer, std::int32_t key);

    std::string className() const override { return "N2U1"; }
    void write(const Handle<SubFile>& stream, std::int32_t location) override;

    std::uint32_t word0() const override { return mWords[0]; }
    std::uint32_t word1() const override { return mWords[1]; }
    std::uint32_t word2() const override { return mWords[2]; }
    std::uint32_t word3() const override { return mWords[3]; }

private:
    // Filled completely by the constructor. word3() reads index 3, so kU1Words must be at least 4.
    std::uint32_t mWords[N2TdoLayout::kU1Words];
};
