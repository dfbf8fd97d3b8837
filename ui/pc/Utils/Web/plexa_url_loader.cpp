/*
 * Specialises UrlLoader for addresses that use the session's portal sign-in. A load runs from
 * reload through doLoad to handleToken, which reads the token straight from the session, resolves
 * the address and passes it to onUrlResolved. The base class fills the placeholders of the
 * template, and addQueries then works on the result. The sign-in is looked up at each use, so a
 * change in it takes effect with the next load.
 */
#include "plexa_url_loader.h"

#include "Utils/Core/checked_connect.h"

#include <kelvo/configuration/config.h>
#include <kelvo/sessions/plexa_login.h>
#include <kelvo/sessions/session_manager_base.h>
#include <kelvo/setting/settings.h>
#include <kelvo/utils/url_reload_manager.h>
#include <quor/apache_logger.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QUrlQuery>

using Kelvo::Configuration::ConfigItem;

namespace Utils {

using Kelvo::Setting::SettingKey;

// The session is dereferenced at once and must not be null. The base gets no token retriever, so
// it makes no token fetcher.
PlexaUrlLoader::PlexaUrlLoader(const QString &urlTemplate, bool withPassword,
                               Kelvo::Sessions::SessionManagerBase *session, QObject *parent)
    : UrlLoader(urlTemplate, withPassword, session->getConfig(), session->contactsManager(),
                nullptr, session->getCredentialsManager(), session->getUrlReloadManager(), parent)
    , m_Session(session)
{
    // The base constructor used above leaves these connections to its caller.
    followReloadManager();
    CONNECT(session, &Kelvo::Sessions::SessionManagerBase::reloadPlexa, this,
            &PlexaUrlLoader::reload);
}

bool PlexaUrlLoader::isPlexa() const
{
    return true;
}

// Refused, the loader goes back to no state, so that the next reload starts anew.
void PlexaUrlLoader::doLoad()
{
    // Here the question depends on whether a sign-in exists now; reload() asked with the manager's
    // plexaTokenRequired().
    if (!canReload(plexaLogin() != nullptr)) {
        LOG_INFO << "Could not load.";
        setState(ENone);
        return;
    }
    handleToken();
}

void PlexaUrlLoader::handleToken()
{
    const QString token = encodedPlexaToken();
    // A sign-in without a token is a failure; without a sign-in the address is resolved with an
    // empty token and loads.
    const bool error = plexaLogin() && token.isEmpty();
    onUrlResolved(resolveUrl(token, error), error);
}

Kelvo::Sessions::PlexaLogin *PlexaUrlLoader::plexaLogin() const
{
    return m_Session ? m_Session->getPlexaLogin().data() : nullptr;
}

QString PlexaUrlLoader::encodedPlexaToken() const
{
    const Kelvo::Sessions::PlexaLogin *login = plexaLogin();
    return login ? QString::fromLatin1(QUrl::toPercentEncoding(login->getPlexaToken())) : QString();
}

QUrl PlexaUrlLoader::resolveUrl(const QString &token, bool error) const
{
    if (error) {
        LOG_WARNING << "Error no token.";
        return QUrl();
    }
    return addQueries(UrlLoader::resolveUrl(token, false).toString());
}

bool PlexaUrlLoader::isAnalyticsOn() const
{
    return getConfig() && getConfig()->value(ConfigItem::AnalyticsAllowed).toBool()
        && Kelvo::Setting::Settings(SettingKey::ApplicationType)
               .value(SettingKey::PlexaAnalytics)
               .toBool();
}

QUrl PlexaUrlLoader::addQueries(const QString &address) const
{
    QUrl url(address, QUrl::TolerantMode);
    QUrlQuery query(url);
    const bool analytics = isAnalyticsOn();
    LOG_DEBUG << (analytics ? "Analytics enabled." : "Analytics disabled.");
    // analytics is true only with a configuration, so getConfig() is not null where it is
    // dereferenced.
    const auto item = [this, analytics](int number) {
        // An empty, not a missing value: the item is sent as "name=".
        return analytics ? getConfig()->value(number).toString() : QStringLiteral("");
    };
    query.addQueryItem(QStringLiteral("serviceProviderId"), item(ConfigItem::ServiceProviderId));
    query.addQueryItem(QStringLiteral("resellerId"), item(ConfigItem::ResellerId));
    query.addQueryItem(QStringLiteral("companyId"), item(ConfigItem::CompanyId));
    if (!analytics)
        query.addQueryItem(QStringLiteral("noplexametrics"), QStringLiteral("yes"));
    query.addQueryItem(QStringLiteral("app_name"), QCoreApplication::applicationName());
    query.addQueryItem(QStringLiteral("lang"),
                       Kelvo::Setting::Settings(SettingKey::ApplicationType)
                           .value(SettingKey::InterfaceLanguage)
                           .toString());
    if (const Kelvo::Sessions::PlexaLogin *login = plexaLogin()) {
        // The portal token signs the user in: the items of a direct sign-in go.
        for (const char *name : {"vrx", "id", "password"})
            query.removeAllQueryItems(QLatin1String(name));
        if (login->useTokenInQuery()) {
            // Removed first, so that a token item already in the address is not sent twice.
            query.removeAllQueryItems(QStringLiteral("plexaLoginToken"));
            // Encoded beforehand, because QUrlQuery passes a plus sign through unchanged: "a+b"
            // goes in as "a%2Bb", which a server does not take for "a b".
            query.addQueryItem(QStringLiteral("plexaLoginToken"), encodedPlexaToken());
        }
    }
    url.setQuery(query.toString(QUrl::PrettyDecoded), QUrl::TolerantMode);
    return url;
}

} // namespace Utils
