#pragma once

#include "foundation/Palette.h"
#include "tests/fixtures/Bytes.h"
#include "tests/fixtures/DatBuilder.h"

#include <cstdint>
#include <string>

/// How big the generated data is: the figures the targets speak of, or a
/// small set for the smoke run that only checks the benchmarks still work.
struct BenchSizes {
    /// Side of the square texture level remapped on its own.
    std::uint32_t levelSide = 1024;
    /// Bytes of the 3DO member remapped and read on its own.
    std::uint32_t objectBytes = 8u << 20;
    /// Bytes of the generated track that is converted and copied.
    std::uint32_t trackBytes = 72u << 20;
    /// Tracks of the generated game that is scanned.
    std::uint32_t trackCount = 2000;
    /// Width and height exponent of the large N2 and GPL textures read.
    std::uint32_t textureExponent = 11;
    /// Sections of the large TRK file and cameras of the large CAM file.
    std::uint32_t trkSections = 200000;
    std::uint32_t cameras = 100000;

    static BenchSizes full() { return {}; }
    static BenchSizes quick();
};

constexpr double kMiB = 1024.0 * 1024.0;

/// A track palette that conforms nowhere: the game's reference colours moved
/// up by seed places, so every remapped index moves.
Palette unconvertedPalette(bool legends, unsigned seed = 7);

/// An N2 MIP structure of one 8-bit level, side × side, every index in use.
Bytes singleLevelTexture(std::uint32_t side);

/// An N2 MIP structure of a full chain: side × side halving down to 1 × 1.
Bytes chainTexture(std::uint32_t side, std::uint32_t levels);

/// An N2 SRB sprite over a chain texture.
Bytes sprite(std::uint32_t side, std::uint32_t levels);

/// A readable N2 3DO file of about byteCount bytes: a vertex table, a string
/// table and a primitive section of flat polygons and lines grouped under
/// object lists and planes, every colour index in use.
Bytes objectFile(std::uint32_t byteCount);

/// The members of a track as a real one mixes them: a few PCX pictures
/// (SUNNY.PCX first among them), one large track object and many smaller
/// ones, textures of 512 down to 32 pixels with their chains, sprites and
/// some files the conversion leaves alone; about byteCount bytes in all.
DatBuilder trackArchive(const Palette& palette, std::uint32_t byteCount);

/// The archive of one scanned track: its palette, its objects, and enough
/// small members to give it a directory of realistic length.
DatBuilder scannedTrackArchive(const Palette& palette, std::uint32_t memberCount = 160);
