#pragma once

#include "foundation/Colour.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

/// An indexed list of colours (256 entries in practice), shared through Handle.
class Palette {
public:
    /// That many entries, each opaque black.
    explicit Palette(std::size_t entryCount = 0) : mEntries(entryCount, Colour(0, 0, 0, 255)) {}

    std::size_t size() const { return mEntries.size(); }
    Colour colourAt(std::size_t index) const { return mEntries[index]; }
    void setColourAt(std::size_t index, const Colour& colour) { mEntries[index] = colour; }

    bool contains(const Colour& colour) const;
    /// First entry equal to the colour (all four fields); raises XGeneral
    /// "Colour not found in palette" when none is.
    std::size_t indexOf(const Colour& colour) const;
    void addIfAbsent(const Colour& colour);

    /// The nearest-colour rule every colour search of the system follows: the
    /// admitted entries are visited in increasing index order and a candidate
    /// wins only with a strictly smaller distance, so the lowest index wins a
    /// tie. Empty when no entry is admitted.
    template <class Admit>
    std::optional<std::size_t> nearestIndex(const Colour& matched, Admit admit) const
    {
        std::uint32_t best = UINT32_MAX;
        std::optional<std::size_t> bestIndex;
        for (std::size_t i = 0; i < mEntries.size(); ++i) {
            if (!admit(i))
                continue;
            const std::uint32_t d = matched.distance(mEntries[i]);
            if (d < best) {
                best = d;
                bestIndex = i;
            }
        }
        return bestIndex;
    }

    std::optional<std::size_t> nearestIndex(const Colour& matched) const
    {
        return nearestIndex(matched, [](std::size_t) { return true; });
    }

private:
    std::vector<Colour> mEntries;
};
