#pragma once

#include "app/remap/ReferencePalette.h"
#include "app/transaction/TrackTransaction.h"
#include "platform/TrackLock.h"
#include "tests/app/TrackPalettes.h"
#include "tests/fixtures/DatBuilder.h"
#include "tests/fixtures/MipBytes.h"
#include "tests/fixtures/N2Track.h"
#include "tests/fixtures/PcxBytes.h"
#include "tests/fixtures/TdoBytes.h"
#include "tests/fixtures/TempGame.h"

#include <algorithm>
#include <string>
#include <vector>

/// The files of a sample track, before conversion and as conversion must
/// leave them, shared by the conversion's tests.
namespace sampletrack {

inline const ReferencePalette& racing3() { return ReferencePalette::nascarRacing3(); }

// The members of a sample track, before conversion and as conversion must
// leave them. The plan of unconvertedPalette maps 48 to 100, 100 to 101 and
// 60 to 9; the expected values below are written out by hand.

inline Bytes fenceMip(bool converted)
{
    const unsigned char a = converted ? 100 : 48;
    const unsigned char b = converted ? 9 : 60;
    const unsigned char c = converted ? 101 : 100;
    return mipbytes::mip(a, {
        mipbytes::level(4, 2, 4, {a, b, 9, c, 0, 5, a, 200}, 3),
        mipbytes::level(4, 2, 2, {48, 60, 100, 48}, 1), // 4 bits a pixel: kept
        mipbytes::level(2, 1, 4, {c, a, 48, 60}),       // two pixels, then row padding
    });
}

inline Bytes treeSrb(bool converted)
{
    const unsigned char b = converted ? 9 : 60;
    return mipbytes::srb(mipbytes::mip(b, {mipbytes::level(2, 2, 2, {b, b, 7, (unsigned char)(converted ? 101 : 100)})}));
}

inline Bytes carTdo(bool converted)
{
    return tdobytes::file({
        {"PREP", Bytes(16, 48), {}},
        {"PRIM", tdobytes::primitives(4, {tdobytes::record(2, {0, converted ? 100u : 48u, 1, 48}),
                                              tdobytes::record(21, {48, converted ? 9u : 60u, 0})}), {}},
        {"STRN", Bytes{'a', 0, 'b'}, {60}},
        {"PRIM", tdobytes::primitives(4, {tdobytes::record(4, {0}), tdobytes::record(21, {60, converted ? 101u : 100u, 0})}), {}},
    });
}

inline Bytes sunnyPcx(bool converted)
{
    return pcxBytes(converted ? convertedPalette(racing3()) : unconvertedPalette(racing3()));
}

inline Bytes skyPcx(bool converted)
{
    return pcxBytes(converted ? convertedPalette(racing3()) : samplePalette(3));
}

/// The sample track's archive: the palette member named sunnyName.
inline DatBuilder sampleArchive(bool converted, const std::string& sunnyName = "SUNNY.PCX")
{
    DatBuilder archive;
    archive.add(sunnyName, sunnyPcx(converted))
        .add("WALL.3DO", tdoIdStub())
        .add("SKY.pcx", skyPcx(converted))
        .add("FENCE.MIP", fenceMip(converted))
        .add("TREE.srb", treeSrb(converted))
        .add("ODD.Mip", fenceMip(false))
        .add("CAR.3DO", carTdo(converted))
        .add("README.TXT", Bytes{48, 60, 100});
    return archive;
}

/// The archive of the track with a loose sunny.pcx: its SUNNY.PCX member is
/// overridden by the loose file, so only the loose one takes the palette.
inline Bytes archiveWithLoosePalette(bool converted)
{
    DatBuilder archive = sampleArchive(converted);
    archive.entry(0).data = sunnyPcx(false);
    return archive.bytes();
}

/// The track "oval" whose archive and two loose files, sunny.pcx and
/// fence.mip, all change: three new files and a commit record. Its archive
/// then reads as archiveWithLoosePalette.
inline void addOvalWithLooseFiles(TempGame& game)
{
    game.addTrack("oval", sampleArchive(false));
    game.addLooseFile("oval", "sunny.pcx", sunnyPcx(false));
    game.addLooseFile("oval", "fence.mip", fenceMip(false));
}

/// The call (from 1) among the logged calls of a conversion or a restore
/// that puts the commit record in place.
inline int commitCall(const std::vector<std::string>& calls)
{
    const auto commit = std::find(calls.begin(), calls.end(), std::string("rename ") + TrackTransaction::kRecordName);
    return int(commit - calls.begin()) + 1;
}

/// Finishes or undoes what an interrupted transaction left in the track folder.
inline void recoverTrack(const std::string& directory)
{
    TrackTransaction::recover(directory, TrackLock::Wait::Bounded);
}

} // namespace sampletrack
