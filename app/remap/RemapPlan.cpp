#include "app/remap/RemapPlan.h"

#include <array>
#include <cstdint>

RemapPlan::RemapPlan(const Palette& trackPalette, const ReferencePalette& reference)
    : mConvertedPalette(ReferencePalette::kEntryCount)
{
    checkTrackPaletteSize(trackPalette);
    constexpr std::size_t n = ReferencePalette::kEntryCount;

    // The converted palette comes first: the table is matched against it.
    for (std::size_t i = 0; i < n; ++i) {
        if (reference.flag(i) == ReferencePalette::Own)
            mConvertedPalette.setColourAt(i, trackPalette.colourAt(i));
        else
            mConvertedPalette.setColourAt(i, reference.colour(i));
    }

    // The colours a track colour may move to, each channel apart and in
    // index order, so that each match is one short loop over plain numbers
    // (a conversion of many small tracks spends much of its time here).
    std::size_t count = 0;
    std::array<std::uint8_t, n> indices{};
    std::array<std::int32_t, n> reds{};
    std::array<std::int32_t, n> greens{};
    std::array<std::int32_t, n> blues{};
    std::array<std::int32_t, n> alphas{};
    for (std::size_t k = 0; k < n; ++k) {
        if (reference.flag(k) == ReferencePalette::Reserved)
            continue;
        const Colour colour = mConvertedPalette.colourAt(k);
        indices[count] = std::uint8_t(k);
        reds[count] = colour.red;
        greens[count] = colour.green;
        blues[count] = colour.blue;
        alphas[count] = colour.alpha;
        ++count;
    }

    for (std::size_t j = 0; j < n; ++j) {
        const std::uint8_t flag = reference.flag(j);
        if (flag == ReferencePalette::Own || flag == ReferencePalette::Reserved)
            continue; // the table starts as the identity
        // The track's colour as read, not the converted one, is matched: the
        // nearest by Colour::distance, the lowest index among equals.
        const Colour matched = trackPalette.colourAt(j);
        const std::int32_t red = matched.red;
        const std::int32_t green = matched.green;
        const std::int32_t blue = matched.blue;
        const std::int32_t alpha = matched.alpha;
        std::uint32_t best = UINT32_MAX;
        std::size_t bestAt = count;
        for (std::size_t m = 0; m < count; ++m) {
            const std::int32_t dr = red - reds[m];
            const std::int32_t dg = green - greens[m];
            const std::int32_t db = blue - blues[m];
            const std::int32_t da = alpha - alphas[m];
            const std::uint32_t d
                = std::uint32_t(alpha) * std::uint32_t(dr * dr + dg * dg + db * db) + 255u * std::uint32_t(da * da);
            if (d < best) {
                best = d;
                bestAt = m;
            }
        }
        if (bestAt != count)
            mRemapTable.set(j, indices[bestAt]);
    }
}
