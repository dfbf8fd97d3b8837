#pragma once

#include <QtCore/QObject>

namespace Kelvo {
namespace Contacts {
class IContact;
}
namespace Sessions {
class SessionManagerBase;
}

namespace Controllers {

class CommunicationSession;

// The peers of communication sessions who are not (or no longer) among the
// user's contacts: each gets a contact of the session's own.
class SessionPeers : public QObject
{
    Q_OBJECT
public:
    SessionPeers(Sessions::SessionManagerBase *session, QObject *parent);

    // A number peer is named by the number, for calls only; a chat address
    // peer is named as the server names the peer.
    Contacts::IContact *peerContact(const QString &address, const QString &name,
                                    CommunicationSession *session) const;
    // A peer the user removed from the contacts stays in the session as a
    // peer outside them, with the name and address the session knew.
    void keepRemovedPeer(CommunicationSession *session, int contactId) const;

private:
    Sessions::SessionManagerBase *m_Session;
};

} // namespace Controllers
} // namespace Kelvo
