#pragma once

#include "foundation/Handle.h"
#include "images/MipFile.h"
#include "objects3d/N2TdoFile.h"
#include "objects3d/ThreeDObjectVisitor.h"

#include <vector>

/// The pass the reader runs over a file's graph once it is read: it resolves
/// every child reachable from the root, rebuilds the track structure of a
/// track's main object file, and scales the texture coordinates of every
/// textured polygon to the texture in force above it.
class N2TdoFile::FixupVisitor : public ThreeDObjectVisitor {
public:
    FixupVisitor(N2TdoFile* file, bool mainFile);

    bool beginClassTexture(ThreeDObjectClassTexture& node) override;
    void endClassTexture(ThreeDObjectClassTexture& node) override;
    void visitPolygon(ThreeDObjectPolygon& polygon) override;
    bool beginRoot(ThreeDObjectRoot& root) override;
    bool beginTexture(ThreeDObjectTexture& node) override;
    void endTexture(ThreeDObjectTexture& node) override;
    bool beginTrackDetailSplit(ThreeDObjectTrackDetailSplit& split) override;
    bool beginTrackSections(ThreeDObjectTrackSections& sections) override;

private:
    N2TdoFile* mFile;
    bool mMainFile;
    /// The textures of the texture nodes entered; the last is in force.
    std::vector<Handle<MipFile>> mTextures;
};
