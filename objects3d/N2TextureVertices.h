#pragma once

#include "foundation/CharBuffer.h"
#include "foundation/TextureVertex.h"
#include "objects3d/N2RecordWriter.h"

#include <cstdint>
#include <vector>

/// The texture coordinates of a textured polygon: texel positions as read,
/// fractions of the texture's size once normalised.
class N2TextureVertices {
public:
    /// count texture words: u in the low 16 bits, v in the high 16 bits.
    N2TextureVertices(CharBuffer& buffer, std::uint32_t count);

    TextureVertex at(std::uint32_t index) const { return mVertices[index]; }
    bool isNormalised() const { return mNormalised; }

    /// Divides u by width - 1 and v by height - 1, once: later calls change
    /// nothing. A texture narrower or lower than 2 texels has no such divisor
    /// and raises XAssumption.
    void normalise(std::uint32_t width, std::uint32_t height);

    /// The current coordinates as texture words, each truncated toward zero.
    void appendWords(N2RecordWriter& writer) const;

private:
    std::vector<TextureVertex> mVertices;
    bool mNormalised = false;
};
