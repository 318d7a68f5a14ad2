/*
 * Drives accept on small graphs of fake nodes and compares the visitor calls with the traversal
 * order expected for lists, splitters, planes and track nodes. Nodes hold keys and look each other
 * up in a Graph, which logs the lookups, so a test can tell a child that was skipped from one that
 * was fetched and ignored. A Recorder logs the visitor side. The last tests cover shared children,
 * cycles and the depth limit.
 */
#include "objects3d/ThreeDObjectDistanceSplitter.h"
#include "objects3d/ThreeDObjectNull.h"
#include "objects3d/ThreeDObjectNumberList.h"
#include "objects3d/ThreeDObjectObjectList.h"
#include "objects3d/ThreeDObjectPlaneOrder3.h"
#include "objects3d/ThreeDObjectTrackDetailSplit.h"
#include "objects3d/ThreeDObjectTrackIndex.h"
#include "objects3d/ThreeDObjectTrackLink.h"
#include "objects3d/ThreeDObjectTrackSections.h"
#include "objects3d/ThreeDObjectU1.h"
#include "objects3d/ThreeDObjectVisitor.h"

#include "foundation/XAssumption.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// A small graph of stand-in nodes: children are keys resolved through the
// graph at the moment they are fetched, as the file's nodes resolve them.
struct Graph {
    // Owns the nodes. They refer to each other by key only, so a graph may hold a cycle or a very
    // long chain and still be destroyed without recursion.
    std::map<std::int32_t, Handle<ThreeDObject>> nodes;
    // Log of lookups in order, as plain keys, with "count key" added by FakeList when its size is
    // asked.
    std::vector<std::string> fetches;

    // The key is logged before the lookup, and a key with no node makes at throw
    // std::out_of_range.
    Handle<ThreeDObject> fetch(std::int32_t key)
    {
        fetches.push_back(std::to_string(key));
        return nodes.at(key);
    }
};

// Supplies what the node kinds share, so that a fake adds just its children or values. accept is
// inherited through Kind, so the real traversal runs. The graph is held by reference and must
// outlive the use of the node.
template <class Kind>
class Fake : public Kind {
public:
    Fake(Graph& graph, std::int32_t key) : mGraph(graph), mKey(key) {}
    std::int32_t key() const override { return mKey; }
    std::int32_t location() const override { return mKey; }
    std::string typeName() const override { return ""; }
    std::string className() const override { return "Fake"; }
    void write(const Handle<SubFile>&, std::int32_t) override {}

protected:
    Handle<ThreeDObject> fetch(std::int32_t key) const { return mGraph.fetch(key); }
    Graph& mGraph;
    std::int32_t mKey;
};

class FakeList : public Fake<ThreeDObjectObjectList> {
public:
    FakeList(Graph& g, std::int32_t key, std::vector<std::int32_t> children) : Fake(g, key), mChildren(std::move(children)) {}
    // Logged so that a test can prove when, or whether, the traversal asks for the size.
    std::uint32_t childCount() const override
    {
        mGraph.fetches.push_back("count " + std::to_string(mKey));
        return std::uint32_t(mChildren.size());
    }
    Handle<ThreeDObject> child(std::uint32_t i) const override { return fetch(mChildren[i]); }

private:
    std::vector<std::int32_t> mChildren;
};

class FakeSplitter : public Fake<ThreeDObjectDistanceSplitter> {
public:
    FakeSplitter(Graph& g, std::int32_t key, std::vector<std::int32_t> children) : Fake(g, key), mChildren(std::move(children)) {}
    std::uint32_t childCount() const override { return std::uint32_t(mChildren.size()); }
    Handle<ThreeDObject> child(std::uint32_t i) const override { return fetch(mChildren[i]); }
    double distance(std::uint32_t) const override { return 0; }
    Vertex centre() const override { return {}; }
    std::uint32_t centreIndex() const override { return 0; }

private:
    std::vector<std::int32_t> mChildren;
};

class FakePlane3 : public Fake<ThreeDObjectPlaneOrder3> {
public:
    FakePlane3(Graph& g, std::int32_t key, std::int32_t c0, std::int32_t c1, std::int32_t c2) : Fake(g, key), mChildren{c0, c1, c2} {}
    Handle<ThreeDObject> child0() const override { return fetch(mChildren[0]); }
    Handle<ThreeDObject> child1() const override { return fetch(mChildren[1]); }
    Handle<ThreeDObject> child2() const override { return fetch(mChildren[2]); }
    Plane plane() const override { return {}; }

private:
    std::int32_t mChildren[3];
};

class FakeSections : public Fake<ThreeDObjectTrackSections> {
public:
    FakeSections(Graph& g, std::int32_t key, std::int32_t index, std::vector<std::int32_t> sections)
        : Fake(g, key), mIndex(index), mSections(std::move(sections)) {}
    Handle<ThreeDObject> index() const override { return fetch(mIndex); }
    std::uint32_t sectionCount() const override { return std::uint32_t(mSections.size()); }
    Handle<ThreeDObject> section(std::uint32_t i) const override { return fetch(mSections[i]); }
    // Looks up key -1, so a graph visited through this node needs a null node stored there.
    Handle<ThreeDObject> extraChild() const override { return fetch(-1); }

private:
    std::int32_t mIndex;
    std::vector<std::int32_t> mSections;
};

// Takes eight keys: seven children in group order, then the link in slot 7. With fewer keys the
// accessors would read past the end.
class FakeDetailSplit : public Fake<ThreeDObjectTrackDetailSplit> {
public:
    FakeDetailSplit(Graph& g, std::int32_t key, std::vector<std::int32_t> eight) : Fake(g, key), mKeys(std::move(eight)) {}
    std::uint32_t groupCount() const override { return 3; }
    std::uint32_t groupSize(std::uint32_t group) const override { return group == 0 ? 4 : group == 1 ? 2 : group == 2 ? 1 : 0; }
    Handle<ThreeDObject> child(std::uint32_t group, std::uint32_t i) const override
    {
        // Slot where the group starts, after the sizes before it: 0, 4 and 4 + 2 = 6. Group 1,
        // child 1 is slot 5.
        const std::uint32_t base = group == 0 ? 0 : group == 1 ? 4 : 6;
        return fetch(mKeys[base + i]);
    }
    Handle<ThreeDObject> link() const override { return fetch(mKeys[7]); }

private:
    std::vector<std::int32_t> mKeys;
};

class FakeU1 : public Fake<ThreeDObjectU1> {
public:
    using Fake::Fake;
    std::uint32_t word0() const override { return 0; }
    std::uint32_t word1() const override { return 0; }
    std::uint32_t word2() const override { return 0; }
    std::uint32_t word3() const override { return 0; }
};

class FakeNull : public Fake<ThreeDObjectNull> {
public:
    using Fake::Fake;
};

// Serves both number list kinds, index and link, with no numbers in them; the tests need only
// their keys and kinds.
template <class Kind>
class FakeNumbers : public Fake<Kind> {
public:
    using Fake<Kind>::Fake;
    std::uint32_t count() const override { return 0; }
    std::uint32_t value(std::uint32_t) const override { return 0; }
};

// Records every call it receives as "operation key" (and index), answering
// with the defaults unless told otherwise.
class Recorder : public ThreeDObjectVisitor {
public:
    std::vector<std::string> calls;
    bool listAnswer = true;
    // UINT32_MAX admits every child, any other value just the child of that index.
    std::uint32_t onlySplitterChild = UINT32_MAX;

    // The key comes last, after an index if there is one: child 1 of node 4 gives
    // "beforeDistanceSplitterChild 1 4".
    void log(const std::string& operation, const ThreeDObject& node) { calls.push_back(operation + " " + std::to_string(node.key())); }

    bool beginObjectList(ThreeDObjectObjectList& n) override { log("beginObjectList", n); return listAnswer; }
    void endObjectList(ThreeDObjectObjectList& n) override { log("endObjectList", n); }
    bool beginDistanceSplitter(ThreeDObjectDistanceSplitter& n) override { log("beginDistanceSplitter", n); return true; }
    bool beforeDistanceSplitterChild(ThreeDObjectDistanceSplitter& n, std::uint32_t i) override
    {
        log("beforeDistanceSplitterChild " + std::to_string(i), n);
        return onlySplitterChild == UINT32_MAX || i == onlySplitterChild;
    }
    void endDistanceSplitter(ThreeDObjectDistanceSplitter& n) override { log("endDistanceSplitter", n); }
    bool beginPlaneOrder3(ThreeDObjectPlaneOrder3& n) override { log("beginPlaneOrder3", n); return true; }
    bool beforePlaneOrder3Child0(ThreeDObjectPlaneOrder3& n) override { log("beforePlaneOrder3Child0", n); return true; }
    bool beforePlaneOrder3Child1(ThreeDObjectPlaneOrder3& n) override { log("beforePlaneOrder3Child1", n); return true; }
    bool beforePlaneOrder3Child2(ThreeDObjectPlaneOrder3& n) override { log("beforePlaneOrder3Child2", n); return true; }
    void endPlaneOrder3(ThreeDObjectPlaneOrder3& n) override { log("endPlaneOrder3", n); }
    bool beginTrackSections(ThreeDObjectTrackSections& n) override { log("beginTrackSections", n); return true; }
    void endTrackSections(ThreeDObjectTrackSections& n) override { log("endTrackSections", n); }
    bool beginTrackDetailSplit(ThreeDObjectTrackDetailSplit& n) override { log("beginTrackDetailSplit", n); return true; }
    bool beforeTrackDetailSplitGroup(ThreeDObjectTrackDetailSplit& n, std::uint32_t g) override
    {
        log("group " + std::to_string(g), n);
        return true;
    }
    bool beforeTrackDetailSplitLink(ThreeDObjectTrackDetailSplit& n) override { log("link", n); return true; }
    void endTrackDetailSplit(ThreeDObjectTrackDetailSplit& n) override { log("endTrackDetailSplit", n); }
    void visitU1(ThreeDObjectU1& n) override { log("visitU1", n); }
    void visitNull(ThreeDObjectNull& n) override { log("visitNull", n); }
    void visitTrackIndex(ThreeDObjectTrackIndex& n) override { log("visitTrackIndex", n); }
    void visitTrackLink(ThreeDObjectTrackLink& n) override { log("visitTrackLink", n); }
};

using Calls = std::vector<std::string>;

// Stores the new node under its key, replacing a former one, and returns it as the handle to start
// accept from. The arguments after the key go to the node's constructor.
template <class Node, class... Args>
Handle<ThreeDObject> add(Graph& g, std::int32_t key, Args... args)
{
    Handle<ThreeDObject> node(new Node(g, key, args...));
    g.nodes[key] = node;
    return node;
}

TEST(ThreeDObjectVisitorTest, beginAnsweringFalseSkipsEveryChildButNotTheEnd)
{
    Graph g;
    add<FakeU1>(g, 20);
    auto list = add<FakeList>(g, 4, std::vector<std::int32_t>{20, 20});
    Recorder r;
    // The end call still comes after a refusal, so a visitor can pair begin and end without
    // remembering its answer.
    r.listAnswer = false;
    list->accept(r);
    EXPECT_EQ(r.calls, (Calls{"beginObjectList 4", "endObjectList 4"}));
    EXPECT_TRUE(g.fetches.empty()) << "neither the count nor a child is read";
}

TEST(ThreeDObjectVisitorTest, beforeChildFilterVisitsOnlyTheChildsItAdmits)
{
    Graph g;
    add<FakeU1>(g, 10);
    add<FakeU1>(g, 11);
    add<FakeU1>(g, 12);
    auto splitter = add<FakeSplitter>(g, 4, std::vector<std::int32_t>{10, 11, 12});
    Recorder r;
    // Only index 1 passes, which is key 11. The refusal of child 0 does not stop the loop:
    // children 1 and 2 are still asked about.
    r.onlySplitterChild = 1;
    splitter->accept(r);
    EXPECT_EQ(r.calls, (Calls{"beginDistanceSplitter 4", "beforeDistanceSplitterChild 0 4", "beforeDistanceSplitterChild 1 4",
                          "visitU1 11", "beforeDistanceSplitterChild 2 4", "endDistanceSplitter 4"}));
    EXPECT_EQ(g.fetches, (Calls{"11"})) << "a refused child is never fetched";
}

TEST(ThreeDObjectVisitorTest, planeOrder3VisitsEachChildWholeAfterItsBeforeCall)
{
    Graph g;
    add<FakeU1>(g, 10);
    // The middle child is a list holding node 10 again, so its whole run of begin, visit and end
    // has to fall between the before calls for child 1 and child 2.
    add<FakeList>(g, 11, std::vector<std::int32_t>{10});
    add<FakeU1>(g, 12);
    auto plane = add<FakePlane3>(g, 4, 10, 11, 12);
    Recorder r;
    plane->accept(r);
    EXPECT_EQ(r.calls, (Calls{"beginPlaneOrder3 4", "beforePlaneOrder3Child0 4", "visitU1 10", "beforePlaneOrder3Child1 4",
                          "beginObjectList 11", "visitU1 10", "endObjectList 11", "beforePlaneOrder3Child2 4", "visitU1 12",
                          "endPlaneOrder3 4"}));
}

TEST(ThreeDObjectVisitorTest, trackSectionsVisitIndexSectionsThenTheNullNode)
{
    Graph g;
    add<FakeNull>(g, -1);
    add<FakeNumbers<ThreeDObjectTrackIndex>>(g, 8);
    add<FakeNumbers<ThreeDObjectTrackLink>>(g, 9);
    add<FakeU1>(g, 10);
    // One set of children serves all three sections, which is allowed because sharing is not a
    // cycle.
    const std::vector<std::int32_t> eight{10, 10, 10, 10, 10, 10, 10, 9};
    add<FakeDetailSplit>(g, 20, eight);
    add<FakeDetailSplit>(g, 30, eight);
    add<FakeDetailSplit>(g, 40, eight);
    auto sections = add<FakeSections>(g, 4, 8, std::vector<std::int32_t>{20, 30, 40});
    Recorder r;
    sections->accept(r);
    Calls entered;
    for (const auto& call : r.calls) {
        // rfind with position 0 tests for a prefix. Calls from inside the sections are dropped,
        // leaving the order of the direct children.
        if (call.rfind("visitTrackIndex", 0) == 0 || call.rfind("beginTrackDetailSplit", 0) == 0 || call.rfind("visitNull", 0) == 0
            || call.rfind("beginTrackSections", 0) == 0 || call.rfind("endTrackSections", 0) == 0)
            entered.push_back(call);
    }
    EXPECT_EQ(entered, (Calls{"beginTrackSections 4", "visitTrackIndex 8", "beginTrackDetailSplit 20", "beginTrackDetailSplit 30",
                           "beginTrackDetailSplit 40", "visitNull -1", "endTrackSections 4"}));
}

TEST(ThreeDObjectVisitorTest, trackDetailSplitVisitsItsGroupsOfFourTwoAndOneThenTheLink)
{
    Graph g;
    for (std::int32_t key = 1; key <= 7; ++key)
        add<FakeU1>(g, key);
    add<FakeNumbers<ThreeDObjectTrackLink>>(g, 8);
    auto split = add<FakeDetailSplit>(g, 40, std::vector<std::int32_t>{1, 2, 3, 4, 5, 6, 7, 8});
    Recorder r;
    split->accept(r);
    EXPECT_EQ(r.calls, (Calls{"beginTrackDetailSplit 40", "group 0 40", "visitU1 1", "visitU1 2", "visitU1 3", "visitU1 4",
                          "group 1 40", "visitU1 5", "visitU1 6", "group 2 40", "visitU1 7", "link 40", "visitTrackLink 8",
                          "endTrackDetailSplit 40"}));
}

// A change to the graph made in begin reaches the children about to be visited.
class Replacer : public Recorder {
public:
    Graph* graph = nullptr;
    bool beginObjectList(ThreeDObjectObjectList& n) override
    {
        // The replacement happens before the child is fetched, so the lookup of key 20 finds the
        // null node and the visitor never sees the first one.
        if (n.key() == 4)
            graph->nodes[20] = Handle<ThreeDObject>(new FakeNull(*graph, 20));
        return Recorder::beginObjectList(n);
    }
};

TEST(ThreeDObjectVisitorTest, countAndChildrenAreReadAfterBeginReturns)
{
    Graph g;
    add<FakeU1>(g, 20);
    auto list = add<FakeList>(g, 4, std::vector<std::int32_t>{20});
    Replacer r;
    r.graph = &g;
    list->accept(r);
    EXPECT_EQ(r.calls, (Calls{"beginObjectList 4", "visitNull 20", "endObjectList 4"}));
    // One count and one fetch, both after begin: a child looked up earlier would have been the old
    // node.
    EXPECT_EQ(g.fetches, (Calls{"count 4", "20"}));
}

TEST(ThreeDObjectVisitorTest, sharedChildIsVisitedOncePerPath)
{
    Graph g;
    add<FakeU1>(g, 30);
    add<FakeList>(g, 10, std::vector<std::int32_t>{30});
    add<FakeList>(g, 20, std::vector<std::int32_t>{30});
    // Node 30 is reachable as 4-10-30, 4-20-30 and 4-30, giving three visits. Having been visited
    // before does not bar a node; being on the current path does.
    auto top = add<FakeList>(g, 4, std::vector<std::int32_t>{10, 20, 30});
    Recorder r;
    top->accept(r);
    EXPECT_EQ(std::count(r.calls.begin(), r.calls.end(), "visitU1 30"), 3);
}

TEST(ThreeDObjectVisitorTest, cycleOfKeysIsRefusedAndTheVisitorStaysUsable)
{
    Graph g;
    // 4 leads to 10, 10 to 20 and 20 back to 10. The start node is outside the loop, so the cycle
    // shows when 10 is about to be entered while it is still being visited.
    auto top = add<FakeList>(g, 4, std::vector<std::int32_t>{10});
    add<FakeList>(g, 10, std::vector<std::int32_t>{20});
    add<FakeList>(g, 20, std::vector<std::int32_t>{10});
    Recorder r;
    try {
        top->accept(r);
        FAIL() << "no error";
    } catch (const XAssumption& e) {
        EXPECT_STREQ(e.what(), "A programming assumption was invalid: N2 3DO object graph has a cycle");
    }
    // Breaking the loop at 20 makes the same graph valid. If 10 had stayed on the path after the
    // exception, this second run would throw too.
    g.nodes[20] = Handle<ThreeDObject>(new FakeU1(g, 20));
    r.calls.clear();
    top->accept(r);
    EXPECT_EQ(r.calls.back(), "endObjectList 4") << "the failed traversal left nothing on the path";
}

TEST(ThreeDObjectVisitorTest, nestingIsBoundedBeforeTheStackRunsOut)
{
    // Builds lists with keys 1 to depth, each holding the next key, and a leaf at depth + 1. Below
    // node 1 are therefore depth nested children: with depth 3 these are 2, 3 and 4.
    const auto chain = [](Graph& g, std::int32_t depth) {
        add<FakeU1>(g, depth + 1);
        for (std::int32_t key = depth; key >= 1; --key)
            add<FakeList>(g, key, std::vector<std::int32_t>{key + 1});
        return g.nodes.at(1);
    };
    const std::int32_t limit = std::int32_t(ThreeDObjectVisitor::kMaxDepth);
    {
        // The start node is not on the path: limit nested children below it.
        Graph g;
        // A plain visitor descends into lists by default, so only the limit can end the walk
        // early.
        ThreeDObjectVisitor defaults;
        EXPECT_NO_THROW(chain(g, limit)->accept(defaults));
    }
    Graph g;
    ThreeDObjectVisitor defaults;
    try {
        // One level more than the limit is refused, so the two cases pin the boundary exactly. The
        // check has to fire before the recursion exhausts the stack, because an overflow could not
        // be caught as an exception.
        chain(g, limit + 1)->accept(defaults);
        FAIL() << "no error";
    } catch (const XAssumption& e) {
        EXPECT_STREQ(e.what(), "A programming assumption was invalid: N2 3DO objects nested too deeply");
    }
}

} // namespace
