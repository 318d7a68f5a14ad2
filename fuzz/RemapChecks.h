#pragma once

#include "app/RemapTable.h"
#include "fuzz/AcceptOwnErrors.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/MemberScratch.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

/// A table that moves every index, i to 37 i + 11 (mod 256), and its inverse.
inline RemapTable scramblingTable()
{
    RemapTable table;
    for (std::size_t i = 0; i < RemapTable::kEntryCount; ++i)
        table.set(i, std::uint8_t(i * 37 + 11));
    return table;
}

inline RemapTable inverseOf(const RemapTable& table)
{
    RemapTable inverse;
    for (std::size_t i = 0; i < RemapTable::kEntryCount; ++i)
        inverse.set(table[i], std::uint8_t(i));
    return inverse;
}

/// The property shared by both remappers, run on a copy of the input held as
/// an archive member: a remap that fails leaves the member as it was; one
/// that succeeds writes only inside the member and keeps its structure, so
/// remapping again through the inverse table succeeds and restores every byte.
/// remap(window, table) positions the window and remaps.
template <class Remap>
void checkRemapRoundTrip(const std::string& fileName, const std::uint8_t* data, std::size_t size, Remap remap)
{
    static const RemapTable kForward = scramblingTable();
    static const RemapTable kBackward = inverseOf(kForward);

    const MemberScratch scratch(fileName, data, size);
    const bool remapped = acceptOwnErrors([&] { remap(scratch.window(), kForward); });
    FUZZ_CHECK(scratch.guardsIntact());
    if (!remapped) {
        const std::vector<unsigned char> after = scratch.member();
        FUZZ_CHECK(std::equal(after.begin(), after.end(), data, data + size));
        return;
    }
    remap(scratch.window(), kBackward);
    FUZZ_CHECK(scratch.guardsIntact());
    const std::vector<unsigned char> after = scratch.member();
    FUZZ_CHECK(std::equal(after.begin(), after.end(), data, data + size));
}
