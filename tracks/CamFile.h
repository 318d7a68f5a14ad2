#pragma once

#include "foundation/Handle.h"
#include "foundation/SubFile.h"
#include "tracks/Camera.h"

#include <cstdint>

/// A track's cameras.
class CamFile {
public:
    explicit CamFile(const Handle<SubFile>& file) : mFile(file) {}
    virtual ~CamFile() = default;

    virtual std::int32_t cameraCount() const = 0;
    /// The camera at index (less than cameraCount, not checked).
    virtual Handle<Camera> camera(std::int32_t index) const = 0;

protected:
    Handle<SubFile> mFile;
};
