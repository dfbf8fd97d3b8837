/*
 * Connects the web views' cookies to the portal sign-in and creates the two kinds of web window.
 */
#include "web_content_plugin.h"

#include "browser_window.h"

#include <kelvo/sessions/plexa_login.h>
#include <kelvo/setting/settings.h>

#include <QtQuick/QQuickView>
#include <QtWebEngine/QQuickWebEngineProfile>

namespace Web {

WebContentPlugin::WebContentPlugin(QObject *parent)
    : QObject(parent)
{ }

void WebContentPlugin::initialize()
{
    // The conference-room variant leaves the sign-in's cookie store unset.
    if (Kelvo::Setting::Settings::isConferenceRoomVariant())
        return;
    // The core library's web-portal sign-in shares the cookies of the web
    // views, which use the default profile.
    if (QQuickWebEngineProfile *profile = QQuickWebEngineProfile::defaultProfile())
        Kelvo::Sessions::PlexaLogin::setCookieStore(profile->cookieStore());
}

// The view has no parent and is not shown here; both are left to the caller.
QQuickWindow *WebContentPlugin::createWebWindow(const QUrl &url)
{
    auto *view = new QQuickView;
    view->setResizeMode(QQuickView::SizeRootObjectToView);
    // Must precede setSource(), which creates the root object from these initial values; set
    // later, the url would not reach it.
    view->setInitialProperties({{QStringLiteral("url"), url}});
    view->setSource(QUrl(QStringLiteral("qrc:/web/WebWindow.qml")));
    return view;
}

QML::Window *WebContentPlugin::createBrowserWindow(const QString &dataPath, const QUrl &url,
                                                   QWindow *parent)
{
    return new QML::BrowserWindow(dataPath, url, parent);
}

} // namespace Web
