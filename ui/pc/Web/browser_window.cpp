/*
 * Opens a page in a QML window, deriving its cache folder from the data path: "/data" gives
 * "/data/WebCache".
 */
#include "browser_window.h"

#include <quor/apache_logger.h>

namespace QML {

BrowserWindow::BrowserWindow(const QString &dataPath, const QUrl &url, QWindow *parent)
    : Window(parent)
    , m_Url(url)
    , m_WebCachePath(dataPath.isEmpty() ? QString() : QStringLiteral("%1/WebCache").arg(dataPath))
{
    // Loaded last, because the QML can read the constant properties only once both members are
    // set.
    if (!loadQML(QStringLiteral("qrc:/windows/BrowserWindow.qml"), true))
        LOG_ERROR << "loadQML( \"qrc:/windows/BrowserWindow.qml\" )"
                  << " failed";
}

QSize BrowserWindow::minimumSize() const
{
    return QSize(400, 300);
}

} // namespace QML
