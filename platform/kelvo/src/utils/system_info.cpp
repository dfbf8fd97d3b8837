#include "kelvo/utils/system_info.h"

#include <quor/apache_logger.h>

#include <QtCore/QSysInfo>
#include <QtCore/QThread>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>

#include <unistd.h>

namespace Kelvo {
namespace Utils {

void SystemInfo::logSystemData()
{
    LOG_INFO << "OS: " << QSysInfo::prettyProductName() << " (" << QSysInfo::kernelType() << " "
             << QSysInfo::kernelVersion() << ", " << QSysInfo::currentCpuArchitecture() << ")";
    LOG_INFO << "CPU count: " << QThread::idealThreadCount();
    LOG_INFO << "Qt version: " << qVersion();
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        LOG_INFO << "Screens: no GUI application";
        return;
    }
    const QList<QScreen *> screens = QGuiApplication::screens();
    LOG_INFO << "Screens: " << screens.size();
    for (const QScreen *screen : screens) {
        const QRect geometry = screen->geometry();
        LOG_INFO << "Screen " << screen->name() << ": " << geometry.width() << "x"
                 << geometry.height() << " at " << geometry.x() << "," << geometry.y()
                 << ", device pixel ratio " << screen->devicePixelRatio();
    }
}

bool SystemInfo::isUserAdmin()
{
    return ::geteuid() == 0;
}

bool SystemInfo::isMacOs()
{
#ifdef Q_OS_MACOS
    return true;
#else
    return false;
#endif
}

} // namespace Utils
} // namespace Kelvo
