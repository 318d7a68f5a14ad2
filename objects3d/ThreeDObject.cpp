/*
 * Supplies the defaults for nodes without attributes or measures, and the guarded step by which a
 * traversal enters a child. The accept methods of nodes with children call visitChild, which
 * counts the visit, puts the child on the visitor's path and calls the child's accept, so the
 * recursion runs through here.
 */
#include "objects3d/ThreeDObject.h"

#include "foundation/XAssumption.h"
#include "objects3d/ThreeDObjectVisitor.h"

#include <algorithm>

namespace {
const char* const kCycle = "N2 3DO object graph has a cycle";
const char* const kTooDeep = "N2 3DO objects nested too deeply";
const char* const kTooManyVisits = "N2 3DO object graph too large to traverse";

/// Keeps a node on the visitor's path while its subtree is visited, and takes
/// it off again however the visit ends.
class PathEntry {
public:
    PathEntry(std::vector<const ThreeDObject*>& path, const ThreeDObject* node) : mPath(path)
    {
        // Both checks come before the push: if the constructor throws, the destructor does not
        // run, so nothing may have been added yet.
        if (std::find(path.begin(), path.end(), node) != path.end())
            throw XAssumption(kCycle);
        // With kMaxDepth at 512, the 512th nested child still enters and the 513th is refused.
        if (path.size() >= ThreeDObjectVisitor::kMaxDepth)
            throw XAssumption(kTooDeep);
        path.push_back(node);
    }
    ~PathEntry() { mPath.pop_back(); }
    PathEntry(const PathEntry&) = delete;
    PathEntry& operator=(const PathEntry&) = delete;

private:
    std::vector<const ThreeDObject*>& mPath;
};
}

ThreeDObject::~ThreeDObject() = default;

// A class that has attributes must override both methods, as the default attribute() answers 0 for
// whatever index it gets.
std::int32_t ThreeDObject::attributeCount() const
{
    return 0;
}

std::int32_t ThreeDObject::attribute(std::int32_t) const
{
    return 0;
}

std::int32_t ThreeDObject::measureCount() const
{
    return 0;
}

double ThreeDObject::measure(std::int32_t) const
{
    return 0.0;
}

void ThreeDObject::visitChild(const Handle<ThreeDObject>& child, ThreeDObjectVisitor& visitor)
{
    // Counted before the path checks, so a refused child uses up a visit too. With a budget of 3,
    // the fourth call throws.
    if (++visitor.mVisits > visitor.mVisitBudget)
        throw XAssumption(kTooManyVisits);
    // The path stores raw pointers, so this handle must outlive the entry; being declared first,
    // it is destroyed last.
    Handle<ThreeDObject> held = child;
    PathEntry entry(visitor.mPath, held.get());
    held->accept(visitor);
}
