/*
 * Turns an address template into the URL a view loads and tracks the progress of that in a small
 * state machine. reload() enters ELoading and calls doLoad(), which resolves the address at once
 * or waits for the token fetcher; both ways end in onUrlResolved, which stores the URL and then
 * the final state. A view that fails reports it through viewFailedToLoad, and the reload manager
 * can answer with a fresh reload() or by having the view load the same URL again.
 */
#include "url_loader.h"

#include "Utils/Core/checked_connect.h"
#include "Utils/Web/web_password.h"

#include <kelvo/configuration/config.h>
#include <kelvo/contacts/contacts.h>
#include <kelvo/jask/token_fetcher.h>
#include <kelvo/sessions/session_manager_base.h>
#include <kelvo/setting/settings.h>
#include <kelvo/utils/hashed_hex.h>
#include <kelvo/utils/url_reload_manager.h>
#include <kelvo/utils/web_button_helper.h>
#include <quor/apache_logger.h>

#include <QtCore/QPointer>

namespace Utils {

using Kelvo::Utils::UrlReloadManager;
using Kelvo::Utils::WebButtonHelper;

struct UrlLoader::Private
{
    QString urlTemplate;
    QUrl url;
    // Taken once at construction; later loads reuse it.
    WebPassword password;
    State state = ENone;
    // A child of the loader. It stays null without a retriever or a token in the template, and
    // doLoad then resolves without waiting.
    Kelvo::Jask::TokenFetcher *tokenFetcher = nullptr;
    // Guarded pointers: each turns null when its object is destroyed, which is why the manager is
    // tested before each use.
    QPointer<const Kelvo::Configuration::Config> config;
    QPointer<Kelvo::Contacts::Contacts> contacts;
    QPointer<UrlReloadManager> reloadManager;
};

UrlLoader::UrlLoader(const QString &urlTemplate, bool withPassword,
                     const Kelvo::Configuration::Config *config,
                     Kelvo::Contacts::Contacts *contacts,
                     Kelvo::Jask::TokenRetriever *tokenRetriever,
                     Kelvo::Utils::Credentials::CredentialsManager *credentials,
                     UrlReloadManager *reloadManager, QObject *parent)
    : QObject(parent)
    , d(new Private)
{
    d->urlTemplate = urlTemplate;
    d->config = config;
    d->contacts = contacts;
    d->reloadManager = reloadManager;
    if (withPassword)
        d->password = WebPassword::forTemplate(urlTemplate, credentials);
    if (WebButtonHelper::containsQLToken(urlTemplate) && tokenRetriever) {
        d->tokenFetcher = new Kelvo::Jask::TokenFetcher(tokenRetriever, config, this);
        CONNECT(d->tokenFetcher, &Kelvo::Jask::TokenFetcher::tokenFetched, this,
                &UrlLoader::onTokenFetched);
    }
    // This connects the network-down signal alone. A loader that also reloads at the manager's
    // word calls followReloadManager() itself, as the session constructor does.
    if (reloadManager) {
        CONNECT(reloadManager, &UrlReloadManager::indicateNetworkDown, this,
                &UrlLoader::cannotLoadNetworkDown);
    }
}

// Unlike the pointers of the other constructor, session is dereferenced at once and must not be
// null.
UrlLoader::UrlLoader(const QString &urlTemplate, bool withPassword,
                     Kelvo::Sessions::SessionManagerBase *session, QObject *parent)
    : UrlLoader(urlTemplate, withPassword, session->getConfig(), session->contactsManager(),
                session->getTokenRetriever().data(), session->getCredentialsManager(),
                session->getUrlReloadManager(), parent)
{
    followReloadManager();
}

UrlLoader::~UrlLoader() = default;

void UrlLoader::followReloadManager()
{
    if (!d->reloadManager)
        return;
    CONNECT(d->reloadManager.data(), &UrlReloadManager::doReloadIfNeeded, this, &UrlLoader::reload);
    CONNECT(this, &UrlLoader::requestReloadRights, d->reloadManager.data(),
            &UrlReloadManager::onUrlLoadFailed);
}

QUrl UrlLoader::getUrl() const
{
    return d->url;
}

UrlLoader::State UrlLoader::getState() const
{
    return d->state;
}

bool UrlLoader::isPlexa() const
{
    return false;
}

// Without a reload manager nothing holds a load back. Otherwise the manager decides, knowing
// whether the template needs the contacts and whether the portal token is needed.
bool UrlLoader::canReload(bool needsPlexaToken) const
{
    return !d->reloadManager
        || d->reloadManager->canReload(WebButtonHelper::containsContactToken(d->urlTemplate),
                                       needsPlexaToken);
}

void UrlLoader::reload()
{
    // A resolved address can carry a token or the password, so the log gets a hash of it.
    LOG_DEBUG << "Reload for " << Kelvo::Utils::toHashedHex(d->url.toString());
    const bool plexaToken = isPlexa() && d->reloadManager && d->reloadManager->plexaTokenRequired();
    if (!canReload(plexaToken))
        return;
    LOG_DEBUG << "In state: " << int(d->state);
    if (d->state == ELoading)
        return;
    // Set before doLoad(), which may finish within the call: onUrlResolved looks for ELoading to
    // force the URL signal.
    setState(ELoading);
    doLoad();
}

void UrlLoader::doLoad()
{
    if (!canReload(false)) {
        LOG_INFO << "Could not load.";
        // Leaving ELoading matters, since reload() returns early in that state and the loader
        // would stay stuck.
        setState(ENone);
        return;
    }
    if (d->tokenFetcher) {
        // The state stays ELoading until onTokenFetched delivers the token or an error.
        d->tokenFetcher->fetchToken();
        return;
    }
    onUrlResolved(resolveUrl(QString(), false), false);
}

void UrlLoader::onTokenFetched(const QString &token, bool error)
{
    onUrlResolved(resolveUrl(token, error), error);
}

void UrlLoader::onUrlResolved(const QUrl &url, bool error)
{
    // During a load urlChanged is emitted even for an equal address, so a reload reaches the view.
    // The call must precede setState, which ends ELoading. After an error the URL is empty.
    setUrl(url, d->state == ELoading);
    setState(error ? EFailed : ESuccess);
}

void UrlLoader::setUrl(const QUrl &url, bool force)
{
    if (url == d->url && !force)
        return;
    LOG_DEBUG << "Url changed: [" << Kelvo::Utils::toHashedHex(url.toString()) << "] != ["
              << Kelvo::Utils::toHashedHex(d->url.toString()) << "] by force: " << force;
    d->url = url;
    emit urlChanged(d->url);
}

void UrlLoader::setState(State state)
{
    if (d->state == state)
        return;
    d->state = state;
    emit stateChanged(state);
}

QUrl UrlLoader::resolveUrl(const QString &token, bool error) const
{
    if (error)
        return QUrl();
    QString address = d->urlTemplate;
    const QString language = Kelvo::Setting::Settings(Kelvo::Setting::SettingKey::ApplicationType)
                                 .value(Kelvo::Setting::SettingKey::InterfaceLanguage)
                                 .toString();
    WebButtonHelper::resolveUrl(d->contacts, d->config, address, language, token);
    // The password goes in last, so that its check of scheme and host sees the address with the
    // other placeholders resolved.
    d->password.fillIn(address);
    return QUrl(address, QUrl::TolerantMode);
}

void UrlLoader::viewFailedToLoad()
{
    LOG_WARNING << "View for " << Kelvo::Utils::toHashedHex(d->url.toString()) << " failed to load";
    setState(EFailed);
    // With an empty address there is no page to load again, so no reload rights are requested.
    if (d->url.toString().isEmpty())
        return;
    LOG_INFO << "Expecting reloading...";
    if (d->reloadManager) {
        // A view may fail again before the manager answers; a second connection would then emit
        // reloadView twice for one answer.
        UNIQUE_CONNECT(d->reloadManager.data(), &UrlReloadManager::doForceReloadView, this,
                       &UrlLoader::handleReloadView);
    }
    emit requestReloadRights();
}

void UrlLoader::handleReloadView()
{
    if (d->reloadManager) {
        // The connection serves one answer and is made again by the next failure. The state is not
        // touched here.
        disconnect(d->reloadManager, &UrlReloadManager::doForceReloadView, this,
                   &UrlLoader::handleReloadView);
    }
    emit reloadView();
}

const QString &UrlLoader::getTemplate() const
{
    return d->urlTemplate;
}

const Kelvo::Configuration::Config *UrlLoader::getConfig() const
{
    return d->config;
}

UrlReloadManager *UrlLoader::getReloadManager() const
{
    return d->reloadManager;
}

} // namespace Utils
