#include "kelvo/communications/protocol_uri_scheme_handler.h"

#include "../sim/server_link.h"
#include "kelvo/controllers/comms_session_controller.h"
#include "kelvo/sessions/session_manager_base.h"

#include <quor/apache_logger.h>

#include <QtCore/QTimer>
#include <QtCore/QUrl>

namespace Kelvo {
namespace Communications {

namespace {

// The number or address of a link: what follows its scheme, percent-decoded,
// without leading slashes and parameters.
QString addressOf(const QString &uri)
{
    const int colon = uri.indexOf(QLatin1Char(':'));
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
    Sim::ServerLink *server = Sim::ServerLink::of(this);
    auto *session = qobject_cast<Sessions::SessionManagerBase *>(parent());
    if (!server || !session) {
        LOG_ERROR << "Call link not handled: no server or no session";
        QTimer::singleShot(0, this, &ProtocolUriSchemeHandler::invalidLinkError);
        return;
    }
    server->send(this, QStringLiteral("setUri"), {{QStringLiteral("uri"), uri}},
                 [this, session, uri](const Sim::ServerLink::Reply &reply) {
                     if (!reply.ok()) {
                         LOG_WARNING << "Call link refused: " << reply.text;
                         emit invalidLinkError();
                         return;
                     }
                     Controllers::CommsSessionController *calls = session->commsSessionController();
                     if (!calls || !calls->createCall(addressOf(uri), false))
                         emit invalidLinkError();
                 });
}

} // namespace Communications
} // namespace Kelvo
