#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>

#include <functional>

namespace Kelvo {
namespace Models {
class ChatModel;
class Smileys;
} // namespace Models
namespace Controllers {

class CommunicationSession;

// The conversation of a session with its peer: made with the chat part (an
// XMPP chat with the peer, who takes part in it from then on), messages sent
// through the server and received from it, the peer's typing.
class SessionConversation : public QObject
{
    Q_OBJECT
public:
    // session: the session of the conversation; it owns this. chatStarted:
    // the session's chat part is there (a message went or came).
    SessionConversation(CommunicationSession *session, std::function<void()> chatStarted);

    Models::ChatModel *model() const { return m_Model; }
    void setSmileys(Models::Smileys *smileys) { m_Smileys = smileys; }
    // Makes the conversation (and the chat) once.
    void ensureModel();
    bool send(const QString &text);
    void receive(const QString &messageId, const QString &senderJid, const QString &text,
                 const QDateTime &time);
    void receiveTyping(const QString &address, bool active);

private:
    CommunicationSession *const m_Session;
    const std::function<void()> m_ChatStarted;
    Models::ChatModel *m_Model = nullptr;
    QPointer<Models::Smileys> m_Smileys;
};

} // namespace Controllers
} // namespace Kelvo
