#include "tracks/GPLCamFile.h"

#include "foundation/CharBuffer.h"
#include "foundation/Id.h"
#include "foundation/LittleEndian.h"
#include "foundation/SectionHeader.h"
#include "foundation/XAssumption.h"
#include "tracks/GPLCamera.h"

#include <algorithm>

namespace {

const std::uint32_t kTcamId = makeId('T', 'C', 'A', 'M');
const std::uint32_t kGroupCount = 3;
/// The group whose single camera has no count before it and no word after it.
const std::uint32_t kSingleGroup = 2;
const std::uint32_t kReservedOffset = 48;

const char* const kIdNotTcam = "GPL CAM file id not TCAM";
const char* const kSubtypeNotZero = "GPL CAM file subtype not zero";
const char* const kCameraReserved = "GPL Camera reserved not zero";
const char* const kFileReserved = "GPL CAM file reserved not zero";
const char* const kLengthMismatch = "GPL CAM file length mismatch";

std::uint32_t readWord(CharBuffer& buffer)
{
    unsigned char bytes[4];
    buffer.read(4, bytes);
    return readU32(bytes);
}

} // namespace

GPLCamFile::GPLCamFile(const Handle<SubFile>& file) : CamFile(file)
{
    file->seek(0);
    const SectionHeader header(file);
    if (header.id() != kTcamId)
        throw XAssumption(kIdNotTcam);
    if (header.subtype() != 0)
        throw XAssumption(kSubtypeNotZero);

    // A size past the end of the file fails as the read would, before the
    // payload is allocated.
    file->checkReadable(header.size());
    std::vector<unsigned char> payload(header.size());
    file->read(header.size(), payload.data());
    CharBuffer buffer(header.size(), payload.data());

    for (std::uint32_t group = 0; group < kGroupCount; ++group) {
        const std::uint32_t count = group == kSingleGroup ? 1 : readWord(buffer);
        // Room only for the cameras the payload can hold; a larger count
        // fails at the read that runs past its end.
        const std::uint32_t perCamera = GPLCamera::kRecordSize + (group == kSingleGroup ? 0 : 4);
        mCameras.reserve(mCameras.size() + std::min(count, (buffer.size() - buffer.position()) / perCamera));
        for (std::uint32_t c = 0; c < count; ++c) {
            unsigned char record[GPLCamera::kRecordSize];
            buffer.read(GPLCamera::kRecordSize, record);
            if (readU32(record + kReservedOffset) != 0)
                throw XAssumption(kCameraReserved);
            const Handle<Camera> camera(new GPLCamera(std::int32_t(group), record));
            mCameras.push_back(camera);
            if (group != kSingleGroup && readWord(buffer) != 0)
                throw XAssumption(kFileReserved);
        }
    }
    if (buffer.position() != header.size())
        throw XAssumption(kLengthMismatch);
}
