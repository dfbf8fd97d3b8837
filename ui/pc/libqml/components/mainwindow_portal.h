#pragma once

#include "mainwindow_services.h"

#include <QtCore/QObject>

#include <array>

class QQuickWindow;

namespace Kelvo::Services {
class WebButtonHandler;
}

namespace Utils {
class PlexaUrlLoader;
class WebButtonUiHelper;
} // namespace Utils

namespace QML {

class MainWindowNavigation;

// The web side of the main window: the web buttons the configuration
// enables, the web portal and its banner, and the web content (WebEngine)
// they need, which loads only once one of them shows.
class MainWindowPortal : public QObject
{
    Q_OBJECT
    // The web-content library (with WebEngine) is loaded: the web portal's
    // view first showed. Until then the portal's pane is not made.
    Q_PROPERTY(bool webContentLoaded READ isWebContentLoaded NOTIFY webContentLoadedChanged)

public:
    static constexpr int s_WebButtonCount = 4;

    MainWindowPortal(const MainWindowServices &services, const MainWindowNavigation &navigation,
                     QQuickWindow &window, QObject *parent);

    QObject *webButtonHandler(int index) const;
    QObject *webButtonUiHelper(int index) const;
    Utils::PlexaUrlLoader *urlLoader() const;
    bool isEnabled() const;
    void setEnabled(bool enabled);
    bool isWebContentLoaded() const;
    QString webCachePath() const;
    // The portal's view or a configured banner shows: the web content loads.
    void loadWebContent();
    // A web view the user opens (a web button's page) needs the web content.
    Q_INVOKABLE void requireWebContent();
    void setActiveLanguage(const QString &language);
    // Product links from other processes and from web content: only web
    // addresses are opened.
    void openProductLink(const QString &url);

signals:
    void enabledChanged();
    void webContentLoadedChanged();
    void nimbraLinkClicked(const QString &link);
    void openLinkInTab(const QString &url);

private:
    void createWebButtons();
    void createUrlLoader();
    bool hasBanner() const;
    void loadBannerAfterFirstFrame(QQuickWindow &window);

    MainWindowServices m_Services;
    const MainWindowNavigation &m_Navigation;
    std::array<Kelvo::Services::WebButtonHandler *, s_WebButtonCount> m_WebButtonHandlers{};
    std::array<Utils::WebButtonUiHelper *, s_WebButtonCount> m_WebButtonUiHelpers{};
    Utils::PlexaUrlLoader *m_UrlLoader = nullptr;
    bool m_Enabled = false;
    bool m_WebContentLoaded = false;
};

} // namespace QML
