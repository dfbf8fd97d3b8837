#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QStringList>

namespace Kelvo {
namespace Contacts {
class IContact;
}
namespace Controllers {

class CommunicationSession;

// The participants of a session's room as the user moderates them: requests
// to act on participants or the whole room, the guests waiting in the lobby
// and the answers to them, and contacts brought into the session. The
// participants change with the server's events; refusals are logged.
class RoomModeration : public QObject
{
    Q_OBJECT
public:
    // session: the session whose room is moderated; it owns this.
    explicit RoomModeration(CommunicationSession *session);

    void moderate(const QString &op, const QStringList &participantJids, const QString &roomJid);
    // Somebody waits in the lobby: the user is asked through the session.
    void guestWaiting(Contacts::IContact *contact, bool isGuest);
    void answerGuestRequest(const QString &jid, bool accept);
    void addParticipants(const QStringList &contactIds);

private:
    CommunicationSession *const m_Session;
    // The chat addresses of those waiting in the room's lobby.
    QStringList m_LobbyGuests;
};

} // namespace Controllers
} // namespace Kelvo
