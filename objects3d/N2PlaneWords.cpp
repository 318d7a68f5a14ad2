/*
 * Decodes a plane once from its raw words, scaling it to a unit normal, and writes those same
 * words back, so rounding in the plane never reaches the output.
 */
#include "objects3d/N2PlaneWords.h"

#include "objects3d/N2RecordWords.h"

#include <cmath>

N2PlaneWords::N2PlaneWords(CharBuffer& buffer)
{
    for (auto& word : mWords)
        word = readWord(buffer);
    const double nx = double(std::int32_t(mWords[0]));
    const double ny = double(std::int32_t(mWords[1]));
    const double nz = double(std::int32_t(mWords[2]));
    const double d = double(std::int64_t(std::uint64_t(mWords[3]) << 32 | mWords[4]));
    double f = std::sqrt(nx * nx + ny * ny + nz * nz);
    // A zero normal would divide by zero; dividing by 1 leaves it zero.
    if (f == 0)
        f = 1;
    mPlane = Plane(nx / f, ny / f, nz / f, (d / f) * (1.0 / 31680.0) * 1.609344);
}

void N2PlaneWords::appendWords(N2RecordWriter& writer) const
{
    for (std::uint32_t word : mWords)
        writer.word(word);
}
