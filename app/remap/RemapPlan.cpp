#include "app/remap/RemapPlan.h"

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

    const auto admitted = [&reference](std::size_t k) { return reference.flag(k) != ReferencePalette::Reserved; };
    for (std::size_t j = 0; j < n; ++j) {
        const std::uint8_t flag = reference.flag(j);
        if (flag == ReferencePalette::Own || flag == ReferencePalette::Reserved)
            continue; // the table starts as the identity
        // The track's colour as read, not the converted one, is matched.
        const auto nearest = mConvertedPalette.nearestIndex(trackPalette.colourAt(j), admitted);
        if (nearest)
            mRemapTable.set(j, std::uint8_t(*nearest));
    }
}
