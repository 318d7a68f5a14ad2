/*
 * Registers ten inputs for convert_track, one for each entry of the fuzzer's kInputNames, so every
 * place the input can go has a starting file.
 */
#include "fuzz/EveryRecordObject.h"
#include "fuzz/SeedRegistry.h"
#include "tests/fixtures/N2MipBytes.h"
#include "tests/fixtures/PcxBytes.h"

namespace {

/// The selector byte, then the file: see TrackConversionFuzzer.cpp.
Bytes seed(std::uint8_t selector, const Bytes& file)
{
    // The braces make a single byte holding the selector; parentheses would make that many zero
    // bytes.
    Bytes bytes{selector};
    bytes.insert(bytes.end(), file.begin(), file.end());
    return bytes;
}

SeedRegistry::Seeds trackConversionSeeds()
{
    N2SrbBytes sprite;
    sprite.lastUsedColumn = 3;
    sprite.lastUsedRow = 3;
    sprite.mip = N2MipBytes::chain(3, 2, 2, 2, 3);
    // The selector modulo 10 picks the name and its tens the game: 2 + 10 = 12 gives entry 2,
    // FUZZ.SRB, and 12 / 10 = 1, odd, so Legends. Reordering kInputNames or changing its length
    // breaks these numbers.
    return {
        {"picture", seed(0, pcxBytes(samplePalette(7)))},
        {"texture", seed(1, N2MipBytes::chain(2, 3, 2, 3, 2).bytes())},
        {"sprite-legends", seed(2 + 10, sprite.bytes())},
        {"object", seed(3, everyRecordObject())},
        {"palette", seed(4, pcxBytes(samplePalette(9)))},
        {"other-legends", seed(5 + 10, N2MipBytes::chain(2, 1, 1, 1, 2).bytes())},
        {"loose-picture", seed(6, pcxBytes(samplePalette(5)))},
        {"loose-texture-legends", seed(7 + 10, N2MipBytes::chain(3, 2, 3, 3, 3).bytes())},
        {"loose-sprite", seed(8, sprite.bytes())},
        {"loose-object-legends", seed(9 + 10, everyRecordObject())},
    };
}

const SeedRegistry::Add kAdd("convert_track", &trackConversionSeeds);

} // namespace
