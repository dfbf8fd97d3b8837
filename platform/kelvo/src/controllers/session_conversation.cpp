/*
 * Keeps a session's message model and feeds it from both directions. Sending, receiving and typing
 * notices all go through ensureModel first, which makes the model once and, where needed, the chat
 * and the peer's participant. Incoming messages are appended on arrival, outgoing ones only when
 * the server has accepted them, and either then calls the chatStarted callback.
 */
#include "controllers/session_conversation.h"

#include "kelvo/contacts/i_contact.h"
#include "kelvo/controllers/chat_interface.h"
#include "kelvo/controllers/chat_types.h"
#include "kelvo/controllers/communication_session.h"
#include "kelvo/controllers/xmpp_chat.h"
#include "kelvo/data/comms_session_participant.h"
#include "kelvo/models/chat_model.h"
#include "kelvo/models/comms_session_participants.h"
#include "link/requests.h"
#include "link/server_link.h"

#include <quor/apache_logger.h>

namespace Kelvo {
namespace Controllers {

SessionConversation::SessionConversation(CommunicationSession *session,
                                         std::function<void()> chatStarted)
    : QObject(session)
    , m_Session(session)
    , m_ChatStarted(std::move(chatStarted))
{ }

void SessionConversation::ensureModel()
{
    // The model doubles as the mark that the setup was done, so callers may repeat this call
    // freely.
    if (m_Model)
        return;
    const QString address = m_Session->getAddress();
    m_Model = new Models::ChatModel(address, m_Smileys, m_Session);
    // A chat made for the session beforehand (a room's) takes the conversation.
    if (ChatInterface *chat = m_Session->getChat())
        chat->setChatModel(m_Model);
    // A chat that was there already is kept. Without an address no chat is made, so there can be a
    // model but no chat, and code after ensureModel must still test getChat().
    if (m_Session->getChat() || address.isEmpty())
        return;
    ChatInterface::Info info;
    info.chatId = address;
    // A group opened without a room is an ad-hoc group of chosen people.
    info.chatType = m_Session->isGroup() ? ChatType::AdHocGroupChat : ChatType::OneToOne;
    CommunicationSession *session = m_Session;
    // The chat is addressed by the session's jid, or by its address when the jid is empty. Its
    // text goes out through the session's sendChatMessage, not straight to the server.
    auto *chat
        = new XmppChat(info, session->jid().isEmpty() ? address : session->jid(),
                       [session](const QString &text) { return session->sendChatMessage(text); });
    chat->setChatModel(m_Model);
    session->setChat(chat);
    Contacts::IContact *contact = session->getContact();
    Models::CommsSessionParticipants *participants = session->getParticipants();
    // The check by id keeps a peer who already takes part from being added a second time.
    if (contact && !participants->getParticipant(contact->getId())) {
        auto *peer = new Data::CommsSessionParticipant(contact->getId(), contact, false);
        peer->setState(Data::CommsSessionParticipant::Chat);
        participants->addParticipant(peer);
    }
}

// True means the message was handed to the server link, not that it was accepted; a later refusal
// is reported by signals. Text of nothing but spaces is turned down, while other text is sent
// untrimmed.
bool SessionConversation::send(const QString &text)
{
    Link::ServerLink *server = Link::ServerLink::of(m_Session);
    const QString sessionId = m_Session->getSessionId();
    if (m_Session->getAddress().isEmpty() || text.trimmed().isEmpty() || !server) {
        LOG_WARNING << "Chat message of session " << sessionId
                    << " not sent: no peer, text or server";
        return false;
    }
    // The model has to exist before the request goes out, because the reply handler uses it
    // without a check.
    ensureModel();
    server->send(m_Session, Link::Requests::SendMessage{sessionId, m_Session->getAddress(), text},
                 [this, sessionId, text](const Link::Requests::SendMessage::Reply &reply) {
                     if (!reply.ok()) {
                         LOG_WARNING << "Chat message of session " << sessionId
                                     << " refused: " << reply.code() << " " << reply.errorText();
                         // The refused text goes along with the signal, since it was never put
                         // into the model. The chat is told as well, if it is an XmppChat.
                         emit m_Session->chatMessageFailed(text, reply.code(), reply.errorText());
                         if (auto *chat = qobject_cast<XmppChat *>(m_Session->getChat()))
                             emit chat->messageSendingFailed(text, reply.code(), reply.errorText());
                         return;
                     }
                     // The id, sender and time are those of the server's reply; only the text is
                     // the local one.
                     m_Model->appendMessage({reply.messageId(), reply.from(), text,
                                             QDateTime::fromString(reply.time(), Qt::ISODateWithMs),
                                             Data::Message::Data::Outgoing});
                     m_ChatStarted();
                 });
    return true;
}

void SessionConversation::receive(const QString &messageId, const QString &senderJid,
                                  const QString &text, const QDateTime &time)
{
    // Must be worked out before the message is appended, when the row count is no longer 0. A
    // model made earlier by a typing notice has no rows yet, so the next message still counts as
    // the first.
    const bool first = !m_Model || m_Model->rowCount() == 0;
    ensureModel();
    if (ChatInterface *chat = m_Session->getChat()) {
        // The opening message of a session started by the other side becomes the chat's reason.
        if (first && m_Session->isIncoming())
            chat->setReason(text);
        // A message that has arrived ends its sender's typing.
        chat->setTyping(senderJid, false);
    }
    m_Model->appendMessage({messageId, senderJid, text, time, Data::Message::Data::Incoming});
    m_ChatStarted();
}

void SessionConversation::receiveTyping(const QString &address, bool active)
{
    ensureModel();
    if (ChatInterface *chat = m_Session->getChat())
        chat->setTyping(address, active);
}

} // namespace Controllers
} // namespace Kelvo
