/*
 * Carries the user's password from the stored credentials into the placeholder of a web address.
 * forTemplate prepares the encoded form ahead of time, and fillIn inserts it once the address is
 * resolved, provided mayCarryPassword accepts that address.
 */
#include "web_password.h"

#include <kelvo/utils/credentials/credentials_manager.h>
#include <quor/apache_logger.h>

#include <QtCore/QUrl>
#include <QtNetwork/QHostAddress>

namespace Utils {

namespace {

const QString s_Placeholder = QStringLiteral("%(Password)");

bool isLatin1(const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() > 0xff)
            return false;
    }
    return true;
}

QString base64Of(const QString &password)
{
    // One character above 0xff switches the whole text to UTF-8. A lone "é" is the Latin-1 byte E9
    // and gives "6Q==".
    const QByteArray bytes = isLatin1(password) ? password.toLatin1() : password.toUtf8();
    return QString::fromLatin1(bytes.toBase64());
}

} // namespace

WebPassword
WebPassword::forTemplate(const QString &urlTemplate,
                         const Kelvo::Utils::Credentials::CredentialsManager *credentials)
{
    WebPassword password;
    // The credentials are not read for a template without the placeholder; the result then holds
    // an empty password.
    if (!credentials || !urlTemplate.contains(s_Placeholder, Qt::CaseInsensitive))
        return password;
    const QString clear = credentials
                              ->getCurrentCredentials(
                                  Kelvo::Utils::Credentials::CredentialsManager::SignInCredentials)
                              .getPassword();
    if (clear.isEmpty())
        return password;
    const QString base64 = base64Of(clear);
    // The log masks the Base64 form and its percent-encoded form alike.
    Quor::Core::Logging::ApacheLogger::maskSecret(base64);
    // Base64 can contain "+", "/" and "=", which have a meaning in a query: "6Q==" becomes
    // "6Q%3D%3D".
    password.m_Encoded = QString::fromLatin1(QUrl::toPercentEncoding(base64));
    return password;
}

QString WebPassword::encode(const QString &password)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(base64Of(password)));
}

bool WebPassword::mayCarryPassword(const QString &address)
{
    QString bare = address;
    // The placeholder is taken out so that its characters have no part in how the address is
    // parsed.
    bare.replace(s_Placeholder, QString(), Qt::CaseInsensitive);
    const QUrl url(bare, QUrl::TolerantMode);
    if (url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0)
        return true;
    if (url.host().compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    return QHostAddress(url.host()).isLoopback();
}

void WebPassword::fillIn(QString &address) const
{
    if (!address.contains(s_Placeholder, Qt::CaseInsensitive))
        return;
    // An empty password skips the check and the warning; the placeholder is then replaced by
    // nothing below.
    if (!m_Encoded.isEmpty() && !mayCarryPassword(address)) {
        LOG_WARNING << "A web address that is neither https nor loopback asks for the password: "
                       "it is left out";
        address.replace(s_Placeholder, QString(), Qt::CaseInsensitive);
        return;
    }
    address.replace(s_Placeholder, m_Encoded, Qt::CaseInsensitive);
}

} // namespace Utils
