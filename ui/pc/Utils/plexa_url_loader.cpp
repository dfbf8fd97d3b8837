/*
 * Builds the portal address that the base class loads. The constructor encodes the password once
 * and keeps it. Each reload() of the base then calls resolveUrl(), which fills the placeholder and
 * passes the text to addQueries(). Analytics permission and language are read anew on each pass,
 * so a reload picks up their changes, while the password stays as it was at construction.
 */
#include "plexa_url_loader.h"

#include <kelvo/configuration/config.h>
#include <kelvo/sessions/session_manager_base.h>
#include <kelvo/setting/settings.h>
#include <kelvo/utils/credentials/credentials_manager.h>
#include <quor/apache_logger.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QUrlQuery>

using Kelvo::Configuration::ConfigItem;

namespace Utils {

using Kelvo::Setting::SettingKey;

namespace {

const QString s_PasswordPlaceholder = QStringLiteral("%(Password)");

QString applicationSetting(SettingKey key)
{
    return Kelvo::Setting::Settings(SettingKey::ApplicationType).value(key).toString();
}

// The password travels only inside the address that the portal asks it in.
QString encodedPassword(bool withPassword, const QString &urlTemplate,
                        const Kelvo::Sessions::SessionManagerBase *session)
{
    // The session is tested before its credentials manager is asked for. A template without the
    // placeholder ends here too, so the password is not fetched when the address has no place for
    // it.
    if (!withPassword || !session || !session->getCredentialsManager()
        || !urlTemplate.contains(s_PasswordPlaceholder, Qt::CaseInsensitive))
        return QString();
    const QString password
        = session->getCredentialsManager()
              ->getCurrentCredentials(
                  Kelvo::Utils::Credentials::CredentialsManager::SignInCredentials)
              .getPassword();
    // Base64 yields ASCII only, so reading it back as Latin-1 loses nothing: "abc" becomes "YWJj".
    return QString::fromLatin1(password.toLatin1().toBase64());
}

} // namespace

PlexaUrlLoader::PlexaUrlLoader(const QString &urlTemplate, bool withPassword,
                               Kelvo::Sessions::SessionManagerBase *session, QObject *parent)
    : UrlLoader(urlTemplate, parent)
    , m_Config(session ? session->getConfig() : nullptr)
    , m_Password(encodedPassword(withPassword, urlTemplate, session))
{ }

// The null session leaves m_Config null, which keeps isAnalyticsOn() false for the life of the
// object.
PlexaUrlLoader::PlexaUrlLoader(const QString &urlTemplate, QObject *parent)
    : PlexaUrlLoader(urlTemplate, false, nullptr, parent)
{ }

bool PlexaUrlLoader::isPlexa() const
{
    return true;
}

// The placeholder is replaced in the plain text before QUrl parses it: tolerant parsing would turn
// its "%" into "%25", and the search would no longer match.
QUrl PlexaUrlLoader::resolveUrl() const
{
    QString address = getTemplate();
    address.replace(s_PasswordPlaceholder, m_Password, Qt::CaseInsensitive);
    return addQueries(address);
}

// Both the configuration and the user's setting must agree. The null test comes first because
// m_Config is a QPointer and clears itself when the configuration is deleted.
bool PlexaUrlLoader::isAnalyticsOn() const
{
    return m_Config && m_Config->value(ConfigItem::AnalyticsAllowed).toBool()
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
    // Dereferencing m_Config is covered by the flag: analytics is true only if isAnalyticsOn()
    // found it non-null.
    const auto item = [this, analytics](int number) {
        // An empty, not a missing value: the item is sent as "name=".
        return analytics ? m_Config->value(number).toString() : QStringLiteral("");
    };
    query.addQueryItem(QStringLiteral("serviceProviderId"), item(ConfigItem::ServiceProviderId));
    query.addQueryItem(QStringLiteral("resellerId"), item(ConfigItem::ResellerId));
    query.addQueryItem(QStringLiteral("companyId"), item(ConfigItem::CompanyId));
    if (!analytics)
        query.addQueryItem(QStringLiteral("noplexametrics"), QStringLiteral("yes"));
    query.addQueryItem(QStringLiteral("app_name"), QCoreApplication::applicationName());
    query.addQueryItem(QStringLiteral("lang"), applicationSetting(SettingKey::InterfaceLanguage));
    // setQuery() replaces the whole query, which is why the query object started from the
    // address's own items: "?a=1" stays in front of the added ones.
    url.setQuery(query.toString(QUrl::PrettyDecoded), QUrl::TolerantMode);
    return url;
}

} // namespace Utils
