/*
 * Logs the operating system, processor count, Qt version and screens, and answers questions about
 * the user's rights and the platform. The rights are not asked of the system: they are two flags
 * shared by the process, which setSimulatedRights replaces.
 */
#include "kelvo/utils/system_info.h"

#include <quor/apache_logger.h>

#include <QtCore/QSysInfo>
#include <QtCore/QThread>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>

namespace Kelvo {
namespace Utils {

void SystemInfo::logSystemData()
{
    LOG_INFO << "OS: " << QSysInfo::prettyProductName() << " (" << QSysInfo::kernelType() << " "
             << QSysInfo::kernelVersion() << ", " << QSysInfo::currentCpuArchitecture() << ")";
    LOG_INFO << "CPU count: " << QThread::idealThreadCount();
    LOG_INFO << "Qt version: " << qVersion();
    // The cast gives null for a console application and for none at all; screens can be listed
    // only under a QGuiApplication.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        LOG_INFO << "Screens: no GUI application";
        return;
    }
    const QList<QScreen *> screens = QGuiApplication::screens();
    LOG_INFO << "Screens: " << screens.size();
    for (const QScreen *screen : screens) {
        // Sizes are in device-independent pixels: 3840x2160 at ratio 2 reads 1920x1080, so the
        // ratio is logged with them.
        const QRect geometry = screen->geometry();
        LOG_INFO << "Screen " << screen->name() << ": " << geometry.width() << "x"
                 << geometry.height() << " at " << geometry.x() << "," << geometry.y()
                 << ", device pixel ratio " << screen->devicePixelRatio();
    }
}

namespace {
// Both values hold until setSimulatedRights is called.
bool s_UserIsAdmin = true;
bool s_InstallationCanBeTriggered = false;
} // namespace

bool SystemInfo::isUserAdmin()
{
    return s_UserIsAdmin;
}

bool SystemInfo::canInstallationBeTriggered()
{
    return s_InstallationCanBeTriggered;
}

// Settled at compile time.
bool SystemInfo::isMacOs()
{
#ifdef Q_OS_MACOS
    return true;
#else
    return false;
#endif
}

void SystemInfo::setSimulatedRights(bool userIsAdmin, bool installationCanBeTriggered)
{
    s_UserIsAdmin = userIsAdmin;
    s_InstallationCanBeTriggered = installationCanBeTriggered;
}

} // namespace Utils
} // namespace Kelvo
