/*
 * Writes one "Entering" record when the scope object is built and one "Leaving" record when it is
 * destroyed, also on an early return. Both carry the location given to the constructor.
 */
#include "quor/trace_scope.h"

#include "quor/apache_logger.h"

namespace Quor {
namespace Core {
namespace Logging {

CTraceScope::CTraceScope(const char *function, const char *file, int line, const char *loggerName,
                         int level)
    : m_Function(function)
    , m_File(file)
    , m_Line(line)
    , m_LoggerName(loggerName)
    , m_Level(level)
{
    ApacheLogger(m_File, m_Line, m_Function, m_Level, m_LoggerName) << "Entering " << m_Function;
}

CTraceScope::~CTraceScope()
{
    ApacheLogger(m_File, m_Line, m_Function, m_Level, m_LoggerName) << "Leaving " << m_Function;
}

} // namespace Logging
} // namespace Core
} // namespace Quor
