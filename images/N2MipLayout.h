#pragma once

#include "foundation/Id.h"
#include "foundation/SectionHeader.h"

#include <cstdint>

/// Where the fields of an N2 MIP structure, its bitmap sections and the SRB
/// sprite around it lie. The readers and writers, the sprite and the in-place
/// remapper each walk these bytes by their own rules; the layout is one. The
/// GPL variant keeps every id but the first, and the header sizes.
struct N2MipLayout {
    static constexpr std::uint32_t kMipId = makeId('M', 'I', 'P', ' ');
    static constexpr std::uint32_t kMphdId = makeId('M', 'P', 'H', 'D');
    static constexpr std::uint32_t kBmapId = makeId('B', 'M', 'A', 'P');
    static constexpr std::uint32_t kBmhdId = makeId('B', 'M', 'H', 'D');
    static constexpr std::uint32_t kDataId = makeId('D', 'A', 'T', 'A');

    /// The MPHD section declares 18 bytes; two fill bytes pad it to 20.
    static constexpr std::uint32_t kMphdSize = 18;
    static constexpr std::uint32_t kMphdBytes = 20;
    /// Offsets within the MPHD bytes, after its section header.
    static constexpr std::uint32_t kMphdFormat = 0;
    static constexpr std::uint32_t kMphdWidthExponent = 1;
    static constexpr std::uint32_t kMphdHeightExponent = 5;
    static constexpr std::uint32_t kMphdAverageIndex = 9;
    static constexpr std::uint32_t kMphdReserved = 13;
    static constexpr std::uint32_t kMphdLevelCount = 14;
    static constexpr std::uint32_t kMphdFill0 = 18;
    static constexpr std::uint32_t kMphdFill1 = 19;
    /// The MIP and MPHD section headers and the MPHD bytes: where level 0 begins.
    static constexpr std::uint32_t kMipOverhead = 2 * SectionHeader::kSize + kMphdBytes;

    /// The BMHD section declares 14 bytes; two fill bytes pad it to 16.
    static constexpr std::uint32_t kBmhdSize = 14;
    static constexpr std::uint32_t kBmhdBytes = 16;
    /// Offsets within the BMHD bytes, after its section header.
    static constexpr std::uint32_t kBmhdFormat = 0;
    static constexpr std::uint32_t kBmhdWidth = 1;
    static constexpr std::uint32_t kBmhdHeight = 5;
    static constexpr std::uint32_t kBmhdStride = 9;
    static constexpr std::uint32_t kBmhdByte13 = 13;
    static constexpr std::uint32_t kBmhdFill0 = 14;
    static constexpr std::uint32_t kBmhdFill1 = 15;
    /// What a BMAP size counts besides the pixel rows: the BMHD header, its
    /// bytes and the DATA header.
    static constexpr std::uint32_t kBmapSizeOverhead = 2 * SectionHeader::kSize + kBmhdBytes;
    /// The BMAP, BMHD and DATA headers and the BMHD bytes: a level's bytes
    /// before its pixel rows, and the least a level takes.
    static constexpr std::uint32_t kLevelOverhead = SectionHeader::kSize + kBmapSizeOverhead;

    /// Level formats: 4-bit indices, 8-bit indices, 8-bit with index 0 transparent.
    static constexpr std::uint8_t kFormat4Bit = 1;
    static constexpr std::uint8_t kFormat8Bit = 2;
    static constexpr std::uint8_t kFormat8BitTransparent = 3;
    /// The highest format of the MPHD header.
    static constexpr std::uint8_t kMaxMipFormat = 5;

    /// What the fill bytes of both headers hold.
    static constexpr std::uint8_t kFill = 0x20;

    static constexpr std::uint32_t kSrbId = makeId('S', 'R', 'B', ' ');
    static constexpr std::uint32_t kSrhdId = makeId('S', 'R', 'H', 'D');
    /// The SRHD section's six words, after its section header.
    static constexpr std::uint32_t kSrhdSize = 24;
    static constexpr std::uint32_t kSrhdWorldWidth = 0;
    static constexpr std::uint32_t kSrhdWorldHeight = 4;
    static constexpr std::uint32_t kSrhdAnchorColumn = 8;
    static constexpr std::uint32_t kSrhdAnchorRow = 12;
    static constexpr std::uint32_t kSrhdLastUsedColumn = 16;
    static constexpr std::uint32_t kSrhdLastUsedRow = 20;
    /// The SRB and SRHD sections: where a sprite's MIP structure begins.
    static constexpr std::uint32_t kSrbMipStart = 2 * SectionHeader::kSize + kSrhdSize;
};

static_assert(N2MipLayout::kMipOverhead == 44);
static_assert(N2MipLayout::kLevelOverhead == 52);
static_assert(N2MipLayout::kSrbMipStart == 48);
