#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class ThreeDObject;
class ThreeDObjectClassTexture;
class ThreeDObjectDisplayClass;
class ThreeDObjectDistanceSplitter;
class ThreeDObjectExtObject;
class ThreeDObjectLine;
class ThreeDObjectNull;
class ThreeDObjectNumberList;
class ThreeDObjectObjectList;
class ThreeDObjectPlaneCullFront;
class ThreeDObjectPlaneOrder2;
class ThreeDObjectPlaneOrder2CullFront;
class ThreeDObjectPlaneOrder3;
class ThreeDObjectPlaneOrder3CullFront;
class ThreeDObjectPlaneOrder4CullFrontBack;
class ThreeDObjectPolygon;
class ThreeDObjectRoot;
class ThreeDObjectScaledBitmap;
class ThreeDObjectStateSplitter;
class ThreeDObjectTexture;
class ThreeDObjectTrackDetailSplit;
class ThreeDObjectTrackIndex;
class ThreeDObjectTrackLink;
class ThreeDObjectTrackSections;
class ThreeDObjectTransformation;
class ThreeDObjectU1;
class ThreeDObjectU3;

/// Walks a 3D object graph: ThreeDObject::accept calls back the operations of
/// the node's kind and descends into the children as the answers allow. A
/// begin operation answering false skips all children of the node, a before
/// operation answering false skips one child; the end operation is called
/// whatever begin answered. Every operation has a default, so a visitor
/// overrides only what it needs.
class ThreeDObjectVisitor {
public:
    /// Deepest nesting a traversal follows before it gives up on the file.
    static constexpr std::size_t kMaxDepth = 512;
    /// Child visits a traversal makes before it gives up on the file, unless
    /// the file sets a budget of its own with limitVisits. A node shared along
    /// several paths is visited once per path, so a few hundred bytes of lists
    /// that each name the next twice unfold into billions of visits.
    static constexpr std::size_t kMaxVisits = std::size_t(1) << 18;

    /// Sets the child visits this traversal may make; a file sizes it by its
    /// number of nodes, so a large file's shared nodes still fit while the
    /// time a file can cost grows only with its size.
    void limitVisits(std::size_t budget) { mVisitBudget = budget; }

    virtual ~ThreeDObjectVisitor();

    virtual bool beginClassTexture(ThreeDObjectClassTexture&) { return true; }
    virtual void endClassTexture(ThreeDObjectClassTexture&) {}
    virtual bool beginDisplayClass(ThreeDObjectDisplayClass&) { return true; }
    virtual void endDisplayClass(ThreeDObjectDisplayClass&) {}
    virtual bool beginDistanceSplitter(ThreeDObjectDistanceSplitter&) { return true; }
    virtual bool beforeDistanceSplitterChild(ThreeDObjectDistanceSplitter&, std::uint32_t) { return true; }
    virtual void endDistanceSplitter(ThreeDObjectDistanceSplitter&) {}
    virtual void visitExtObject(ThreeDObjectExtObject&) {}
    virtual void visitLine(ThreeDObjectLine&) {}
    virtual void visitNull(ThreeDObjectNull&) {}
    virtual void visitNumberList(ThreeDObjectNumberList&) {}
    virtual bool beginObjectList(ThreeDObjectObjectList&) { return true; }
    virtual void endObjectList(ThreeDObjectObjectList&) {}
    virtual bool beginPlaneCullFront(ThreeDObjectPlaneCullFront&) { return true; }
    virtual void endPlaneCullFront(ThreeDObjectPlaneCullFront&) {}
    virtual bool beginPlaneOrder2(ThreeDObjectPlaneOrder2&) { return true; }
    virtual bool beforePlaneOrder2Child0(ThreeDObjectPlaneOrder2&) { return true; }
    virtual bool beforePlaneOrder2Child1(ThreeDObjectPlaneOrder2&) { return true; }
    virtual void endPlaneOrder2(ThreeDObjectPlaneOrder2&) {}
    virtual bool beginPlaneOrder2CullFront(ThreeDObjectPlaneOrder2CullFront&) { return true; }
    virtual bool beforePlaneOrder2CullFrontChild0(ThreeDObjectPlaneOrder2CullFront&) { return true; }
    virtual bool beforePlaneOrder2CullFrontChild1(ThreeDObjectPlaneOrder2CullFront&) { return true; }
    virtual void endPlaneOrder2CullFront(ThreeDObjectPlaneOrder2CullFront&) {}
    virtual bool beginPlaneOrder3(ThreeDObjectPlaneOrder3&) { return true; }
    virtual bool beforePlaneOrder3Child0(ThreeDObjectPlaneOrder3&) { return true; }
    virtual bool beforePlaneOrder3Child1(ThreeDObjectPlaneOrder3&) { return true; }
    virtual bool beforePlaneOrder3Child2(ThreeDObjectPlaneOrder3&) { return true; }
    virtual void endPlaneOrder3(ThreeDObjectPlaneOrder3&) {}
    virtual bool beginPlaneOrder3CullFront(ThreeDObjectPlaneOrder3CullFront&) { return true; }
    virtual bool beforePlaneOrder3CullFrontChild0(ThreeDObjectPlaneOrder3CullFront&) { return true; }
    virtual bool beforePlaneOrder3CullFrontChild1(ThreeDObjectPlaneOrder3CullFront&) { return true; }
    virtual bool beforePlaneOrder3CullFrontChild2(ThreeDObjectPlaneOrder3CullFront&) { return true; }
    virtual void endPlaneOrder3CullFront(ThreeDObjectPlaneOrder3CullFront&) {}
    virtual bool beginPlaneOrder4CullFrontBack(ThreeDObjectPlaneOrder4CullFrontBack&) { return true; }
    virtual bool beforePlaneOrder4CullFrontBackChild0(ThreeDObjectPlaneOrder4CullFrontBack&) { return true; }
    virtual bool beforePlaneOrder4CullFrontBackChild1(ThreeDObjectPlaneOrder4CullFrontBack&) { return true; }
    virtual bool beforePlaneOrder4CullFrontBackChild2(ThreeDObjectPlaneOrder4CullFrontBack&) { return true; }
    virtual bool beforePlaneOrder4CullFrontBackChild3(ThreeDObjectPlaneOrder4CullFrontBack&) { return true; }
    virtual void endPlaneOrder4CullFrontBack(ThreeDObjectPlaneOrder4CullFrontBack&) {}
    virtual void visitPolygon(ThreeDObjectPolygon&) {}
    virtual bool beginRoot(ThreeDObjectRoot&) { return true; }
    virtual void endRoot(ThreeDObjectRoot&) {}
    virtual void visitScaledBitmap(ThreeDObjectScaledBitmap&) {}
    virtual bool beginStateSplitter(ThreeDObjectStateSplitter&) { return true; }
    virtual bool beforeStateSplitterChild(ThreeDObjectStateSplitter&, std::uint32_t) { return true; }
    virtual void endStateSplitter(ThreeDObjectStateSplitter&) {}
    virtual bool beginTexture(ThreeDObjectTexture&) { return true; }
    virtual void endTexture(ThreeDObjectTexture&) {}
    virtual bool beginTrackDetailSplit(ThreeDObjectTrackDetailSplit&) { return true; }
    virtual bool beforeTrackDetailSplitGroup(ThreeDObjectTrackDetailSplit&, std::uint32_t) { return true; }
    virtual bool beforeTrackDetailSplitLink(ThreeDObjectTrackDetailSplit&) { return true; }
    virtual void endTrackDetailSplit(ThreeDObjectTrackDetailSplit&) {}
    virtual void visitTrackIndex(ThreeDObjectTrackIndex&) {}
    virtual void visitTrackLink(ThreeDObjectTrackLink&) {}
    virtual bool beginTrackSections(ThreeDObjectTrackSections&) { return true; }
    virtual bool beforeTrackSectionsIndex(ThreeDObjectTrackSections&) { return true; }
    virtual bool beforeTrackSectionsSections(ThreeDObjectTrackSections&) { return true; }
    virtual bool beforeTrackSectionsExtra(ThreeDObjectTrackSections&) { return true; }
    virtual void endTrackSections(ThreeDObjectTrackSections&) {}
    virtual bool beginTransformation(ThreeDObjectTransformation&) { return true; }
    virtual void endTransformation(ThreeDObjectTransformation&) {}
    virtual void visitU1(ThreeDObjectU1&) {}
    virtual bool beginU3(ThreeDObjectU3&) { return true; }
    virtual void endU3(ThreeDObjectU3&) {}

private:
    friend class ThreeDObject;

    /// The nodes entered on the way from where the traversal started to the
    /// node being visited: a child already on it would close a cycle of keys.
    std::vector<const ThreeDObject*> mPath;
    /// Child visits made so far, and how many are allowed.
    std::size_t mVisits = 0;
    std::size_t mVisitBudget = kMaxVisits;
};
