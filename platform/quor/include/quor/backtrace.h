#pragma once

#include "quor_export.h"

namespace Quor {
namespace Core {

// Writes a stack trace of the calling thread to the log at trace level.
QUOR_EXPORT void do_backtrace(const char *loggerName = "AppLogger");

} // namespace Core
} // namespace Quor
