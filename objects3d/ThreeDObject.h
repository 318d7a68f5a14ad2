#pragma once

#include "foundation/Handle.h"
#include "foundation/SubFile.h"

#include <cstdint>
#include <string>

class ThreeDObjectVisitor;

/// A node of a 3D object graph. Nodes refer to their children by key and
/// resolve them through their file when asked, so the node stored under a key
/// at that moment is the child.
class ThreeDObject {
public:
    virtual ~ThreeDObject();

    /// The offset of the node's record in the PRIM data; -1 for the null
    /// node, -2 for the root.
    virtual std::int32_t key() const = 0;
    /// The offset at which the node was last written; the key until then.
    virtual std::int32_t location() const = 0;
    virtual std::string typeName() const = 0;
    virtual std::int32_t attributeCount() const;
    virtual std::int32_t attribute(std::int32_t index) const;
    virtual std::int32_t measureCount() const;
    virtual double measure(std::int32_t index) const;
    /// Calls the visitor's operations of the node's kind and descends into
    /// the children as they allow.
    virtual void accept(ThreeDObjectVisitor& visitor) = 0;
    /// Sets the location and writes the node's record at the stream's position.
    virtual void write(const Handle<SubFile>& stream, std::int32_t location) = 0;
    /// The node's class as the code names it (N2Line, N2TrackSections, ...),
    /// which the type name alone does not tell apart.
    virtual std::string className() const = 0;

protected:
    /// Visits one child for a traversal: refuses a child that is already on
    /// the traversal's path (a cycle of keys) or one nested deeper than
    /// ThreeDObjectVisitor::kMaxDepth, then releases the child's handle.
    static void visitChild(const Handle<ThreeDObject>& child, ThreeDObjectVisitor& visitor);
};
