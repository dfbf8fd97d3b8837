/*
 * Builds the string that names the application, its version, the kernel type and the Qt version
 * the code was compiled against.
 */
#include "kelvo/utils/user_agent.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QSysInfo>

namespace Kelvo {
namespace Utils {

QString userAgent()
{
    QString kernel = QSysInfo::kernelType();
    // An empty string has no first character to index, hence the check; "linux" becomes "Linux".
    if (!kernel.isEmpty())
        kernel[0] = kernel[0].toUpper();
    return QStringLiteral("%1/%2 (%3; Qt %4.%5)")
        .arg(QCoreApplication::applicationName(), QCoreApplication::applicationVersion(), kernel)
        .arg(QT_VERSION_MAJOR)
        .arg(QT_VERSION_MINOR);
}

} // namespace Utils
} // namespace Kelvo
