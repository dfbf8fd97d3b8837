#pragma once

#include "apache_logger.h"
#include "backtrace.h"

#include <atomic>
#include <string>

namespace Quor {
namespace Core {

// Base of intrusively reference-counted objects (call objects, SIP URIs),
// held through Refcounting::SmartPtr.
class RefCountable
{
public:
    static constexpr int REFCOUNT_MAX = 10000;

    explicit RefCountable(const std::string &name = std::string(),
                          bool deleteWhenUnreferenced = true)
        : m_Name(name)
        , m_DeleteWhenUnreferenced(deleteWhenUnreferenced)
    { }
    virtual ~RefCountable() = default;

    RefCountable(const RefCountable &) = delete;
    RefCountable &operator=(const RefCountable &) = delete;

    int Reference()
    {
        const int current = m_RefCount.load();
        if (m_Trace || current > REFCOUNT_MAX - 1)
            logChange(" Refcount upping to ", current + 1);
        const int result = ++m_RefCount;
        if (result < 1)
            logAssertion("m_RefCount > 0");
        return result;
    }

    // True when the count reached zero and the object is to be deleted by
    // the caller. An object whose count is already zero is not decremented
    // again: a surplus release is reported and leaves the count intact, so
    // it can never turn into a second deletion later.
    bool Unreference()
    {
        int current = m_RefCount.load();
        if (m_Trace || current == 0 || current > REFCOUNT_MAX - 1)
            logChange(" Refcount lowering to ", current - 1);
        if (current <= 0) {
            logAssertion("m_RefCount > 0");
            return false;
        }
        if (current >= REFCOUNT_MAX)
            logAssertion("m_RefCount < REFCOUNT_MAX");
        while (!m_RefCount.compare_exchange_weak(current, current - 1)) {
            if (current <= 0) {
                logAssertion("m_RefCount > 0");
                return false;
            }
        }
        return current - 1 == 0 && m_DeleteWhenUnreferenced;
    }

    int refCount() const { return m_RefCount.load(); }
    bool isTraced() const { return m_Trace; }
    void setTrace(bool trace) { m_Trace = trace; }
    bool deleteWhenUnreferenced() const { return m_DeleteWhenUnreferenced; }
    void setDeleteWhenUnreferenced(bool enabled) { m_DeleteWhenUnreferenced = enabled; }
    const std::string &refName() const { return m_Name; }

private:
    void logChange(const char *what, int newCount) const
    {
        QUOR_LOG(Logging::Trace, "AppLogger")
            << static_cast<const void *>(this) << what << newCount << " for " << m_Name;
        do_backtrace();
    }

    static void logAssertion(const char *condition)
    {
        QUOR_LOG(Logging::Error, "AppLogger")
            << "Assertion '" << condition << "' failed: \"Refcount error!\"";
        do_backtrace();
    }

    std::atomic<int> m_RefCount{0};
    std::string m_Name;
    bool m_DeleteWhenUnreferenced;
    bool m_Trace = false;
};

} // namespace Core
} // namespace Quor
