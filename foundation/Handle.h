#pragma once

#include "foundation/XNullHandle.h"

#include <cstdint>
#include <type_traits>
#include <utility>

/// Reference-counted owning pointer: the object and a separately allocated
/// share count. Copies share both; the last release deletes the object, then
/// the count. Single-threaded: the count is a plain integer.
///
/// A Handle of a base class may hold a derived object (the class hierarchies
/// have virtual destructors), and a Handle of a derived class converts to a
/// Handle of its base, sharing the same count.
template <class T>
class Handle {
public:
    Handle() = default;

    /// Adopts a non-null pointer with a new count of 1; null gives an empty handle.
    explicit Handle(T* object) { adopt(object); }

    Handle(const Handle& other) { share(other.mObject, other.mCount); }

    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& other) { share(other.mObject, other.mCount); }

    ~Handle() { release(); }

    /// Assigning a handle that holds the same object does nothing, so a
    /// self-assignment never deletes the object.
    Handle& operator=(const Handle& other) { return assign(other.mObject, other.mCount); }

    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle& operator=(const Handle<U>& other) { return assign(other.mObject, other.mCount); }

    /// Resetting to the pointer already held does nothing.
    void reset(T* object)
    {
        if (object == mObject)
            return;
        release();
        adopt(object);
    }

    /// Gives up this handle's share; the last share deletes the object.
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ >= 12
// GCC 12 cannot tell apart the counts of two handles inlined side by side and
// reports a use after free that cannot happen: a count is only touched while
// a share of it is held.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuse-after-free"
#endif
    void release()
    {
        T* object = std::exchange(mObject, nullptr);
        std::int32_t* count = std::exchange(mCount, nullptr);
        if (count != nullptr && --*count == 0) {
            delete object;
            delete count;
        }
    }
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ >= 12
#pragma GCC diagnostic pop
#endif

    T* operator->() const { return &checked(); }
    T& operator*() const { return checked(); }

    /// The raw pointer, without a check.
    T* get() const { return mObject; }
    bool isEmpty() const { return mObject == nullptr; }

    /// Handles are the same when they hold the same object.
    template <class U>
    bool operator==(const Handle<U>& other) const { return mObject == other.get(); }

private:
    template <class U>
    friend class Handle;

    T& checked() const
    {
        if (mObject == nullptr)
            throw XNullHandle();
        return *mObject;
    }

    void adopt(T* object)
    {
        if (object == nullptr)
            return;
        try {
            mCount = new std::int32_t(1);
        } catch (...) {
            // The handle was given the object to own: without a count it
            // cannot, so the object goes now rather than leak.
            delete object;
            throw;
        }
        mObject = object;
    }

    void share(T* object, std::int32_t* count)
    {
        mObject = object;
        mCount = count;
        if (mCount != nullptr)
            ++*mCount;
    }

    Handle& assign(T* object, std::int32_t* count)
    {
        if (object != mObject) {
            release();
            share(object, count);
        }
        return *this;
    }

    T* mObject = nullptr;
    std::int32_t* mCount = nullptr;
};
