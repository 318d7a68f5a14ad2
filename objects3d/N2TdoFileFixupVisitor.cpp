/*
 * Finishes a newly read file with what a single record cannot know. A stack holds the textures
 * around the current node, so that textured polygons can be adjusted to the size of the innermost
 * one. In the main file, generic lists are also replaced by track nodes from the top down: the
 * root's child first, then the index and the sections, then each section's link. Each replacement
 * is stored before the walk descends, so the walk meets the new node and its begin method can
 * carry on the work.
 */
#include "objects3d/N2TdoFileFixupVisitor.h"

#include "foundation/XAssumption.h"
#include "objects3d/N2NumberList.h"
#include "objects3d/N2ObjectList.h"
#include "objects3d/N2TexturedGouraudPolygon.h"
#include "objects3d/N2TexturedPolygon.h"
#include "objects3d/N2TexturedPolygon2.h"
#include "objects3d/N2TrackDetailSplit.h"
#include "objects3d/N2TrackIndex.h"
#include "objects3d/N2TrackLink.h"
#include "objects3d/N2TrackSections.h"
#include "objects3d/ThreeDObjectClassTexture.h"
#include "objects3d/ThreeDObjectRoot.h"
#include "objects3d/ThreeDObjectTexture.h"

namespace {
const char* const kUnexpectedPolygon = "N2 3DO textured polygon unexpected type";
const char* const kNotObjectList = "N2 3DO type not object list";
const char* const kNotNumberList = "N2 3DO type not number list";
const char* const kNoLevels = "N2 3DO texture has no levels";

// The track classes are built from the generic lists only: a node already
// rebuilt into a track class is no longer a list.
const N2ObjectList& objectList(const Handle<ThreeDObject>& node)
{
    // Tests for the concrete generic class, so another kind of node throws XAssumption instead of
    // being read as a list.
    const auto* list = dynamic_cast<const N2ObjectList*>(node.get());
    if (list == nullptr)
        throw XAssumption(kNotObjectList);
    return *list;
}

const ThreeDObjectNumberList& numberList(const Handle<ThreeDObject>& node)
{
    const auto* list = dynamic_cast<const ThreeDObjectNumberList*>(node.get());
    if (list == nullptr)
        throw XAssumption(kNotNumberList);
    return *list;
}
}

N2TdoFile::FixupVisitor::FixupVisitor(N2TdoFile* file, bool mainFile) : mFile(file), mMainFile(mainFile)
{
}

bool N2TdoFile::FixupVisitor::beginClassTexture(ThreeDObjectClassTexture& node)
{
    // Stays on the stack until the matching end call, so nested textures come off in reverse order
    // and the enclosing one applies again.
    mTextures.push_back(node.open());
    return true;
}

void N2TdoFile::FixupVisitor::endClassTexture(ThreeDObjectClassTexture&)
{
    mTextures.pop_back();
}

bool N2TdoFile::FixupVisitor::beginTexture(ThreeDObjectTexture& node)
{
    mTextures.push_back(node.open());
    return true;
}

void N2TdoFile::FixupVisitor::endTexture(ThreeDObjectTexture&)
{
    mTextures.pop_back();
}

void N2TdoFile::FixupVisitor::visitPolygon(ThreeDObjectPolygon& polygon)
{
    // Polygons without texture vertices, or outside every texture, have nothing to be scaled by
    // and stay as read.
    if (!polygon.hasTextureVertices() || mTextures.empty())
        return;
    const Handle<MipFile>& texture = mTextures.back();
    // Checked first because the size is taken from level 0, which must exist.
    if (texture->levelCount() == 0)
        throw XAssumption(kNoLevels);
    const Handle<Bitmap> level = texture->levelBitmap(0);
    const std::uint32_t width = level->width();
    const std::uint32_t height = level->height();
    if (auto* textured = dynamic_cast<N2TexturedPolygon*>(&polygon))
        textured->normaliseTextureVertices(width, height);
    else if (auto* textured2 = dynamic_cast<N2TexturedPolygon2*>(&polygon))
        textured2->normaliseTextureVertices(width, height);
    else if (auto* shaded = dynamic_cast<N2TexturedGouraudPolygon*>(&polygon))
        shaded->normaliseTextureVertices(width, height);
    else
        throw XAssumption(kUnexpectedPolygon);
}

bool N2TdoFile::FixupVisitor::beginRoot(ThreeDObjectRoot& root)
{
    if (mMainFile) {
        // The handle is held in a local because the new node is built from a reference into the
        // old one.
        const Handle<ThreeDObject> child = root.child(0);
        mFile->replaceObject(Handle<ThreeDObject>(new N2TrackSections(mFile, objectList(child))));
    }
    return true;
}

bool N2TdoFile::FixupVisitor::beginTrackDetailSplit(ThreeDObjectTrackDetailSplit& split)
{
    const Handle<ThreeDObject> link = split.link();
    mFile->replaceObject(Handle<ThreeDObject>(new N2TrackLink(mFile, numberList(link))));
    return true;
}

bool N2TdoFile::FixupVisitor::beginTrackSections(ThreeDObjectTrackSections& sections)
{
    // The index and all sections are replaced before this returns, so the walk then finds detail
    // splits whose links beginTrackDetailSplit can replace in turn.
    const Handle<ThreeDObject> index = sections.index();
    mFile->replaceObject(Handle<ThreeDObject>(new N2TrackIndex(mFile, numberList(index))));
    const std::uint32_t count = sections.sectionCount();
    for (std::uint32_t i = 0; i < count; ++i) {
        const Handle<ThreeDObject> section = sections.section(i);
        mFile->replaceObject(Handle<ThreeDObject>(new N2TrackDetailSplit(mFile, objectList(section))));
    }
    return true;
}
