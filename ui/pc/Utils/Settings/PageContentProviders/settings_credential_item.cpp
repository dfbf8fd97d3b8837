/*
 * Keeps a user name and a password in memory for one credentials entry, with a change signal for
 * each. The setters hand the new text to updateProperty along with the matching signal; neither
 * they nor the getters load or save anything.
 */
#include "settings_credential_item.h"

#include "Utils/Settings/property_update.h"

namespace Utils {
namespace Settings {

SettingsCredentialItem::SettingsCredentialItem(PageContentProvider *provider,
                                               SettingsItemTextId::Value textId, QObject *parent)
    : SettingsItem(SettingsItemType::Credentials, provider, textId, parent)
{ }

QString SettingsCredentialItem::getUsername() const
{
    return m_Username;
}

QString SettingsCredentialItem::getPassword() const
{
    return m_Password;
}

void SettingsCredentialItem::setUsername(const QString &username)
{
    updateProperty(this, m_Username, username, &SettingsCredentialItem::usernameChanged);
}

void SettingsCredentialItem::setPassword(const QString &password)
{
    updateProperty(this, m_Password, password, &SettingsCredentialItem::passwordChanged);
}

} // namespace Settings
} // namespace Utils
