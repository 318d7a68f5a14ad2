/*
 * Exercises shared ownership: copies of a handle share one object, which is deleted when its last
 * sharer is released, reset or assigned something else. Each test passes a local counter into the
 * objects it creates and checks it after every few steps, so both an early and a late deletion
 * show up. Empty handles can be copied and released, but dereferencing one throws.
 */
#include "foundation/Handle.h"

#include <gtest/gtest.h>

namespace {

/// Counts live instances so a test can see exactly when the object dies.
struct Tracked {
    explicit Tracked(int& liveCount) : live(liveCount) { ++live; }
    // Virtual, so that deleting through a Tracked pointer also runs the derived destructor.
    virtual ~Tracked() { --live; }
    int& live;
};

struct DerivedTracked : Tracked {
    DerivedTracked(int& liveCount, bool& derivedDestroyed) : Tracked(liveCount), destroyed(derivedDestroyed) {}
    ~DerivedTracked() override { destroyed = true; }
    bool& destroyed;
};

TEST(HandleTest, nullPointerGivesEmptyHandleWhoseDereferenceThrows)
{
    Handle<int> empty(nullptr);
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_EQ(empty.get(), nullptr);
    Handle<int> copy(empty);
    EXPECT_TRUE(copy.isEmpty());
    EXPECT_THROW(*empty, XNullHandle);
    EXPECT_THROW(*copy, XNullHandle);
    copy.release();
    EXPECT_TRUE(copy.isEmpty());
}

TEST(HandleTest, lastOfThreeSharersDeletesTheObject)
{
    int live = 0;
    Handle<Tracked> first(new Tracked(live));
    Handle<Tracked> second(first);
    Handle<Tracked> third;
    third = second;
    EXPECT_EQ(live, 1);
    first.release();
    second.release();
    EXPECT_EQ(live, 1);
    EXPECT_EQ(&third->live, &live);
    third.release();
    EXPECT_EQ(live, 0);
    EXPECT_TRUE(third.isEmpty());
}

TEST(HandleTest, selfAssignmentAndResetToSamePointerKeepTheObject)
{
    int live = 0;
    Tracked* raw = new Tracked(live);
    Handle<Tracked> handle(raw);
    Handle<Tracked> sharer(handle);
    handle = handle;
    handle = sharer;
    // Resetting to the pointer already held must not start a second count, or handle and sharer
    // would each delete raw.
    handle.reset(raw);
    EXPECT_EQ(live, 1);
    sharer.release();
    EXPECT_EQ(live, 1);
    EXPECT_EQ(handle.get(), raw);
    handle.release();
    EXPECT_EQ(live, 0);
}

TEST(HandleTest, assignmentAndResetReleaseThePreviousObject)
{
    int live = 0;
    Handle<Tracked> handle(new Tracked(live));
    Handle<Tracked> other(new Tracked(live));
    EXPECT_EQ(live, 2);
    // The first object had one owner and dies here. The second now has two, so resetting handle
    // below leaves it alive and live rises to 2.
    handle = other;
    EXPECT_EQ(live, 1);
    handle.reset(new Tracked(live));
    EXPECT_EQ(live, 2);
    other.reset(nullptr);
    EXPECT_TRUE(other.isEmpty());
    EXPECT_EQ(live, 1);
}

TEST(HandleTest, baseHandleDestroysDerivedObject)
{
    int live = 0;
    bool destroyed = false;
    Handle<DerivedTracked> derived(new DerivedTracked(live, destroyed));
    // The converted handle joins the same count, so releasing derived does not yet destroy the
    // object.
    Handle<Tracked> base(derived);
    EXPECT_EQ(base.get(), derived.get());
    EXPECT_TRUE(base == derived);
    derived.release();
    EXPECT_FALSE(destroyed);
    base.release();
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(live, 0);

    // The assignment yields destroyed itself, so the flag is cleared and bound by reference in one
    // step.
    Handle<Tracked> adopted(new DerivedTracked(live, destroyed = false));
    adopted.release();
    EXPECT_TRUE(destroyed);
}

} // namespace
