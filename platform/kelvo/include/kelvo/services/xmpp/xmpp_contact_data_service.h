#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>

class QXmppVCardIq;

namespace Kelvo {
namespace Link {
class ServerLink;
}
namespace Services {
namespace Xmpp {

// The vCards of the user's contacts, fetched over the chat connection. The
// server's vCard carries the address of the contact's own room chat in its
// conference-chat field (Base64 of UTF-8 text), read with conferenceChat.
class KELVO_EXPORT XmppContactDataService : public QObject
{
    Q_OBJECT
public:
    XmppContactDataService(Link::ServerLink *link, QObject *parent);

    // Asks for the vCard of jid; forceRefresh is accepted and changes nothing
    // here, every request goes to the server. An unknown jid gets no answer
    // (logged).
    void requestVCard(const QString &jid, bool forceRefresh);

    // The conference-chat field of a vCard this service delivered; empty
    // when it has none.
    static QString conferenceChat(const QXmppVCardIq &vCard);

signals:
    void vCardReceivedForJid(const QXmppVCardIq &vCard, const QString &bareJid);

private:
    QPointer<Link::ServerLink> m_Link;
};

} // namespace Xmpp
} // namespace Services
} // namespace Kelvo
