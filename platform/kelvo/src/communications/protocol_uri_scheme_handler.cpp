/*
 * Turns a call link into a call. The server is asked about the URI first; after a good reply the
 * session's call controller dials the address cut out of it. No server, a refusal, no controller
 * and a failed call all end in invalidLinkError.
 */
#include "kelvo/communications/protocol_uri_scheme_handler.h"

#include "kelvo/controllers/comms_session_controller.h"
#include "kelvo/sessions/session_manager_base.h"
#include "link/requests.h"
#include "link/server_link.h"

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
    // For "tel:%2B1555;ext=5" the steps give "%2B1555;ext=5", "+1555;ext=5" and then "+1555".
    // Without a colon indexOf returns -1, and mid(0) keeps the whole text.
    const int colon = uri.indexOf(QLatin1Char(':'));
    QString address = QUrl::fromPercentEncoding(uri.mid(colon + 1).toUtf8());
    while (address.startsWith(QLatin1Char('/')))
        address.remove(0, 1);
    return address.section(QLatin1Char(';'), 0, 0).trimmed();
}

} // namespace

ProtocolUriSchemeHandler::ProtocolUriSchemeHandler(Link::ServerLink *link, QObject *parent)
    : QObject(parent)
    , m_Link(link)
{ }

void ProtocolUriSchemeHandler::setUri(const QString &uri)
{
    Link::ServerLink *server = m_Link;
    // The session is reached through the QObject parent, so the handler must be created as a child
    // of a session manager.
    auto *session = qobject_cast<Sessions::SessionManagerBase *>(parent());
    if (!server || !session) {
        LOG_ERROR << "Call link not handled: no server or no session";
        // Emitted from the event loop, after setUri has returned, so a caller that connects just
        // after the call still hears of it.
        QTimer::singleShot(0, this, &ProtocolUriSchemeHandler::invalidLinkError);
        return;
    }
    server->send(this, Link::Requests::SetUri{uri},
                 [this, session, uri](const Link::Requests::SetUri::Reply &reply) {
                     if (!reply.ok()) {
                         LOG_WARNING << "Call link refused: " << reply.errorText();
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
