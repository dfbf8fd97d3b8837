#pragma once

#include "Utils/Web/web_content.h"

#include <QtCore/QObject>

namespace Web {

// The web-content library's entry: Qt WebEngine's start and the windows
// that show web pages.
class WebContentPlugin : public QObject, public Utils::WebContent
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PELLAM_WEB_CONTENT_IID)
    Q_INTERFACES(Utils::WebContent)

public:
    explicit WebContentPlugin(QObject *parent = nullptr);

    void initialize() override;
    QQuickWindow *createWebWindow(const QUrl &url) override;
    QML::Window *createBrowserWindow(const QString &dataPath, const QUrl &url,
                                     QWindow *parent) override;
};

} // namespace Web
