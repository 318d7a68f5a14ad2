#pragma once

#include "foundation/Handle.h"
#include "fuzz/AcceptOwnErrors.h"
#include "fuzz/BitmapsEqual.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzScratch.h"
#include "foundation/TextureVertex.h"
#include "foundation/Vertex.h"
#include "images/Bitmap.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

/// What a texture reader decoded: every level, and a sum over every other
/// answer so that none of them is optimised away.
struct DecodedTexture {
    std::vector<Handle<Bitmap>> levels;
    double sum = 0;
};

/// Asks a MIP or SRB texture everything it answers; averageColour may refuse
/// an index beyond the palette with XAssumption.
template <class Texture>
DecodedTexture decodeTexture(Texture& texture)
{
    DecodedTexture decoded;
    for (std::uint32_t i = 0; i < texture.levelCount(); ++i) {
        const Handle<Bitmap> level = texture.level(i);
        FUZZ_CHECK(bitmapsEqual(level, texture.levelBitmap(i)));
        decoded.levels.push_back(level);
    }
    acceptOwnErrors([&] { decoded.sum += texture.averageColour().red; });
    decoded.sum += texture.isIndexed() + texture.levelsHavePalettes() + texture.redBits() + texture.greenBits()
        + texture.blueBits() + texture.alphaBits() + texture.transparency() + texture.attributeCount();
    if constexpr (requires { texture.repeatsU(); })
        decoded.sum += texture.repeatsU() + texture.repeatsV();
    if constexpr (requires { texture.cornerVertex(0); }) {
        for (std::int32_t corner = 0; corner < 4; ++corner)
            acceptOwnErrors([&] {
                const Vertex v = texture.cornerVertex(corner);
                const TextureVertex t = texture.cornerTextureVertex(corner);
                decoded.sum += v.x + v.y + v.z + t.u + t.v;
            });
        decoded.sum += texture.extraFlag() + texture.measureCount();
    }
    if (!texture.palette().isEmpty())
        decoded.sum += double(texture.paletteHandle()->size());
    return decoded;
}

/// The file at path holds exactly these bytes.
inline bool fileHolds(const std::string& path, const std::uint8_t* data, std::size_t size)
{
    const std::vector<unsigned char> bytes = FuzzScratch::read(path);
    return bytes.size() == size && std::equal(bytes.begin(), bytes.end(), data);
}

/// The write-back property shared by the texture readers. open(path) builds
/// the reader over the whole file. When the input reads, its write either
/// refuses with our error, having written nothing, or re-encodes the texture
/// in place so that it reads back, in a file of the same size, with the same
/// levels.
template <class Open>
void checkTextureRoundTrip(const std::string& path, const std::uint8_t* data, std::size_t size, Open open)
{
    DecodedTexture before;
    bool written = false;
    const bool read = acceptOwnErrors([&] {
        auto texture = open(path);
        before = decodeTexture(*texture);
        written = acceptOwnErrors([&] { texture->write(); });
    });
    if (!read)
        return;
    if (!written) {
        FUZZ_CHECK(fileHolds(path, data, size));
        return;
    }
    FUZZ_CHECK(FuzzScratch::read(path).size() == size);
    auto again = open(path);
    const DecodedTexture after = decodeTexture(*again);
    FUZZ_CHECK(after.levels.size() == before.levels.size());
    for (std::size_t i = 0; i < before.levels.size(); ++i)
        FUZZ_CHECK(bitmapsEqual(before.levels[i], after.levels[i]));
}
