// The input is a whole GPL CAM file; every camera it yields is asked everything.

#include "fuzz/AcceptOwnErrors.h"
#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzScratch.h"
#include "tracks/GPLCamFile.h"

#include <cstddef>
#include <cstdint>

namespace {

volatile double sSink = 0;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string path = FuzzScratch::instance().write("track.cam", data, size);
    acceptOwnErrors([&] {
        const GPLCamFile cameras(Handle<SubFile>(new SubFile(path, false)));
        // Every camera takes at least its 52-byte record of the file.
        FUZZ_CHECK(cameras.cameraCount() >= 1 && std::size_t(cameras.cameraCount()) * 52 <= size);
        double sum = 0;
        for (std::int32_t i = 0; i < cameras.cameraCount(); ++i) {
            const Handle<Camera> camera = cameras.camera(i);
            FUZZ_CHECK(camera->kind() >= 0 && camera->kind() <= 2);
            sum += camera->x() + camera->y() + camera->z() + camera->angle1() + camera->angle2() + camera->angle3()
                + camera->scale() + camera->flagSet();
            for (std::int32_t k = 0; k < camera->attributeCount(); ++k)
                sum += camera->attribute(k);
            for (std::int32_t k = 0; k < camera->measureCount(); ++k)
                sum += camera->measure(k);
        }
        FUZZ_CHECK(cameras.camera(cameras.cameraCount() - 1)->kind() == 2);
        sSink = sum;
    });
    return 0;
}
