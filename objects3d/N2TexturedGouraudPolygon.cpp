/*
 * Reads a polygon's words, then its texture words, then its corner colours, and keeps those
 * colours twice: raw for writing and shaded for drawing.
 */
#include "objects3d/N2TexturedGouraudPolygon.h"

#include "objects3d/N2RecordWords.h"
#include "objects3d/N2TdoFile.h"

namespace {
/// A vertex colour scaled by the palette colour, channel by channel, rounded.
std::uint8_t shade(std::uint8_t vertex, std::uint8_t palette)
{
    // Adding 127 rounds to the nearest: 128 by 128 gives 16511 / 255 = 64. A palette channel of
    // 255 leaves the vertex channel as it is.
    return std::uint8_t((unsigned(vertex) * unsigned(palette) + 127) / 255);
}
}

// The base must be built first, since it consumes the indices and supplies the vertex count.
N2TexturedGouraudPolygon::N2TexturedGouraudPolygon(N2TdoFile* file, CharBuffer& buffer, std::int32_t key)
    : N2PolygonRecord(file, buffer, key), mTextureVertices(buffer, vertexCount())
{
    const Colour tint = file->colour(colourIndex());
    for (std::uint32_t word : readWords(buffer, vertexCount())) {
        // Stored blue, green, red, alpha from the low byte up.
        const Colour read(std::uint8_t(word >> 16), std::uint8_t(word >> 8), std::uint8_t(word), std::uint8_t(word >> 24));
        mVertexColours.push_back(read);
        mShadedColours.emplace_back(shade(read.red, tint.red), shade(read.green, tint.green), shade(read.blue, tint.blue),
            shade(read.alpha, tint.alpha));
    }
}

void N2TexturedGouraudPolygon::write(const Handle<SubFile>& stream, std::int32_t location)
{
    N2RecordWriter record = beginPolygon(location);
    mTextureVertices.appendWords(record);
    // Writing the raw colours keeps the tint from being applied again at the next reading.
    for (const Colour& colour : mVertexColours)
        record.word(std::uint32_t(colour.blue) | std::uint32_t(colour.green) << 8 | std::uint32_t(colour.red) << 16
            | std::uint32_t(colour.alpha) << 24);
    record.write(stream);
}
