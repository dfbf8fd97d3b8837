/*
 * Supplies the icon of the running application as an image; any other process id gives a null
 * image.
 */
#include "kelvo/webcollab/application_icons.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QGuiApplication>
#include <QtGui/QIcon>
#include <QtGui/QWindow>

namespace Kelvo {
namespace Webcollab {

namespace {
const int KIconSide = 32;
}

ApplicationIcons::ApplicationIcons(QObject *parent)
    : QObject(parent)
{ }

QImage ApplicationIcons::getApplicationIcon(qint64 processId) const
{
    if (processId != QCoreApplication::applicationPid())
        return QImage();
    QIcon icon = QGuiApplication::windowIcon();
    // Without an application-wide icon, the first top-level window that has one of its own
    // supplies it. When none has, the null icon ends up as a null image.
    if (icon.isNull()) {
        const QWindowList windows = QGuiApplication::topLevelWindows();
        for (const QWindow *window : windows) {
            if (!window->icon().isNull()) {
                icon = window->icon();
                break;
            }
        }
    }
    return icon.pixmap(KIconSide, KIconSide).toImage();
}

} // namespace Webcollab
} // namespace Kelvo
