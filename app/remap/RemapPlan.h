#pragma once

#include "app/remap/ReferencePalette.h"
#include "app/remap/RemapTable.h"
#include "foundation/Palette.h"

/// The plan of one track's conversion: the palette written into its PCX files
/// and the table that moves its colour indices to the nearest new colour.
class RemapPlan {
public:
    /// Plans from the track's current palette (at least 256 entries, else
    /// XAssumption) against the game's reference. Changes neither input.
    RemapPlan(const Palette& trackPalette, const ReferencePalette& reference);

    const Palette& convertedPalette() const { return mConvertedPalette; }
    const RemapTable& remapTable() const { return mRemapTable; }

private:
    Palette mConvertedPalette;
    RemapTable mRemapTable;
};
