/*
 * Shares ownership of reference-counted objects: a non-null SmartPtr stands for one Reference() on
 * its object, paid back by one Unreference() when it is destroyed, reset or reassigned. Copies go
 * through acquire(), which adds a reference, while moves hand over the one already held. Giving up
 * a reference ends in releaseObject(), which deletes the object when Unreference() returns true.
 * The count lives in the object itself, so wrapping the same raw pointer twice still gives one
 * common count.
 */
#pragma once

#include "ref_countable.h"

#include <utility>

namespace Quor {
namespace Core {
namespace Refcounting {

// Holds one reference to a RefCountable; deletes the object when the last
// reference goes and the object asks to be deleted.
template<typename T>
class SmartPtr
{
public:
    SmartPtr() = default;
    SmartPtr(T *object)
        : m_Object(object)
    {
        acquire();
    }
    SmartPtr(const SmartPtr &other)
        : m_Object(other.m_Object)
    {
        acquire();
    }
    // Takes over the other pointer's reference without touching the count, and leaves the other
    // null so that its destructor releases nothing.
    SmartPtr(SmartPtr &&other) noexcept
        : m_Object(std::exchange(other.m_Object, nullptr))
    { }
    template<typename U>
    SmartPtr(const SmartPtr<U> &other)
        : m_Object(other.get())
    {
        acquire();
    }
    ~SmartPtr() { release(); }

    SmartPtr &operator=(const SmartPtr &other)
    {
        if (other.m_Object != m_Object) {
            // The new object is acquired before the old one is released, because destroying the
            // old one may drop the last other reference to the new one.
            T *old = m_Object;
            m_Object = other.m_Object;
            acquire();
            releaseObject(old);
        }
        return *this;
    }
    SmartPtr &operator=(SmartPtr &&other) noexcept
    {
        if (this != &other) {
            release();
            m_Object = std::exchange(other.m_Object, nullptr);
        }
        return *this;
    }
    SmartPtr &operator=(T *object) { return *this = SmartPtr(object); }

    T *get() const { return m_Object; }
    T *operator->() const { return m_Object; }
    T &operator*() const { return *m_Object; }
    explicit operator bool() const { return m_Object != nullptr; }
    bool isNull() const { return m_Object == nullptr; }
    void reset() { release(); }

    friend bool operator==(const SmartPtr &a, const SmartPtr &b)
    {
        return a.m_Object == b.m_Object;
    }
    friend bool operator!=(const SmartPtr &a, const SmartPtr &b)
    {
        return a.m_Object != b.m_Object;
    }

private:
    // Traces objects that ask for it and counts outside 1 to REFCOUNT_MAX. A first acquire, with
    // the count still 0, is therefore logged as well.
    bool shouldLog(const RefCountable *object) const
    {
        const int count = object->refCount();
        return object->isTraced() || count == 0 || count > RefCountable::REFCOUNT_MAX;
    }

    void acquire()
    {
        if (!m_Object)
            return;
        const RefCountable *object = m_Object;
        if (shouldLog(object))
            QUOR_LOG(Logging::Trace, "AppLogger")
                << "SmartPtr " << static_cast<const void *>(this) << " calling Reference() for "
                << static_cast<const void *>(object);
        m_Object->Reference();
    }

    void releaseObject(T *object)
    {
        if (!object)
            return;
        if (shouldLog(object))
            QUOR_LOG(Logging::Trace, "AppLogger")
                << "SmartPtr " << static_cast<const void *>(this) << " calling Unreference() for "
                << static_cast<const void *>(object);
        if (object->Unreference())
            delete object;
    }

    // The member is null before Unreference() runs, so a destructor that reaches back to this
    // pointer finds it empty.
    void release() { releaseObject(std::exchange(m_Object, nullptr)); }

    T *m_Object = nullptr;
};

} // namespace Refcounting
} // namespace Core
} // namespace Quor
