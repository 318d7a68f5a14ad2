/*
 * Unpacks texture words into u and v, scales them in place, and packs them again. The word
 * 0x00200010 gives u 16 and v 32.
 */
#include "objects3d/N2TextureVertices.h"

#include "foundation/XAssumption.h"
#include "objects3d/N2RecordWords.h"

namespace {
const char* const kTooSmall = "N2 3DO texture too small to normalise texture vertices";

std::uint32_t lowHalf(double coordinate)
{
    return std::uint32_t(std::int64_t(coordinate)) & 0xFFFF;
}
}

N2TextureVertices::N2TextureVertices(CharBuffer& buffer, std::uint32_t count)
{
    for (std::uint32_t word : readWords(buffer, count))
        mVertices.emplace_back(double(word & 0xFFFF), double(word >> 16));
}

void N2TextureVertices::normalise(std::uint32_t width, std::uint32_t height)
{
    // A second division would shrink the fractions again.
    if (mNormalised)
        return;
    // Width 1 would divide by zero and width 0 would wrap around; throwing here leaves the
    // coordinates untouched.
    if (width < 2 || height < 2)
        throw XAssumption(kTooSmall);
    // With width 256, u 255 becomes 1.0.
    const double uDivisor = double(width - 1);
    const double vDivisor = double(height - 1);
    for (auto& vertex : mVertices) {
        vertex.u /= uDivisor;
        vertex.v /= vDivisor;
    }
    mNormalised = true;
}

void N2TextureVertices::appendWords(N2RecordWriter& writer) const
{
    for (const auto& vertex : mVertices)
        writer.word(lowHalf(vertex.u) | lowHalf(vertex.v) << 16);
}
