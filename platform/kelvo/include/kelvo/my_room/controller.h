#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QJsonObject>
#include <QtCore/QObject>
#include <QtCore/QPointer>

namespace Kelvo {
namespace Link {
class ServerLink;
}
namespace Sessions {
class SessionManagerBase;
class SubSession;
} // namespace Sessions
namespace MyRoom {

// The personal meeting rooms of the session. It is ready once the server
// gave the user's own room over the chat connection; until then no room
// session can be served.
class KELVO_EXPORT Controller : public QObject
{
    Q_OBJECT
public:
    explicit Controller(Sessions::SessionManagerBase *session);

    bool isReady() const { return m_Ready; }
    // Whether chat is the group chat of a personal room.
    bool isMyRoomChat(const QString &chat) const;
    // The group chat of the user's own room; empty until ready.
    QString ownRoomChat() const { return m_OwnRoomChat; }
    // The own room's dial-in number and PINs as the server gave them:
    // "confNumber", "hostPin", "pin1", "pin2".
    QJsonObject dialInDetails() const { return m_DialInDetails; }
    // Asks the server for the link by which guests join the own room;
    // invitationGenerated follows, with an empty link when there is none.
    void retrieveInvitation();
    // Asks the server for a new guest link; the old one no longer lets
    // guests in. invitationGenerated follows with the new link.
    void resetGuestLink();

public slots:
    // Opens a room session: the own room for an empty room. Refused (logged)
    // until the controller is ready; the session comes through the
    // communication sessions' sessionCreated.
    void startMyRoom(const QString &room);

signals:
    void myRoomReady();
    // from: the own room's group chat.
    void invitationGenerated(const QString &from, const QString &guestLink);

private:
    void onSubSessionStateChanged(const Sessions::SubSession *subSession, int state);
    // Sends a guest-link request of the catalogue; the link comes with invitationGenerated.
    template<class Request>
    void requestGuestLink(const Request &request);

    bool m_Ready = false;
    bool m_Requested = false;
    QString m_OwnRoomChat;
    QJsonObject m_DialInDetails;
    QPointer<Link::ServerLink> m_Link;
};

} // namespace MyRoom
} // namespace Kelvo
