#include "web_button_ui_helper.h"

#include "Utils/Core/checked_connect.h"
#include "Utils/Web/external_link.h"

#include <kelvo/services/web_button_handler.h>
#include <kelvo/services/web_button_link.h>

#include <QtCore/QUrl>
#include <QtGui/QDesktopServices>

namespace Utils {

using Kelvo::Services::WebButtonHandler;
using Kelvo::Services::WebButtonLink;

// The beginning of every product link.
const QString s_ProductLinkPrefix = QStringLiteral("nimbra:");

WebButtonUiHelper::WebButtonUiHelper(WebButtonHandler *handler, QObject *parent)
    : QObject(parent)
    , m_Handler(handler)
{
    if (handler)
        CONNECT(handler, &WebButtonHandler::loginTokenReceived, this,
                &WebButtonUiHelper::onLoginTokenReceived);
}

QString WebButtonUiHelper::getUrl() const
{
    return m_Url;
}

QString WebButtonUiHelper::getUnresolvedUrl() const
{
    return m_UnresolvedUrl;
}

bool WebButtonUiHelper::isNimbra(const QString &url)
{
    return url.startsWith(s_ProductLinkPrefix);
}

// The scheme is compared as written: "HTTP:" is not shown inside. Local
// files are never shown: a server could point a view at the user's files.
bool WebButtonUiHelper::delegatesLocallyAllowed(const QString &url)
{
    const int colon = url.indexOf(QLatin1Char(':'));
    const QString scheme = colon > 0 ? url.left(colon) : QString();
    return scheme == QLatin1String("nimbra") || scheme == QLatin1String("http")
        || scheme == QLatin1String("https");
}

void WebButtonUiHelper::handleLink(const QString &url, bool targetMain)
{
    dispatch(url, targetMain ? MainWindowView : DefaultBrowser);
}

// A link for the main window that may not be shown inside opens in the browser.
void WebButtonUiHelper::handleLink(WebButtonLink *link)
{
    if (!link)
        return;
    const QString url = link->getUrl();
    switch (link->getTarget()) {
    case WebButtonLink::Main:
        dispatch(url, delegatesLocallyAllowed(url) ? MainWindowView : DefaultBrowser);
        break;
    case WebButtonLink::Tab:
        dispatch(url, NewTab);
        break;
    case WebButtonLink::External:
        dispatch(url, DefaultBrowser);
        break;
    }
}

void WebButtonUiHelper::handleLink()
{
    if (!m_Handler)
        return;
    const QString url = m_Handler->getConfigUrl();
    Target target = DefaultBrowser;
    if (m_Handler->getTargetTab())
        target = NewTab;
    else if (m_Handler->getTargetMain() && delegatesLocallyAllowed(url))
        target = MainWindowView;
    dispatch(url, target);
}

QString WebButtonUiHelper::getTooltip(int errorCode)
{
    switch (errorCode) {
    case WebButtonHandler::ConfigurationError:
        return tr("Configuration error", "ERROR");
    case WebButtonHandler::LoadError:
        return tr("Unable to load content", "ERROR");
    default:
        return tr("Web Link");
    }
}

bool WebButtonUiHelper::isLoginTokenRequired(const QString &url) const
{
    return m_Handler && m_Handler->isLoginTokenRequired(url);
}

// Nothing opens before the handler is ready; an address that needs a login
// token waits for it.
void WebButtonUiHelper::dispatch(const QString &url, Target target)
{
    if (!m_Handler || !m_Handler->getReady())
        return;
    if (m_UnresolvedUrl != url) {
        m_UnresolvedUrl = url;
        emit unresolvedUrlChanged();
    }
    if (m_Handler->isLoginTokenRequired(url)) {
        m_PendingRequests.insert(m_Handler->requestToken(), qMakePair(url, target));
        return;
    }
    open(url, QString(), target);
}

void WebButtonUiHelper::onLoginTokenReceived(int requestId, const QString &token)
{
    if (!m_PendingRequests.contains(requestId))
        return;
    const QPair<QString, Target> pending = m_PendingRequests.take(requestId);
    open(pending.first, token, pending.second);
}

// Only web pages and e-mail addresses go to the desktop; product links stay
// in the program; every other scheme is refused (logged by its scheme).
void WebButtonUiHelper::openOutside(const QString &url)
{
    if (isNimbra(url)) {
        emit nimbraLinkClicked(url);
        return;
    }
    const QUrl address(url.trimmed(), QUrl::TolerantMode);
    if (address.scheme().compare(QLatin1String("mailto"), Qt::CaseInsensitive) == 0) {
        QDesktopServices::openUrl(address);
        return;
    }
    ExternalLink::open(address);
}

void WebButtonUiHelper::open(QString url, const QString &token, Target target)
{
    if (m_Handler)
        m_Handler->resolveUrl(url, token);
    switch (target) {
    case DefaultBrowser:
        openOutside(url);
        break;
    case MainWindowView:
        if (isNimbra(url)) {
            emit nimbraLinkClicked(url);
        } else if (m_Url != url) {
            m_Url = url;
            emit urlChanged();
        }
        break;
    case NewTab:
        emit openLinkInTab(url);
        break;
    }
}

} // namespace Utils
