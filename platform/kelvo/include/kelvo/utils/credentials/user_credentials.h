#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QMetaType>
#include <QtCore/QString>

namespace Kelvo {
namespace Utils {
namespace Credentials {

// The kinds of credentials (2: the user's account on the server platform).
enum Type { SignInCredentials = 2 };

// A user name and password of one kind of credentials, with the days until
// the password expires (negative when it has).
class KELVO_EXPORT CredentialsData
{
public:
    CredentialsData() = default;
    CredentialsData(const QString &username, const QString &password, int expiryDaysLeft = 0)
        : m_Username(username)
        , m_Password(password)
        , m_ExpiryDaysLeft(expiryDaysLeft)
    { }

    QString getUsername() const { return m_Username; }
    QString getPassword() const { return m_Password; }
    void setPassword(const QString &password) { m_Password = password; }
    int getExpiryDaysLeft() const { return m_ExpiryDaysLeft; }
    bool isEmpty() const { return m_Username.isEmpty(); }

private:
    QString m_Username;
    QString m_Password;
    int m_ExpiryDaysLeft = 0;
};

// The credentials of one user, by kind (Type values).
class KELVO_EXPORT UserCredentials
{
public:
    CredentialsData getCredentials(int type) const { return m_Credentials.value(type); }
    void setCredentials(int type, const CredentialsData &data) { m_Credentials.insert(type, data); }
    QList<int> types() const { return m_Credentials.keys(); }

private:
    QMap<int, CredentialsData> m_Credentials;
};

} // namespace Credentials
} // namespace Utils
} // namespace Kelvo

Q_DECLARE_METATYPE(Kelvo::Utils::Credentials::UserCredentials)
