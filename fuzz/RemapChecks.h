#pragma once

#include "app/remap/ByteWindow.h"
#include "app/remap/RemapTable.h"
#include "foundation/XAssumption.h"
#include "foundation/XFileRead.h"
#include "foundation/XFileSeek.h"
#include "fuzz/FuzzCheck.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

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

/// The text of the error of a damaged file that action raises (see
/// acceptOwnErrors); nothing when it returns normally.
template <class Action>
std::optional<std::string> ownErrorText(Action&& action)
{
    try {
        action();
        return std::nullopt;
    } catch (const XAssumption& e) {
        return std::string(e.what());
    } catch (const XFileRead& e) {
        return std::string(e.what());
    } catch (const XFileSeek& e) {
        return std::string(e.what());
    }
}

/// The property shared by both remappers, run as conversion runs them: on a
/// copy of the input in memory, here between guard bytes. A remap writes only
/// inside the input's bytes, and fails exactly when check fails, with the
/// same error; when it succeeds it keeps the structure, so remapping again
/// through the inverse table succeeds and restores every byte. With
/// failureKeepsBytes, a remap that fails leaves every byte as it was.
/// check(window) walks without changing anything, remap(window, table) remaps.
template <class Check, class Remap>
void checkRemapRoundTrip(const std::string& fileName, const std::uint8_t* data, std::size_t size, Check check, Remap remap,
    bool failureKeepsBytes)
{
    static const RemapTable kForward = scramblingTable();
    static const RemapTable kBackward = inverseOf(kForward);
    constexpr std::size_t kGuardSize = 16;
    constexpr unsigned char kGuardByte = 0xA5;

    std::vector<unsigned char> bytes(kGuardSize, kGuardByte);
    bytes.insert(bytes.end(), data, data + size);
    bytes.insert(bytes.end(), kGuardSize, kGuardByte);
    const ByteWindow window{bytes.data() + kGuardSize, std::uint32_t(size), fileName};
    const auto guardsIntact = [&] {
        const auto isGuard = [](unsigned char b) { return b == kGuardByte; };
        return std::all_of(bytes.begin(), bytes.begin() + kGuardSize, isGuard)
            && std::all_of(bytes.end() - kGuardSize, bytes.end(), isGuard);
    };
    const auto inputKept = [&] { return std::equal(window.bytes, window.bytes + size, data, data + size); };

    const std::optional<std::string> checked = ownErrorText([&] { check(window); });
    FUZZ_CHECK(guardsIntact() && inputKept());
    const std::optional<std::string> remapped = ownErrorText([&] { remap(window, kForward); });
    FUZZ_CHECK(guardsIntact());
    FUZZ_CHECK(remapped == checked);
    if (remapped) {
        FUZZ_CHECK(!failureKeepsBytes || inputKept());
        return;
    }
    remap(window, kBackward);
    FUZZ_CHECK(guardsIntact() && inputKept());
}
