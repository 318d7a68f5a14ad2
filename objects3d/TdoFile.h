#pragma once

#include "foundation/Handle.h"
#include "foundation/SubFile.h"
#include "objects3d/ThreeDObject.h"

#include <cstdint>

/// A 3D object file once read: its nodes by key, reached from the root.
class TdoFile {
public:
    explicit TdoFile(const Handle<SubFile>& file);
    virtual ~TdoFile();

    virtual Handle<ThreeDObject> root() const = 0;
    /// The node stored under key; XAssumption when there is none.
    virtual Handle<ThreeDObject> object(std::int32_t key) const = 0;

protected:
    Handle<SubFile> mFile;
};
