#pragma once

#include "kelvo/kelvo_export.h"
#include "kelvo/utils/credentials/user_credentials.h"

#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QString>

namespace Kelvo {
namespace Utils {
namespace Credentials {

// The credentials the signed-in session uses, in memory only, by type
// (2: the user's sign-in credentials).
class KELVO_EXPORT CredentialsManager : public QObject
{
    Q_OBJECT
public:
    static constexpr Type SignInCredentials = Credentials::SignInCredentials;

    explicit CredentialsManager(QObject *parent = nullptr);

    CredentialsData getCurrentCredentials(int type) const { return m_Credentials.value(type); }
    void setCurrentCredentials(int type, const CredentialsData &data);

public slots:
    // Keeps every kind of the given credentials as the current ones.
    void addCredentials(const Kelvo::Utils::Credentials::UserCredentials &credentials);

private:
    QMap<int, CredentialsData> m_Credentials;
};

} // namespace Credentials
} // namespace Utils
} // namespace Kelvo
