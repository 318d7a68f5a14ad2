#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

/// The new colour index for every old one: entry i replaces index i in every
/// pixel and colour field of a converted track.
class RemapTable {
public:
    static constexpr std::size_t kEntryCount = 256;

    /// The identity table.
    RemapTable();

    std::uint8_t operator[](std::size_t index) const { return mEntries[index]; }
    void set(std::size_t index, std::uint8_t value) { mEntries[index] = value; }

    /// A 32-bit colour field: values the table covers are replaced, larger
    /// ones are left as they are.
    std::uint32_t remapField(std::uint32_t value) const { return value < kEntryCount ? mEntries[value] : value; }

    /// Replaces every byte of a block through the table. Where the processor
    /// has AVX-512 VBMI, blocks go 64 bytes at a time through the table held
    /// in registers; elsewhere long blocks go two bytes at a time through a
    /// table of byte pairs, built from this table when it differs from the
    /// one last used.
    void remapBytes(unsigned char* bytes, std::size_t count) const;

    bool operator==(const RemapTable&) const = default;

private:
    std::array<std::uint8_t, kEntryCount> mEntries;
};
