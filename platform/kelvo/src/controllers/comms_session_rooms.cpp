// Chat rooms as communication sessions: joining a room opens its group
// session at once; the room's chat reports a refusal. Once the server let
// the user in, the room's other members become participants and the
// session's conversation is shown.
#include "kelvo/contacts/contacts.h"
#include "kelvo/contacts/i_contact.h"
#include "kelvo/controllers/chat_types.h"
#include "kelvo/controllers/comms_session_controller.h"
#include "kelvo/controllers/communication_session.h"
#include "kelvo/controllers/group_participant_events.h"
#include "kelvo/controllers/xmpp_chat.h"
#include "kelvo/controllers/xmpp_chat_controller.h"
#include "kelvo/data/comms_session_participant.h"
#include "kelvo/models/chat_rooms_filter.h"
#include "kelvo/models/comms_session_participants.h"
#include "kelvo/sessions/session_manager_base.h"

#include <quor/apache_logger.h>

namespace Kelvo {
namespace Controllers {

// Only the first contact of the list counts, and isRoom is ignored as soon as the list has an
// entry: three contacts lead to one chat, with the first. A null first entry does nothing. An
// empty list creates a room, provided isRoom is set and the room service exists.
void CommsSessionController::createChat(const QList<Contacts::IContact *> &contacts, bool isRoom)
{
    if (!contacts.isEmpty()) {
        if (contacts.first())
            createChat(contacts.first()->jid());
        return;
    }
    XmppChatController *rooms = m_Session->xmppChatController();
    if (!isRoom || !rooms) {
        LOG_WARNING << "No chat created: no contact, or no chat-room service";
        return;
    }
    rooms->createRoom();
}

void CommsSessionController::createGroupChat(const QString &roomJid, int type)
{
    XmppChatController *rooms = m_Session->xmppChatController();
    if (roomJid.isEmpty() || type != ChatType::GroupChat || !rooms) {
        LOG_WARNING << "No group chat for \"" << roomJid << "\" (type " << type
                    << "): no room or no chat-room service";
        return;
    }
    // A room that already has a session is shown again, not joined a second time.
    if (CommunicationSession *existing = m_GroupEvents->roomSession(roomJid)) {
        emit showUiForSession(existing, false);
        return;
    }
    CommunicationSession *session
        = addSession(roomJid, rooms->getChatRoomsFilter()->nameOf(roomJid), false);
    session->setGroup(true);
    ChatInterface::Info info;
    info.chatId = roomJid;
    info.groupChat = true;
    info.chatType = ChatType::GroupChat;
    // The send function holds a bare pointer to the session. setChat() below makes the chat a
    // child of that session, so the chat does not outlive it.
    auto *chat = new XmppChat(
        info, roomJid, [session](const QString &text) { return session->sendChatMessage(text); });
    followRoomName(chat, rooms->getChatRoomsFilter());
    session->setChat(chat);
    session->startChat();
    connect(chat, &XmppChat::closeRequested, session, &CommunicationSession::close);
    // Connected before joinRoom(), so that the answer cannot be missed. The signal is shared by
    // the rooms of the controller, hence the comparison with this session's chat. With the session
    // as context, the connection ends when the session is destroyed.
    connect(rooms, &XmppChatController::roomJoined, session,
            [this, session, chat](XmppChat *joined, const QString &name, const QJsonArray &others) {
                if (joined != chat)
                    return;
                if (!name.isEmpty())
                    chat->setSubject(name);
                // The members are added first, so the conversation opens with its participants in
                // place.
                m_GroupEvents->addRoomParticipants(session, others);
                // Entered: the room's conversation shows.
                emit showUiForSession(session, true);
            });
    // The session is announced before the join is requested, so it is already known when the
    // outcome arrives.
    announce(session);
    rooms->joinRoom(chat);
}

// The room's chat goes by the room's listed name, also after a rename.
void CommsSessionController::followRoomName(XmppChat *chat, Models::ChatRoomsFilter *rooms)
{
    // A name equal to the chat id means there is no better name to show, and the present subject
    // is kept.
    const auto update = [chat, rooms] {
        const QString name = rooms->nameOf(chat->getChatId());
        if (name != chat->getChatId())
            chat->setSubject(name);
    };
    update();
    // The model is the sender and the chat the context, so the update no longer runs once either
    // of the two captured objects is gone.
    connect(rooms, &QAbstractItemModel::modelReset, chat, update);
    connect(rooms, &QAbstractItemModel::dataChanged, chat, update);
}

// Delivers a room message to the session of its room. A message does not open a session: without
// one it is logged and dropped.
void CommsSessionController::onRoomMessage(const QString &roomJid, const QString &fromJid,
                                           const QString &fromName, const QString &messageId,
                                           const QString &text, const QDateTime &time)
{
    CommunicationSession *session = m_GroupEvents->roomSession(roomJid);
    if (!session) {
        LOG_INFO << "Message of " << fromName << " in room " << roomJid
                 << " dropped: the user is not in the room";
        return;
    }
    session->receiveChatMessage(messageId, fromJid, text, time);
}

} // namespace Controllers
} // namespace Kelvo
