#pragma once

#include "quor_export.h"

namespace Quor {
namespace Core {
namespace Logging {

// Writes a trace line when a scope is entered and when it is left.
class QUOR_EXPORT CTraceScope
{
public:
    CTraceScope(const char *function, const char *file, int line,
                const char *loggerName = "AppLogger", int level = 0);
    ~CTraceScope();

    CTraceScope(const CTraceScope &) = delete;
    CTraceScope &operator=(const CTraceScope &) = delete;

private:
    const char *m_Function;
    const char *m_File;
    int m_Line;
    const char *m_LoggerName;
    int m_Level;
};

} // namespace Logging
} // namespace Core
} // namespace Quor

#define QUOR_TRACE_CONCAT2(a, b) a##b
#define QUOR_TRACE_CONCAT(a, b) QUOR_TRACE_CONCAT2(a, b)
#define TRACE_SCOPE(name)                                                                          \
    ::Quor::Core::Logging::CTraceScope QUOR_TRACE_CONCAT(traceScope_, __LINE__)(name, __FILE__,    \
                                                                                __LINE__)
#define TRACE_FUNCTION TRACE_SCOPE(Q_FUNC_INFO)
