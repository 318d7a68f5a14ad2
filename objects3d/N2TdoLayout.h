#pragma once

#include "foundation/Id.h"

#include <cstdint>

/// Where the parts of an N2 3DO file lie: its ids, the section padding, the
/// record header, the type codes and the body lengths that do not depend on
/// a count. The reader that builds nodes and the in-place colour remapper
/// walk these bytes by their own rules; the layout is one.
struct N2TdoLayout {
    /// Built from 3, D, O, 3, although the reader's message names 3DO4.
    static constexpr std::uint32_t kFileId = makeId('3', 'D', 'O', '3');
    static constexpr std::uint32_t kPrepId = makeId('P', 'R', 'E', 'P');
    static constexpr std::uint32_t kNormId = makeId('N', 'O', 'R', 'M');
    static constexpr std::uint32_t kStrnId = makeId('S', 'T', 'R', 'N');
    static constexpr std::uint32_t kPrimId = makeId('P', 'R', 'I', 'M');

    /// Each section's data is padded to a multiple of this many bytes; the
    /// padding is not counted in the section's size.
    static constexpr std::uint32_t kSectionAlignment = 4;
    /// The padding bytes after section data of size bytes.
    static constexpr std::uint32_t padding(std::uint32_t size)
    {
        return size % kSectionAlignment == 0 ? 0 : kSectionAlignment - size % kSectionAlignment;
    }

    /// A PREP entry: index, x, y, z.
    static constexpr std::uint32_t kPrepEntrySize = 16;

    /// PRIM data opens with the root's child key; the first record follows.
    static constexpr std::uint32_t kFirstRecord = 4;
    /// A record's type byte and its reserved word.
    static constexpr std::uint32_t kRecordHeaderSize = 5;
    /// Body words are 32 bits.
    static constexpr std::uint32_t kWordSize = 4;

    // Record type codes.
    static constexpr std::uint8_t kPolygon = 2;
    static constexpr std::uint8_t kScaledBitmap = 3;
    static constexpr std::uint8_t kObjectList = 4;
    /// The wrappers: one child key, then a subtype word.
    static constexpr std::uint8_t kWrapper = 5;
    static constexpr std::uint8_t kPlaneCullFront = 6;
    static constexpr std::uint8_t kPlaneOrder2CullFront = 7;
    static constexpr std::uint8_t kPlaneOrder4CullFrontBack = 8;
    static constexpr std::uint8_t kPlaneOrder3CullFront = 9;
    static constexpr std::uint8_t kPlaneOrder3 = 10;
    static constexpr std::uint8_t kPlaneOrder2 = 11;
    static constexpr std::uint8_t kTransformation = 13;
    static constexpr std::uint8_t kExtObject = 14;
    static constexpr std::uint8_t kU1 = 15;
    static constexpr std::uint8_t kNumberList = 16;
    static constexpr std::uint8_t kSplitter = 17;
    static constexpr std::uint8_t kTransformation2 = 19;
    static constexpr std::uint8_t kLine = 21;

    // Subtypes of polygons, wrappers and splitters.
    static constexpr std::uint32_t kPlainPolygon = 0;
    static constexpr std::uint32_t kTexturedPolygon = 1;
    static constexpr std::uint32_t kTexturedPolygon2 = 2;
    static constexpr std::uint32_t kTexturedGouraudPolygon = 3;
    static constexpr std::uint32_t kU3 = 0;
    static constexpr std::uint32_t kTexture = 1;
    static constexpr std::uint32_t kDisplayClass = 4;
    static constexpr std::uint32_t kClassTexture = 5;
    static constexpr std::uint32_t kDistanceSplitter = 0;
    static constexpr std::uint32_t kStateSplitter = 4;

    /// Whether the subtype word opens the body (polygons, splitters); a
    /// wrapper's follows its child key.
    static constexpr bool subtypeOpensBody(std::uint8_t type) { return type == kPolygon || type == kSplitter; }

    /// Polygon and line bodies open with three words (the polygon's subtype
    /// or the line's attribute, the colour index, the vertex count); the
    /// colour index is the only palette index of the file.
    static constexpr std::uint32_t kColourOffset = 4;
    static constexpr std::uint32_t kCountOffset = 8;
    static constexpr std::uint32_t kColouredBodyHead = 12;
    /// Words per vertex of a polygon of a subtype: its index, then a texture
    /// word for the textured ones, then a vertex colour for the shaded one.
    static constexpr std::uint32_t polygonWordsPerVertex(std::uint32_t subtype)
    {
        return subtype == kPlainPolygon ? 1 : subtype == kTexturedGouraudPolygon ? 3 : 2;
    }

    /// Words of the bodies whose length is fixed.
    static constexpr std::uint32_t kScaledBitmapWords = 3;
    /// Normal x, y, z and the distance's two halves, before a plane's children.
    static constexpr std::uint32_t kPlaneWords = 5;
    static constexpr std::uint32_t kTransformationWords = 8;
    static constexpr std::uint32_t kExtObjectWords = 2;
    static constexpr std::uint32_t kU1Words = 4;
    /// Child keys of each plane type.
    static constexpr std::uint32_t planeChildren(std::uint8_t type)
    {
        switch (type) {
        case kPlaneCullFront: return 1;
        case kPlaneOrder2CullFront: return 2;
        case kPlaneOrder4CullFrontBack: return 4;
        case kPlaneOrder3CullFront: return 3;
        case kPlaneOrder3: return 3;
        case kPlaneOrder2: return 2;
        default: return 0;
        }
    }
    /// The body length of the types whose length is fixed; 0 for the others.
    static constexpr std::uint32_t fixedBodyLength(std::uint8_t type)
    {
        switch (type) {
        case kScaledBitmap: return kWordSize * kScaledBitmapWords;
        case kPlaneCullFront:
        case kPlaneOrder2CullFront:
        case kPlaneOrder4CullFrontBack:
        case kPlaneOrder3CullFront:
        case kPlaneOrder3:
        case kPlaneOrder2: return kWordSize * (kPlaneWords + planeChildren(type));
        case kTransformation:
        case kTransformation2: return kWordSize * kTransformationWords;
        case kExtObject: return kWordSize * kExtObjectWords;
        case kU1: return kWordSize * kU1Words;
        default: return 0;
        }
    }

    /// Words of a wrapper body of a subtype: the child key, the subtype word,
    /// then a name offset (texture), a display class (display class) or both.
    static constexpr std::uint32_t wrapperWords(std::uint32_t subtype)
    {
        return subtype == kTexture || subtype == kDisplayClass ? 3 : subtype == kClassTexture ? 4 : 2;
    }
    /// A splitter body: subtype, centre or name, attribute and n, then n pairs.
    static constexpr std::uint32_t kSplitterHeadWords = 4;
};

static_assert(N2TdoLayout::fixedBodyLength(N2TdoLayout::kPlaneOrder4CullFrontBack) == 36);
static_assert(N2TdoLayout::fixedBodyLength(N2TdoLayout::kTransformation2) == 32);
static_assert(N2TdoLayout::padding(5) == 3 && N2TdoLayout::padding(8) == 0);
