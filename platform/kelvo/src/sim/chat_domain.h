#pragma once

#include "server_domain.h"

#include <QtCore/QStringList>

namespace Kelvo {
namespace Sim {

// Chats, chat rooms and files: messages to and from peers and their history,
// ad-hoc group chats, the chat rooms of the chat service (their forms,
// members, passwords, creation and destruction), the communication sessions'
// own requests (a chat accepted or ignored, a conference or session closed,
// contacts invited, a file offered) and the chat service's events.
class ChatDomain : public ServerDomain
{
public:
    using ServerDomain::ServerDomain;

    void registerWith(RequestTable &requests, EventRoutes &events) override;
    // Sends the owner the configuration form of the room (roomConfigurationPushed).
    void pushRoomConfigurationForm(const QString &jid);

private:
    Reply handleSendMessage(const QJsonObject &args);
    Reply handleFetchChatHistory(const QJsonObject &args);
    Reply handleDeleteChatHistory(const QJsonObject &args);
    Reply handleImSync(const QJsonObject &args);
    // Conversations the user starts from nothing: "contacts" (directory ids)
    // make an ad-hoc group chat.
    Reply handleCreateGroupChat(const QJsonObject &args);
    // The account's group conversations (of its history and of this run),
    // newest first: "chat" (the address), "members" and "names" (the others).
    Reply handleFetchGroupChats(const QJsonObject &args);
    // The address of the group of these users (directory ids) and the user.
    QString groupChatAddress(const QStringList &ids, const QString &own) const;

    // Requests on a communication session, by the session id the client gave it.
    Reply handleAcceptChat(const QJsonObject &args);
    Reply handleIgnoreChat(const QJsonObject &args);
    Reply handleCloseConference(const QJsonObject &args);
    Reply handleCloseSession(const QJsonObject &args);
    Reply handleAddParticipants(const QJsonObject &args);
    Reply handleTransferFile(const QJsonObject &args);
    // Refuses a request on a session that is closed or not named.
    Reply checkOpenSession(const QJsonObject &args) const;
    ServerState::SessionState sessionState(const QString &sessionId) const;
    Reply changeSession(const QJsonObject &args, ServerState::SessionState state);

    // Chat rooms: only a room's owner may read or change its form, remove its
    // members or destroy it; anybody may try to join it.
    Reply handleFetchRooms(const QJsonObject &args);
    Reply handleRequestRoomConfiguration(const QJsonObject &args);
    Reply handleConfigureRoom(const QJsonObject &args);
    Reply handleCreateRoom(const QJsonObject &args);
    Reply handleLeaveRoom(const QJsonObject &args);
    Reply handleRequestRoomMembers(const QJsonObject &args);
    Reply handleRemoveRoomMembers(const QJsonObject &args);
    Reply handleDestroyRoom(const QJsonObject &args);
    Reply handleJoinRoom(const QJsonObject &args);
    Room *findRoom(const QString &jid);
    Reply ownedRoom(const QJsonObject &args, Room **room);

    void carryOutChatMessage(const WorldEvent &event);
    void carryOutChatNotice(const WorldEvent &event);
};

} // namespace Sim
} // namespace Kelvo
