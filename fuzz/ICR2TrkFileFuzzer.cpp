// The input is a whole ICR2 TRK file. Once it has been read, every query is
// asked with the indices the file itself hands out: the reader validated
// them, so each must lie inside what it read.

#include "fuzz/AcceptOwnErrors.h"
#include "fuzz/FuzzScratch.h"
#include "tracks/ICR2TrkFile.h"

#include <cstddef>
#include <cstdint>

namespace {

/// Keeps the answers alive, so the queries are not optimised away.
volatile double sSink = 0;

void askEverything(const TrkFile& track)
{
    double sum = track.totalLength();
    const std::int32_t lines = track.lineCount(0);
    for (std::int32_t j = 0; j < lines; ++j)
        sum += track.lineOffset(j);
    for (std::int32_t i = 0; i < track.sectionCount(); ++i) {
        sum += track.sectionStart(i) + track.sectionLength(i) + track.sectionHeading(i);
        if (track.isCurve(i))
            sum += track.curveValue1(i) + track.curveValue2(i) + track.curveAngle(i);
        for (std::int32_t k = 0; k < track.sectionAttributeCount(i); ++k)
            sum += track.sectionAttribute(i, k) + (track.sectionAttributeText(i, k) != nullptr);
        for (std::int32_t j = 0; j < lines; ++j) {
            const std::int32_t p = track.pieceIndex(i, j);
            sum += track.pieceAltitude(p) + track.pieceCubic(p) + track.pieceQuadratic(p) + track.pieceLinear(p)
                + track.pieceValue1(p) + track.pieceValue2(p) + track.pieceValue3(p);
            for (std::int32_t k = 0; k < track.pieceAttributeCount(p); ++k)
                sum += track.pieceAttribute(p, k);
        }
        for (std::int32_t k = 0; k < track.objectCount(i); ++k) {
            const std::int32_t e = track.objectIndex(i, k);
            sum += track.objectDistance1(e) + track.objectDistance2(e) + track.objectDistance3(e);
            for (std::int32_t a = 0; a < track.objectAttributeCount(e); ++a)
                sum += track.objectAttribute(e, a) + (track.objectAttributeText(e, a) != nullptr);
        }
        for (std::int32_t k = 0; k < track.surfaceCount(i); ++k) {
            const std::int32_t s = track.surfaceIndex(i, k);
            sum += track.surfaceEdgeA1(s) + track.surfaceEdgeA2(s) + track.surfaceEdgeB1(s) + track.surfaceEdgeB2(s)
                + track.surfaceCode(s);
            for (std::int32_t a = 0; a < track.surfaceAttributeCount(s); ++a)
                sum += track.surfaceAttribute(s, a);
        }
    }
    sSink = sum;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string path = FuzzScratch::instance().write("track.trk", data, size);
    acceptOwnErrors([&] {
        const ICR2TrkFile track(Handle<SubFile>(new SubFile(path, false)));
        askEverything(track);
    });
    return 0;
}
