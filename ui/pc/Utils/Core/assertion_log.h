#pragma once

#include <quor/apache_logger.h>

namespace Utils {

// Whether the object is there; a missing one is logged as the failed check
// of its name, and the caller returns.
inline bool presentOrLogged(const void *object, const char *name)
{
    if (!object)
        LOG_ERROR << name << " "
                  << "failed. Returning from failed assertion";
    return object != nullptr;
}

} // namespace Utils
