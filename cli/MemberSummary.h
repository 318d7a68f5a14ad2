#pragma once

#include "cli/Json.h"
#include "cli/MemberName.h"

class CamFile;
class FileFactory;
class GPLMipFile;
class N2MipFile;
class N2SrbFile;
class N2TdoFile;
class PcxFile;
class TrkFile;

/// What a file of a track holds, as one JSON object whose "kind" names its
/// type; the readable summary of inspect is written from the same object.
class MemberSummary {
public:
    /// Opens the member through the factory by its type, as the game files
    /// are opened everywhere (a loose file first, then the archive member),
    /// and describes it. The readers' errors propagate.
    static Json of(FileFactory& factory, const MemberName& member);

    static Json ofPcx(PcxFile& file);
    static Json ofN2Mip(N2MipFile& file);
    static Json ofGplMip(GPLMipFile& file);
    static Json ofN2Srb(N2SrbFile& file);
    /// The objects table counted by node class, the root and the null node included.
    static Json ofN2Tdo(const N2TdoFile& file);
    static Json ofTrk(const TrkFile& file);
    static Json ofCam(const CamFile& file);
};
