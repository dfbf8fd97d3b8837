/*
 * Opens the online help in the desktop's browser. The page address is built from the help site's
 * address, a help context and the stored interface language. The site's address comes from a
 * process-wide replacement when one was set, else from the core library's constant.
 */
#include "help_interface.h"

#include <kelvo/setting/settings.h>

#include <QtCore/QUrlQuery>
#include <QtGui/QDesktopServices>

#include <optional>

namespace Utils {

namespace {

// A null text would give an item without "=": an empty value is still a value.
QString queryValue(const QString &text)
{
    return text.isNull() ? QStringLiteral("") : text;
}

// An unset optional means not replaced, so even an empty address counts as a replacement and makes
// openHelp do nothing.
std::optional<QString> &replacedHelpSiteAddress()
{
    static std::optional<QString> address;
    return address;
}

} // namespace

QString HelpInterface::getHelpContext() const
{
    return QString();
}

HelpInterface::~HelpInterface() = default;

void HelpInterface::openHelp(const QString &context)
{
    const QString siteAddress = helpSiteAddress();
    if (siteAddress.isEmpty())
        return;
    QDesktopServices::openUrl(helpUrl(siteAddress, context, uiLanguageSetting()));
}

QUrl HelpInterface::helpUrl(const QString &siteAddress, const QString &context,
                            const QString &language)
{
    if (siteAddress.isEmpty())
        return QUrl();
    QUrl url = QUrl::fromUserInput(siteAddress);
    // Starting from the query already in the address keeps its items: a site ending in ?v=2 gives
    // ?v=2&context=...&lang=....
    QUrlQuery query(url);
    query.addQueryItem(QStringLiteral("context"), queryValue(context));
    query.addQueryItem(QStringLiteral("lang"), queryValue(language));
    url.setQuery(query);
    return url;
}

QString uiLanguageSetting()
{
    return Kelvo::Setting::Settings(Kelvo::Setting::SettingKey::ApplicationType)
        .value(Kelvo::Setting::SettingKey::InterfaceLanguage, QString())
        .toString();
}

QString helpSiteAddress()
{
    const std::optional<QString> &replaced = replacedHelpSiteAddress();
    return replaced ? *replaced : QString(Kelvo::Setting::Settings::KHelpFileUrl);
}

void setHelpSiteAddress(const QString &address)
{
    replacedHelpSiteAddress() = address;
}

} // namespace Utils
