/*
 * Captures windows, this program's largest window or whole screens, at once or through a future.
 * The direct calls look the target up by id and return the grab at its full size. The asynchronous
 * ones wrap the same calls in grabLater(), which runs the grab from the event loop and hands a
 * good image to the global thread pool to be converted, scaled and delivered. Window lookups go
 * through shareableWindows(), so a hidden or minimized window counts as gone.
 */
#include "brisk/scraping_object_manager.h"

#include <quor/apache_logger.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QThreadPool>
#include <QtCore/QTimer>
#include <QtGui/QGuiApplication>
#include <QtGui/QPixmap>
#include <QtGui/QScreen>
#include <QtGui/QWindow>

#include <functional>

namespace BriskClient {

namespace {

const int KMaximumImageSide = 1920;

using Grabber = std::function<QImage()>;

QWindow *findWindow(qint64 windowId)
{
    const QList<QWindow *> windows = ScrapingObjectManager::shareableWindows();
    for (QWindow *window : windows) {
        if (static_cast<qint64>(window->winId()) == windowId)
            return window;
    }
    return nullptr;
}

QImage grabWindow(QWindow *window)
{
    // A window without a screen falls back to the primary one; with no screen at all the null
    // image reports the failure.
    QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return QImage();
    return screen->grabWindow(window->winId()).toImage();
}

// Scaling and format conversion: the part of a capture that may leave the GUI thread.
QImage settleImage(const QImage &grabbed)
{
    QImage image = grabbed.convertToFormat(QImage::Format_RGB32);
    // Only larger images are scaled, never smaller ones up: 3840x2160 becomes 1920x1080, and
    // 1080x2400 becomes 864x1920.
    if (image.width() > KMaximumImageSide || image.height() > KMaximumImageSide)
        image = image.scaled(KMaximumImageSide, KMaximumImageSide, Qt::KeepAspectRatio,
                             Qt::SmoothTransformation);
    return image;
}

// The future is deleted on its own thread, whichever thread lets it go last.
// target names what is grabbed in the debug log (one line a capture).
ImageFuturePtr grabLater(const QString &target, const Grabber &grab)
{
    LOG_DEBUG << "Capture of " << target << " requested";
    ImageFuturePtr future(new ImageFuture, &QObject::deleteLater);
    // The zero timer lets the caller connect to the signals before the future can settle, and
    // needs a running event loop on the calling thread. The captured pointer keeps the future
    // alive even if the caller drops its own.
    QTimer::singleShot(0, future.data(), [future, grab] {
        const QImage grabbed = grab();
        if (grabbed.isNull()) {
            future->fail();
            return;
        }
        // success() is therefore emitted on a pool thread, while failure() above comes from the
        // future's own thread.
        QThreadPool::globalInstance()->start(
            [future, grabbed] { future->succeed(settleImage(grabbed)); });
    });
    return future;
}

} // namespace

double ScrapingObjectManager::getScalingFactor(WId nativeWindow)
{
    const QWindowList windows = QGuiApplication::allWindows();
    for (const QWindow *window : windows) {
        // The handle is tested first because winId() would create a native window for one that has
        // none yet.
        if (window->handle() && window->winId() == nativeWindow)
            return window->screen() ? window->screen()->devicePixelRatio() : 1.0;
    }
    return 1.0;
}

QList<QWindow *> ScrapingObjectManager::shareableWindows()
{
    QList<QWindow *> result;
    const QWindowList windows = QGuiApplication::topLevelWindows();
    for (QWindow *window : windows) {
        // The handle test also lets callers use winId() without creating a native window as a side
        // effect.
        if (window->isVisible() && window->handle() && window->windowState() != Qt::WindowMinimized
            && window->type() != Qt::ToolTip && window->type() != Qt::Popup)
            result.append(window);
    }
    return result;
}

int ScrapingObjectManager::maximumImageSide()
{
    return KMaximumImageSide;
}

QImage ScrapingObjectManager::getWindowImage(qint64 windowId)
{
    QWindow *window = findWindow(windowId);
    if (!window) {
        LOG_WARNING << "No capture of window " << windowId << ": it is not shown";
        return QImage();
    }
    return grabWindow(window);
}

// Only this program's own process is known; its picture is its largest window.
QImage ScrapingObjectManager::getApplicationImage(qint64 processId)
{
    if (processId != QCoreApplication::applicationPid()) {
        LOG_WARNING << "No capture of application " << processId << ": not a known process";
        return QImage();
    }
    QWindow *largest = nullptr;
    const QList<QWindow *> windows = shareableWindows();
    for (QWindow *window : windows) {
        // Compares areas, so 800x600 (480000) beats 1000x400 (400000); on a tie the earlier window
        // stays.
        if (!largest || window->width() * window->height() > largest->width() * largest->height())
            largest = window;
    }
    if (!largest) {
        LOG_WARNING << "No capture of application " << processId << ": no window is shown";
        return QImage();
    }
    return grabWindow(largest);
}

QImage ScrapingObjectManager::getDisplayImage(qint64 displayId)
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    // The range check comes before the cast to int below; with two screens only 0 and 1 pass.
    if (displayId < 0 || displayId >= screens.size()) {
        LOG_WARNING << "No capture of display " << displayId << ": no such display";
        return QImage();
    }
    // Window id 0 asks Qt for the whole screen.
    const QImage image = screens.at(static_cast<int>(displayId))->grabWindow(0).toImage();
    if (image.isNull())
        LOG_WARNING << "No capture of display " << displayId << ": the platform gave no image";
    return image;
}

ImageFuturePtr ScrapingObjectManager::asyncGetWindowImage(qint64 windowId)
{
    // Captures the id, not a window pointer: a window closed before the grab runs is simply not
    // found, and the future fails.
    return grabLater(QStringLiteral("window %1").arg(windowId),
                     [windowId] { return getWindowImage(windowId); });
}

ImageFuturePtr ScrapingObjectManager::asyncGetApplicationImage(qint64 processId)
{
    return grabLater(QStringLiteral("application %1").arg(processId),
                     [processId] { return getApplicationImage(processId); });
}

ImageFuturePtr ScrapingObjectManager::asyncGetDisplayImage(qint64 displayId)
{
    return grabLater(QStringLiteral("display %1").arg(displayId),
                     [displayId] { return getDisplayImage(displayId); });
}

} // namespace BriskClient
