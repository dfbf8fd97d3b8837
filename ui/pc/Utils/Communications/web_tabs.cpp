// The web tabs of the main window's communication area: opened by the user
// (a web link whose target is a tab) or by an add-in through the local API,
// which may also rename, move and close them. Addresses are logged hashed:
// they may carry a token.
#include "web_tabs.h"

#include "Models/tabbed_communications_model.h"
#include "Utils/Communications/web_tab_data.h"
#include "Utils/Core/checked_connect.h"

#include <kelvo/utils/hashed_hex.h>
#include <quor/apache_logger.h>

#include <QtCore/QUrl>

namespace Utils {
namespace Communications {

namespace {

bool isWebPage(const QString &url)
{
    const QString scheme = QUrl(url, QUrl::StrictMode).scheme();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

} // namespace

WebTabs::WebTabs(Models::TabbedCommunicationsModel *tabs, QObject *parent)
    : QObject(parent)
    , m_TabbedCommsModel(tabs)
{ }

WebTabData *WebTabs::openTabWebView(const QString &url)
{
    auto *tab = new WebTabData(url, this);
    m_TabbedCommsModel->addTab(tab, 0);
    CONNECT(tab, &TabData::closeTab, this, [this, tab] { closeWebTab(tab); });
    return tab;
}

void WebTabs::closeWebTab(WebTabData *tab)
{
    m_TabbedCommsModel->removeTab(tab);
    tab->deleteLater();
}

WebTabData *WebTabs::findWebTab(const QString &tabId) const
{
    const QUuid id(tabId);
    return id.isNull() ? nullptr : qobject_cast<WebTabData *>(m_TabbedCommsModel->findTabById(id));
}

void WebTabs::onOpenWebTab(const QString &clientId, const QString &url, const QString &name)
{
    LOG_INFO << "Open a new web tab with url: " << Kelvo::Utils::toHashedHex(url)
             << ", name: " << name;
    if (!isWebPage(url)) {
        LOG_WARNING << "Web tab of " << clientId << " not opened: not a web page";
        return;
    }
    WebTabData *tab = openTabWebView(url);
    tab->setTitleOverride(name);
    emit webTabOpened(clientId, tab->getUuid(), url);
}

void WebTabs::onUpdateWebTab(const QString &tabId, const QString &url, const QString &name)
{
    LOG_INFO << "Update the web tab with id " << tabId
             << " to have url: " << Kelvo::Utils::toHashedHex(url) << ", and name: " << name;
    WebTabData *tab = findWebTab(tabId);
    if (!tab) {
        LOG_WARNING << "No web tab found with id " << tabId;
        return;
    }
    if (!url.isEmpty() && !isWebPage(url))
        LOG_WARNING << "Web tab " << tabId << " keeps its address: not a web page";
    else if (!url.isEmpty())
        tab->setUrl(url);
    tab->setTitleOverride(name);
}

void WebTabs::onCloseWebTab(const QString &tabId)
{
    LOG_INFO << "Close the web tab with id " << tabId;
    WebTabData *tab = findWebTab(tabId);
    if (!tab) {
        LOG_WARNING << "No web tab found with id " << tabId;
        return;
    }
    closeWebTab(tab);
}

} // namespace Communications
} // namespace Utils
