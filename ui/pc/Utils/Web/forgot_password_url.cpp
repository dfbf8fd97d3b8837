/*
 * Turns a configured address into a URL, reading the interface language from the settings on each
 * call.
 */
#include "forgot_password_url.h"

#include <kelvo/setting/settings.h>

#include <QtCore/QUrlQuery>

namespace Utils {

QUrl getForgotPasswordUrl()
{
    using Kelvo::Setting::SettingKey;
    using Kelvo::Setting::Settings;
    QUrl url = QUrl::fromUserInput(Settings::KForgotPasswordUrl.trimmed());
    if (url.isEmpty())
        return url;
    const QString language = Kelvo::Setting::Settings(SettingKey::ApplicationType)
                                 .value(SettingKey::InterfaceLanguage)
                                 .toString();
    if (!language.isEmpty()) {
        // The query starts from the address's own items, because setQuery replaces the whole
        // query.
        QUrlQuery query(url);
        query.addQueryItem(QStringLiteral("lang"), language);
        url.setQuery(query);
    }
    return url;
}

} // namespace Utils
