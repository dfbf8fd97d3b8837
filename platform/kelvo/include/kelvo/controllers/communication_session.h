#pragma once

#include "kelvo/actions/source.h"
#include "kelvo/kelvo_export.h"

#include <QtCore/QDateTime>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>

#include <functional>

namespace Kelvo {
namespace Contacts {
class IContact;
}
namespace MediaEngine {
class CallBasePtr;
}
namespace Models {
class ChatModel;
}
namespace Webcollab {
class WebcollabNew;
}

namespace Controllers {

// One communication with a contact or a group: its chat, call and share parts.
// The session's state is the set of parts it has; every change of it is
// reported with the old and the new set.
class KELVO_EXPORT CommunicationSession : public Actions::Source
{
    Q_OBJECT
    Q_PROPERTY(uint state READ getStateValue NOTIFY stateChanged)
    Q_PROPERTY(Kelvo::MediaEngine::CallBasePtr *call READ getCall NOTIFY callChanged)
    Q_PROPERTY(Kelvo::Contacts::IContact *contact READ getContact NOTIFY contactChanged)
    Q_PROPERTY(Kelvo::Webcollab::WebcollabNew *webcollab READ getWebCollab NOTIFY webcollabChanged)
    Q_PROPERTY(bool chatActive READ chatActive NOTIFY chatActiveChanged)
    Q_PROPERTY(bool callActive READ callActive NOTIFY callChanged)
    Q_PROPERTY(bool isGroup READ isGroup NOTIFY stateChanged)
    Q_PROPERTY(bool isMyRoom READ isMyRoomSession CONSTANT)
    Q_PROPERTY(bool isOwnMyRoom READ isOwnMyRoomSession CONSTANT)
    Q_PROPERTY(bool isLiveMeeting READ isLiveMeetingSession CONSTANT)
    Q_PROPERTY(bool isSessionOwner READ isSessionOwner CONSTANT)
    Q_PROPERTY(bool incoming READ isIncoming CONSTANT)
public:
    enum SessionSubState { None = 0, Chat = 1, Call = 2, Webcollab = 4, Group = 8 };
    Q_DECLARE_FLAGS(SessionSubStates, SessionSubState)
    Q_FLAG(SessionSubStates)

    struct Info
    {
        QString sessionId;
        // The peer's chat address or number.
        QString address;
        bool incoming = false;
        bool myRoom = false;
        bool ownMyRoom = false;
        bool liveMeeting = false;
        bool owner = true;
    };

    // The contact is not owned and may be null (a group without a single peer).
    CommunicationSession(const Info &info, Contacts::IContact *contact, QObject *parent = nullptr);

    // As a source of actions (type 7) a session offers none of its own here.
    QList<Actions::ActionData> getActions() const override;
    int getSourceType() const override;

    QString getSessionId() const { return m_Info.sessionId; }
    QString getAddress() const { return m_Info.address; }
    SessionSubStates getState() const { return m_State; }
    bool isIncoming() const { return m_Info.incoming; }
    bool isMyRoomSession() const { return m_Info.myRoom; }
    bool isOwnMyRoomSession() const { return m_Info.ownMyRoom; }
    bool isLiveMeetingSession() const { return m_Info.liveMeeting; }
    bool isSessionOwner() const { return m_Info.owner; }
    bool isGroup() const { return m_State.testFlag(Group); }
    void setGroup(bool group);

    Contacts::IContact *getContact() const;
    void setContact(Contacts::IContact *contact);

    // Owned; replacing or clearing it deletes the previous call later.
    MediaEngine::CallBasePtr *getCall() const;
    void setCall(MediaEngine::CallBasePtr *call);
    bool callActive() const;

    Webcollab::WebcollabNew *getWebCollab() const;
    // Owned, like the call.
    void setWebCollab(Webcollab::WebcollabNew *webcollab);

    bool chatActive() const { return m_State.testFlag(Chat); }
    // Asks the server to join (accept) or leave (ignore) the offered chat.
    void acceptChat();
    void ignoreChat();
    // The conversation with the peer; made with the chat part.
    Models::ChatModel *getChatModel() const { return m_ChatModel; }
    // Sends a message to the peer: it joins the conversation once the server
    // took it, else chatMessageFailed follows. False without a peer or text.
    bool sendChatMessage(const QString &text);
    // Set by the library: a message from the peer arrived; the chat part starts with it.
    void receiveChatMessage(const QString &messageId, const QString &senderJid, const QString &text,
                            const QDateTime &time);

public slots:
    // Ends every part of the session.
    void close();

signals:
    void sessionStateChanged(Kelvo::Controllers::CommunicationSession *session, uint oldState,
                             uint newState, bool incoming, bool transferred);
    void stateChanged();
    void callChanged();
    void callStateChanged(Kelvo::MediaEngine::CallBasePtr *call);
    void videoStateChanged(Kelvo::MediaEngine::CallBasePtr *call);
    void callTypeChanged();
    void callRecordingStateChanged();
    void contactChanged();
    void webcollabChanged();
    void chatActiveChanged();
    void chatMessageFailed(QString text, int code, QString serverText);
    // The session is over: closed by the user or ended by the peer.
    void closed();

private:
    uint getStateValue() const { return static_cast<uint>(m_State); }
    void setPart(SessionSubState part, bool on);
    void connectCall();
    void onCallClosed();
    void ensureChatModel();
    void finish();
    void request(const QString &name, std::function<void(bool ok)> onReply);

    const Info m_Info;
    SessionSubStates m_State = None;
    QPointer<Contacts::IContact> m_Contact;
    QPointer<MediaEngine::CallBasePtr> m_Call;
    QPointer<Webcollab::WebcollabNew> m_Webcollab;
    Models::ChatModel *m_ChatModel = nullptr;
    bool m_Finished = false;
};

} // namespace Controllers
} // namespace Kelvo

Q_DECLARE_OPERATORS_FOR_FLAGS(Kelvo::Controllers::CommunicationSession::SessionSubStates)
