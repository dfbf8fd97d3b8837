#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QString>

namespace Kelvo {
namespace Utils {
namespace Credentials {

// A user name and password of one kind of credentials.
class KELVO_EXPORT CredentialsData
{
public:
    CredentialsData() = default;
    CredentialsData(const QString &username, const QString &password)
        : m_Username(username)
        , m_Password(password)
    { }

    QString getUsername() const { return m_Username; }
    QString getPassword() const { return m_Password; }
    bool isEmpty() const { return m_Username.isEmpty(); }

private:
    QString m_Username;
    QString m_Password;
};

// The credentials the signed-in session uses, in memory only, by type
// (2: the user's sign-in credentials).
class KELVO_EXPORT CredentialsManager : public QObject
{
    Q_OBJECT
public:
    enum Type { SignInCredentials = 2 };

    explicit CredentialsManager(QObject *parent = nullptr);

    CredentialsData getCurrentCredentials(int type) const { return m_Credentials.value(type); }
    void setCurrentCredentials(int type, const CredentialsData &data);

private:
    QMap<int, CredentialsData> m_Credentials;
};

} // namespace Credentials
} // namespace Utils
} // namespace Kelvo
