#pragma once

#include "server_domain.h"

#include <QtCore/QStringList>

namespace Kelvo {
namespace Sim {

// The signed-in user's My Room, meetings and shares: the own room's facts,
// sessions and invitations, its guests waiting and let in, its participants
// and their moderation, the guest link, the meeting bridges, the user's own
// share and the share events of communications, and the account's external
// meeting platform.
class MyRoomDomain : public ServerDomain
{
public:
    using ServerDomain::ServerDomain;

    void registerWith(RequestTable &requests, EventRoutes &events) override;

private:
    Reply handleFetchMyRoom(const QJsonObject &args);
    Reply handleCreateMyRoomSession(const QJsonObject &args);
    Reply handleStartMyRoom(const QJsonObject &args);
    // "contacts" (directory ids) are invited to the own room.
    Reply handleInviteToMyRoom(const QJsonObject &args);
    Reply handleFetchGuestLink(const QJsonObject &args);
    Reply handleResetGuestLink(const QJsonObject &args);
    Reply handleIsKnownBridge(const QJsonObject &args);
    Reply handleShare(const QJsonObject &args);
    Reply handleChangeRoomApprovalState(const QJsonObject &args);
    Reply handleAcceptExternalShare(const QJsonObject &args);
    // "jid", "accept": the own room lets a waiting guest in or turns it away.
    Reply handleAnswerGuestRequest(const QJsonObject &args);
    // "op", "participants" (chat addresses), "room" (empty: the own room):
    // the room's owner acts on its participants or on the whole room.
    Reply handleModerateParticipants(const QJsonObject &args);
    Reply moderateEach(const QString &room, const QString &op, const QStringList &jids);
    Reply moderateRoom(const QString &room, const QString &op, const QJsonObject &args);
    // A room of the world's events: "myRoom" or empty is the own room.
    QString roomOf(const QString &session) const;
    // The address of a guest by its name, at the guests' domain of the room.
    static QString guestAddress(const QString &room, const QString &name);
    // Tells the client the participant's record (roomParticipant) or that it left.
    void announceRoomParticipant(const QString &room, const QString &jid);
    void announceParticipantLeft(const QString &room, const QString &jid, int reason);

    // Participants joining, guests asking to join and moderator errors.
    void carryOutParticipantEvent(const WorldEvent &event);
    void carryOutRoomParticipantEvent(const WorldEvent &event);
    void carryOutShareEvent(const WorldEvent &event);
    void carryOutShareState(const WorldEvent &event);
    void carryOutVyzioMeetingsChange(const WorldEvent &event);
};

} // namespace Sim
} // namespace Kelvo
