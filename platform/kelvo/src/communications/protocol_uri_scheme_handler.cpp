#include "kelvo/communications/protocol_uri_scheme_handler.h"

#include <quor/apache_logger.h>

#include <QtCore/QTimer>
#include <QtCore/QUrl>

namespace Kelvo {
namespace Communications {

namespace {

QString addressOf(const QString &uri)
{
    const int colon = uri.indexOf(QLatin1Char(':'));
    if (colon <= 0)
        return QString();
    const QString scheme = uri.left(colon).toLower();
    if (scheme != QLatin1String("tel") && scheme != QLatin1String("callto")
        && scheme != QLatin1String("sip"))
        return QString();
    QString address = QUrl::fromPercentEncoding(uri.mid(colon + 1).toUtf8());
    while (address.startsWith(QLatin1Char('/')))
        address.remove(0, 1);
    return address.section(QLatin1Char(';'), 0, 0).trimmed();
}

} // namespace

ProtocolUriSchemeHandler::ProtocolUriSchemeHandler(QObject *parent)
    : QObject(parent)
{ }

void ProtocolUriSchemeHandler::setUri(const QString &uri)
{
    const QString address = addressOf(uri);
    if (address.isEmpty()) {
        LOG_WARNING << "Not a call link: " << uri;
        QTimer::singleShot(0, this, &ProtocolUriSchemeHandler::invalidLinkError);
        return;
    }
    LOG_INFO << "Call link handed to the dial pad";
    QTimer::singleShot(0, this, [this, address] { emit showDialpadWithText(address); });
}

} // namespace Communications
} // namespace Kelvo
