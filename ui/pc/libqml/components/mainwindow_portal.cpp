/*
 * Sets up the web features the configuration enables for the main window and decides when the web
 * content library is loaded. The constructor creates the button handlers, then the portal's
 * loader, then a one-time hook on the window's first frame if there is a banner. The load paths
 * meet in requireWebContent, whose flag is set once and announced by a signal. Clicks inside web
 * content leave through two relayed signals, while product links come in through openProductLink
 * and are sorted by their host.
 */
#include "mainwindow_portal.h"

#include "Providers/config_xml.h"
#include "Providers/factory.h"
#include "Utils/Core/checked_connect.h"
#include "Utils/Web/plexa_url_loader.h"
#include "Utils/Web/web_button_ui_helper.h"
#include "Utils/Web/web_content_loader.h"
#include "mainwindow_navigation.h"

#include <kelvo/configuration/config.h>
#include <kelvo/services/web_button_handler.h>
#include <kelvo/sessions/session_manager_base.h>
#include <kelvo/setting/settings.h>
#include <quor/checks.h>

#include <QtCore/QTimer>
#include <QtCore/QUrlQuery>
#include <QtGui/QDesktopServices>
#include <QtQuick/QQuickWindow>

#include <memory>

namespace QML {

namespace {

using Kelvo::Configuration::ConfigItem;
using Kelvo::Setting::SettingKey;

} // namespace

MainWindowPortal::MainWindowPortal(const MainWindowServices &services,
                                   const MainWindowNavigation &navigation, QQuickWindow &window,
                                   QObject *parent)
    : QObject(parent)
    , m_Services(services)
    , m_Navigation(navigation)
{
    createWebButtons();
    createUrlLoader();
    loadBannerAfterFirstFrame(window);
}

// One handler per web button the configuration enables.
void MainWindowPortal::createWebButtons()
{
    const QString language = MainWindowServices::interfaceLanguage();
    // The index is both the configuration number and the array slot. With only buttons 0 and 2
    // enabled, slots 1 and 3 stay null, so readers of either array must expect null.
    for (int index = 0; index < s_WebButtonCount; ++index) {
        if (!m_Services.isConfigOn(Kelvo::Configuration::Config::getWebButtonEnabledKey(index)))
            continue;
        auto *handler = new Kelvo::Services::WebButtonHandler(
            m_Services.session, m_Services.config(), m_Services.contacts(), QStringLiteral("en"),
            index, this);
        handler->setActiveLanguage(language);
        m_WebButtonHandlers[index] = handler;
        auto *helper = new Utils::WebButtonUiHelper(handler, this);
        // Both connections go from signal to signal: the helper's clicks are passed on unchanged,
        // so whoever owns this object needs no access to the helpers.
        CONNECT(helper, &Utils::WebButtonUiHelper::nimbraLinkClicked, this,
                &MainWindowPortal::nimbraLinkClicked);
        CONNECT(helper, &Utils::WebButtonUiHelper::openLinkInTab, this,
                &MainWindowPortal::openLinkInTab);
        m_WebButtonUiHelpers[index] = helper;
    }
}

// The web portal exists only when the server configures it; it is shown
// as the user last left it.
void MainWindowPortal::createUrlLoader()
{
    // Without this option m_UrlLoader stays null, and loadWebContent later takes that null to mean
    // there is no portal.
    if (!m_Services.isConfigOn(ConfigItem::Plexa))
        return;
    m_UrlLoader
        = new Utils::PlexaUrlLoader(m_Services.config()->value(ConfigItem::PlexaUrl).toString(),
                                    true, m_Services.session, this);
    m_UrlLoader->reload();
    // With nothing stored yet the portal counts as shown. This runs inside the constructor, so
    // enabledChanged fires before outside code can connect; the first state has to be read with
    // isEnabled.
    if (MainWindowServices::applicationSettings().value(SettingKey::PlexaShown, true).toBool())
        setEnabled(true);
}

bool MainWindowPortal::hasBanner() const
{
    const Providers::ConfigXML *config
        = m_Services.factory ? m_Services.factory->getConfigXML() : nullptr;
    return config && config->bannerUrlLoader();
}

void MainWindowPortal::loadBannerAfterFirstFrame(QQuickWindow &window)
{
    if (!hasBanner())
        return;
    // The lambda has to cut its own connection, but the handle exists only once connect returns.
    // Sharing it through a pointer held by value lets the lambda read it later, after this
    // function has ended.
    auto first = std::make_shared<QMetaObject::Connection>();
    *first = CONNECT(&window, &QQuickWindow::frameSwapped, this, [this, first] {
        // frameSwapped comes with every frame, so without this the load would be requested again
        // and again. The zero timer then runs the load from the event loop instead of inside the
        // frame handler.
        disconnect(*first);
        QTimer::singleShot(0, this, &MainWindowPortal::loadWebContent);
    });
}

QObject *MainWindowPortal::webButtonHandler(int index) const
{
    // An index out of range and a disabled button look the same to the caller: both give null.
    return index >= 0 && index < s_WebButtonCount ? m_WebButtonHandlers[index] : nullptr;
}

QObject *MainWindowPortal::webButtonUiHelper(int index) const
{
    return index >= 0 && index < s_WebButtonCount ? m_WebButtonUiHelpers[index] : nullptr;
}

Utils::PlexaUrlLoader *MainWindowPortal::urlLoader() const
{
    return m_UrlLoader;
}

bool MainWindowPortal::isEnabled() const
{
    return m_Enabled;
}

void MainWindowPortal::setEnabled(bool enabled)
{
    if (enabled == m_Enabled)
        return;
    m_Enabled = enabled;
    emit enabledChanged();
}

bool MainWindowPortal::isWebContentLoaded() const
{
    return m_WebContentLoaded;
}

QString MainWindowPortal::webCachePath() const
{
    CHECK_RETURN_VAL(m_Services.session, QString());
    return m_Services.session->getDataPath() + QStringLiteral("/WebCache");
}

// WebEngine starts with the first show of the web portal, or after the
// first frame for a configured banner; never before the window is up.
void MainWindowPortal::loadWebContent()
{
    // The banner is looked up again here, not remembered from construction. With neither a portal
    // loader nor a banner the call does nothing.
    if (m_UrlLoader || hasBanner())
        requireWebContent();
}

void MainWindowPortal::requireWebContent()
{
    if (m_WebContentLoaded)
        return;
    // The flag is set only if the loader returned an object. After a failure it stays false, so
    // the next call tries again and no signal is sent.
    m_WebContentLoaded = Utils::WebContentLoader::get() != nullptr;
    if (m_WebContentLoaded)
        emit webContentLoadedChanged();
}

void MainWindowPortal::setActiveLanguage(const QString &language)
{
    for (Kelvo::Services::WebButtonHandler *handler : m_WebButtonHandlers) {
        if (handler)
            handler->setActiveLanguage(language);
    }
}

void MainWindowPortal::openProductLink(const QString &url)
{
    const QUrl link(url);
    // The host part of the link is the command: one name switches to the portal view, the other
    // opens an address, and a link with another host is dropped without a log entry.
    const QString host = link.host(QUrl::FullyDecoded);
    if (host == QLatin1String("showplexalinks")) {
        m_Navigation.invokeRootFunction("activatePlexaView");
        return;
    }
    if (host != QLatin1String("openurl"))
        return;
    // The address travels percent-encoded in the "url" query item, so "%3A" has to become ":"
    // before its scheme can be read.
    const QUrl target(QUrlQuery(link).queryItemValue(QStringLiteral("url"), QUrl::FullyDecoded));
    const bool web
        = target.scheme() == QLatin1String("http") || target.scheme() == QLatin1String("https");
    // The scheme test comes first and short-circuits: a "file" target makes web false, so the
    // desktop is never asked to open it and only the error is logged.
    if (!web || !QDesktopServices::openUrl(target))
        LOG_ERROR << "unable to open url with openurl" << url;
}

} // namespace QML
