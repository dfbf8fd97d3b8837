/*
 * Fetches a contact's vCard from the server and hands it out as a QXmppVCardIq. That class has no
 * field for the conference chat, so requestVCard packs it into an extension element and
 * conferenceChat reads it back; both rely on the same tag name.
 */
#include "kelvo/services/xmpp/xmpp_contact_data_service.h"

#include "link/requests.h"
#include "link/server_link.h"

#include <quor/apache_logger.h>

#include <QXmppElement.h>
#include <QXmppVCardIq.h>

namespace Kelvo {
namespace Services {
namespace Xmpp {

namespace {
const QString ConferenceChatElement = QStringLiteral("CONFCHAT");
}

XmppContactDataService::XmppContactDataService(Link::ServerLink *link, QObject *parent)
    : QObject(parent)
    , m_Link(link)
{
    // The answers may be delivered queued.
    qRegisterMetaType<QXmppVCardIq>("QXmppVCardIq");
}

void XmppContactDataService::requestVCard(const QString &jid, bool forceRefresh)
{
    Q_UNUSED(forceRefresh)
    Link::ServerLink *server = m_Link;
    if (!server) {
        LOG_ERROR << "vCard not requested: no server";
        return;
    }
    server->send(this, Link::Requests::RequestVCard{jid},
                 [this, jid](const Link::Requests::RequestVCard::Reply &reply) {
                     // On a refusal, as without a server, there is a log entry but no signal, so a
                     // caller must not wait for vCardReceivedForJid as the sure end of a request.
                     if (!reply.ok()) {
                         LOG_WARNING << "No vCard for " << jid << ": " << reply.errorText();
                         return;
                     }
                     QXmppVCardIq vCard(jid);
                     vCard.setFrom(jid);
                     vCard.setFullName(reply.fullName());
                     QXmppElement conferenceChat;
                     conferenceChat.setTagName(ConferenceChatElement);
                     conferenceChat.setValue(reply.confChat());
                     vCard.setExtensions({conferenceChat});
                     emit vCardReceivedForJid(vCard, jid);
                 });
}

QString XmppContactDataService::conferenceChat(const QXmppVCardIq &vCard)
{
    const QXmppElementList extensions = vCard.extensions();
    for (const QXmppElement &element : extensions) {
        // The first element with the tag wins. A vCard without one gives a null string, which
        // isEmpty cannot tell from an empty value.
        if (element.tagName() == ConferenceChatElement)
            return element.value();
    }
    return QString();
}

} // namespace Xmpp
} // namespace Services
} // namespace Kelvo
