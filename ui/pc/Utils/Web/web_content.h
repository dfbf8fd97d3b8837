#pragma once

#include <QtCore/QtPlugin>

class QQuickWindow;
class QString;
class QUrl;
class QWindow;

namespace QML {
class Window;
}

namespace Utils {

// What the web-content library offers the program. The library brings Qt
// WebEngine with it, so the program loads it on the first web use only
// (Utils::WebContentLoader) and start-up stays free of WebEngine.
class WebContent
{
public:
    virtual ~WebContent() = default;

    // Starts WebEngine's default profile and hands its cookie store to the
    // core library; the loader calls it once, right after loading.
    virtual void initialize() = 0;
    // A window (not yet shown) whose only content is the page at the
    // address; the caller owns it.
    virtual QQuickWindow *createWebWindow(const QUrl &url) = 0;
    // A browser window (QML::BrowserWindow, not yet shown) on the page at url
    // that keeps the page's storage in "<dataPath>/WebCache", or nothing with
    // an empty dataPath; the caller owns it.
    virtual QML::Window *createBrowserWindow(const QString &dataPath, const QUrl &url,
                                             QWindow *parent)
        = 0;
};

} // namespace Utils

#define PELLAM_WEB_CONTENT_IID "com.orvik.Pellam.WebContent/1.0"
Q_DECLARE_INTERFACE(Utils::WebContent, PELLAM_WEB_CONTENT_IID)
