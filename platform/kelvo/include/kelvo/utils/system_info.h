#pragma once

#include "kelvo/kelvo_export.h"

namespace Kelvo {
namespace Utils {

class KELVO_EXPORT SystemInfo
{
public:
    // Logs the operating system, CPU count, Qt version and the screens.
    static void logSystemData();
    // Whether the user is an administrator: on this platform the simulated
    // server's world says so (default: administrator).
    static bool isUserAdmin();
    // Whether the process runs on macOS (menus are named after its conventions there).
    static bool isMacOs();
    // Whether a user who is no administrator may still start an installation
    // (the world says so; default: no).
    static bool canInstallationBeTriggered();
    // The simulated server sets both answers from its world.
    static void setSimulatedRights(bool userIsAdmin, bool installationCanBeTriggered);
};

} // namespace Utils
} // namespace Kelvo
