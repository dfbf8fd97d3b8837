#pragma once

#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QObject>

namespace Kelvo {
namespace Contacts {
class IContact;
}
namespace Data {
class CommsSessionParticipant;
}
namespace Sessions {
class SessionManagerBase;
}

namespace Controllers {

class CommsSessionController;
class CommunicationSession;
class SessionPeers;

// The participants of group sessions as the server reports them: the own My
// Room's set-up, users joining, guests asking to join, moderator errors and
// the members of chat rooms.
class GroupParticipantEvents : public QObject
{
    Q_OBJECT
public:
    // sessions: the open sessions the events reach; peers: the contacts of
    // participants outside the user's contacts.
    GroupParticipantEvents(Sessions::SessionManagerBase *session,
                           const CommsSessionController *sessions, const SessionPeers *peers,
                           QObject *parent);

    // The own room becomes a group session with the room's details and the
    // user as its owner.
    void setUpOwnMyRoom(CommunicationSession *session) const;
    // Users joining, guests waiting and moderator errors reach the own My
    // Room session, else the latest group session.
    void onParticipantEvent(const QString &kind, const QJsonObject &args) const;
    // The group session of the chat room roomJid; null when the user is not in it.
    CommunicationSession *roomSession(const QString &roomJid) const;
    // The other members of a room the user entered join its session.
    void addRoomParticipants(CommunicationSession *session, const QJsonArray &participants) const;

    // The peer jid (name) of the other call joined the call of session,
    // which goes on as a group call of the user, its first peer and the joined one.
    void onJoinedToConference(CommunicationSession *session, const QString &jid,
                              const QString &name) const;

private:
    CommunicationSession *participantEventSession() const;
    void addConferenceParticipant(CommunicationSession *session, Contacts::IContact *contact) const;
    // A room's record of one participant: added, or its affiliation, call
    // and mute state changed; a participant who left goes.
    void onRoomParticipant(CommunicationSession *session, const QJsonObject &args) const;
    void onParticipantLeft(CommunicationSession *session, const QJsonObject &args) const;
    // The participant of the room's record, made (with its contact) when new.
    Data::CommsSessionParticipant *roomParticipant(CommunicationSession *session,
                                                   const QJsonObject &args) const;

    Sessions::SessionManagerBase *m_Session;
    const CommsSessionController *m_Sessions;
    const SessionPeers *m_Peers;
};

} // namespace Controllers
} // namespace Kelvo
