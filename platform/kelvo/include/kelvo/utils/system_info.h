#pragma once

#include "kelvo/kelvo_export.h"

namespace Kelvo {
namespace Utils {

class KELVO_EXPORT SystemInfo
{
public:
    // Logs the operating system, CPU count, Qt version and the screens.
    static void logSystemData();
    // Whether the process runs with administrator (root) rights.
    static bool isUserAdmin();
    // Whether the process runs on macOS (menus are named after its conventions there).
    static bool isMacOs();
};

} // namespace Utils
} // namespace Kelvo
