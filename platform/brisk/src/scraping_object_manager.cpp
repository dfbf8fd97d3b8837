#include "brisk/scraping_object_manager.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtGui/QWindow>

namespace BriskClient {

double ScrapingObjectManager::getScalingFactor(WId nativeWindow)
{
    const QWindowList windows = QGuiApplication::allWindows();
    for (const QWindow *window : windows) {
        if (window->handle() && window->winId() == nativeWindow)
            return window->screen() ? window->screen()->devicePixelRatio() : 1.0;
    }
    return 1.0;
}

} // namespace BriskClient
