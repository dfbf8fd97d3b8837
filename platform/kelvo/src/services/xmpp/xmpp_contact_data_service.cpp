#include "kelvo/services/xmpp/xmpp_contact_data_service.h"

#include "../../sim/server_link.h"

#include <quor/apache_logger.h>

#include <QXmppElement.h>
#include <QXmppVCardIq.h>

namespace Kelvo {
namespace Services {
namespace Xmpp {

namespace {
const QString ConferenceChatElement = QStringLiteral("CONFCHAT");
}

XmppContactDataService::XmppContactDataService(QObject *parent)
    : QObject(parent)
{
    // The answers may be delivered queued.
    qRegisterMetaType<QXmppVCardIq>("QXmppVCardIq");
}

void XmppContactDataService::requestVCard(const QString &jid, bool forceRefresh)
{
    Q_UNUSED(forceRefresh)
    Sim::ServerLink *server = Sim::ServerLink::of(this);
    if (!server) {
        LOG_ERROR << "vCard not requested: no server";
        return;
    }
    server->send(this, QStringLiteral("requestVCard"), {{QStringLiteral("jid"), jid}},
                 [this, jid](const Sim::ServerLink::Reply &reply) {
                     if (!reply.ok()) {
                         LOG_WARNING << "No vCard for " << jid << ": " << reply.text;
                         return;
                     }
                     QXmppVCardIq vCard(jid);
                     vCard.setFrom(jid);
                     vCard.setFullName(reply.result.value(QStringLiteral("fullName")).toString());
                     QXmppElement conferenceChat;
                     conferenceChat.setTagName(ConferenceChatElement);
                     conferenceChat.setValue(
                         reply.result.value(QStringLiteral("confChat")).toString());
                     vCard.setExtensions({conferenceChat});
                     emit vCardReceivedForJid(vCard, jid);
                 });
}

QString XmppContactDataService::conferenceChat(const QXmppVCardIq &vCard)
{
    const QXmppElementList extensions = vCard.extensions();
    for (const QXmppElement &element : extensions) {
        if (element.tagName() == ConferenceChatElement)
            return element.value();
    }
    return QString();
}

} // namespace Xmpp
} // namespace Services
} // namespace Kelvo
