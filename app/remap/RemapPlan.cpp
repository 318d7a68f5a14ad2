#include "app/remap/RemapPlan.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

/// An entry of the converted palette that a track colour may move to.
struct Candidate {
    Colour colour;
    std::uint8_t index;
};

} // namespace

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

    // The entries a colour may move to, by red: a search for the nearest
    // starts at the matched colour's red and stops on each side once the
    // difference in red alone costs more than the best found (a conversion
    // of many small tracks spent much of its time comparing every pair).
    std::array<Candidate, n> candidates{};
    std::size_t count = 0;
    for (std::size_t k = 0; k < n; ++k) {
        if (reference.flag(k) == ReferencePalette::Reserved)
            continue;
        candidates[count++] = {mConvertedPalette.colourAt(k), std::uint8_t(k)};
    }
    std::stable_sort(candidates.begin(), candidates.begin() + count,
        [](const Candidate& a, const Candidate& b) { return a.colour.red < b.colour.red; });
    if (count == 0)
        return;

    for (std::size_t j = 0; j < n; ++j) {
        const std::uint8_t flag = reference.flag(j);
        if (flag == ReferencePalette::Own || flag == ReferencePalette::Reserved)
            continue; // the table starts as the identity
        // The track's colour as read, not the converted one, is matched: the
        // nearest by Colour::distance, the lowest index among equals.
        const Colour matched = trackPalette.colourAt(j);
        const std::int32_t red = matched.red;
        std::uint32_t best = UINT32_MAX;
        std::uint8_t nearest = 0;
        const auto consider = [&](const Candidate& candidate) {
            const std::uint32_t d = matched.distance(candidate.colour);
            if (d < best || (d == best && candidate.index < nearest)) {
                best = d;
                nearest = candidate.index;
            }
        };
        // The least the red alone adds to the distance: alpha × dr².
        const auto beyond = [&](const Candidate& candidate) {
            const std::int32_t dr = red - std::int32_t(candidate.colour.red);
            return std::uint32_t(matched.alpha) * std::uint32_t(dr * dr) > best;
        };
        const std::size_t start = std::size_t(std::lower_bound(candidates.begin(), candidates.begin() + count, red,
                                                  [](const Candidate& candidate, std::int32_t value) { return std::int32_t(candidate.colour.red) < value; })
            - candidates.begin());
        std::size_t up = start;
        std::size_t down = start;
        bool upOpen = up < count;
        bool downOpen = down > 0;
        while (upOpen || downOpen) {
            if (upOpen) {
                if (beyond(candidates[up]))
                    upOpen = false;
                else {
                    consider(candidates[up]);
                    upOpen = ++up < count;
                }
            }
            if (downOpen) {
                if (beyond(candidates[down - 1]))
                    downOpen = false;
                else {
                    consider(candidates[down - 1]);
                    downOpen = --down > 0;
                }
            }
        }
        mRemapTable.set(j, nearest);
    }
}
