#pragma once

#include "Utils/Settings/settings_item.h"

namespace Utils {
namespace Settings {

// A user name and password of one account the client signs in with.
class SettingsCredentialItem : public SettingsItem
{
    Q_OBJECT
    Q_PROPERTY(QString username READ getUsername WRITE setUsername NOTIFY usernameChanged)
    Q_PROPERTY(QString password READ getPassword WRITE setPassword NOTIFY passwordChanged)

public:
    SettingsCredentialItem(PageContentProvider *provider, SettingsItemTextId::Value textId,
                           QObject *parent);

    QString getUsername() const;
    QString getPassword() const;

signals:
    void usernameChanged(const QString &username);
    void passwordChanged(const QString &password);

public slots:
    void setUsername(const QString &username);
    void setPassword(const QString &password);

private:
    QString m_Username;
    QString m_Password;
};

} // namespace Settings
} // namespace Utils
