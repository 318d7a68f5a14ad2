#pragma once

#include "tracks/CamFile.h"

#include <vector>

/// The GPL CAM layout: one TCAM section holding two counted groups of cameras
/// and one single camera, read and validated in the constructor.
class GPLCamFile : public CamFile {
public:
    explicit GPLCamFile(const Handle<SubFile>& file);

    std::int32_t cameraCount() const override { return std::int32_t(mCameras.size()); }
    Handle<Camera> camera(std::int32_t index) const override { return mCameras[index]; }

private:
    /// Group 0, then group 1, then the group 2 camera.
    std::vector<Handle<Camera>> mCameras;
};
