/*
 * Logs the calling thread's stack as a single Trace record, and does no stack walk when that level
 * is off for the logger.
 */
#include "quor/backtrace.h"

#include "quor/apache_logger.h"

#include <cstdlib>
#include <execinfo.h>

namespace Quor {
namespace Core {

void do_backtrace(const char *loggerName)
{
    if (!Logging::ApacheLogger::isEnabled(Logging::Trace, loggerName))
        return;
    void *frames[64];
    const int count = backtrace(frames, 64);
    // All strings lie in one allocated block, so one free() releases them.
    char **symbols = backtrace_symbols(frames, count);
    Logging::ApacheLogger record(__FILE__, __LINE__, Q_FUNC_INFO, Logging::Trace, loggerName);
    record << "Back trace:";
    // Frame 0 is this function itself.
    for (int i = 1; i < count; ++i)
        record << "\n  #" << i << ' ' << (symbols ? symbols[i] : "?");
    std::free(symbols);
}

} // namespace Core
} // namespace Quor
