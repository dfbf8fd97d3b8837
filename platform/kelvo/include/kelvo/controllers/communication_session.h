#pragma once

#include "kelvo/actions/source.h"
#include "kelvo/kelvo_export.h"

#include <QtCore/QDateTime>
#include <QtCore/QJsonObject>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtCore/QStringList>

namespace Kelvo {
namespace Configuration {
class Config;
}
namespace Contacts {
class IContact;
}
namespace MediaEngine {
class CallBasePtr;
}
namespace Models {
class ChatModel;
class CommsSessionParticipants;
class Smileys;
} // namespace Models
namespace Webcollab {
class WebcollabExternal;
class WebcollabNew;
} // namespace Webcollab

namespace Controllers {

class CallRecording;
class CallTransfer;
class ChatInterface;
class ConferenceMerge;
class ExternalShareInvitation;
class RoomModeration;
class SessionCallActions;
class SessionConversation;
class SessionFileSender;
class SessionShareControl;
class ShareHandler;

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
    // The id by which the session controller names the session.
    Q_PROPERTY(QString sessionId READ getSessionId CONSTANT)
    // The id a drag of the session carries: the id of its peer among the
    // user's contacts for a one-to-one session (the session controller finds
    // the session by it too), else the session id.
    Q_PROPERTY(QString dragId READ getDragId NOTIFY contactChanged)
    Q_PROPERTY(bool isOwnMyRoom READ isOwnMyRoomSession CONSTANT)
    Q_PROPERTY(bool isLiveMeeting READ isLiveMeetingSession CONSTANT)
    Q_PROPERTY(bool isSessionOwner READ isSessionOwner CONSTANT)
    Q_PROPERTY(bool incoming READ isIncoming CONSTANT)
    Q_PROPERTY(Kelvo::Controllers::ChatInterface *chat READ getChat NOTIFY chatChanged)
    Q_PROPERTY(Kelvo::Models::CommsSessionParticipants *participants READ getParticipants CONSTANT)
    Q_PROPERTY(Kelvo::Controllers::ShareHandler *shareHandler READ getShareHandler NOTIFY
                   shareHandlerChanged)
    Q_PROPERTY(QObject *externalWebcollab READ getExternalWebCollab NOTIFY externalWebcollabChanged)
    Q_PROPERTY(bool isCrossLaunchSession READ isCrossLaunchSession CONSTANT)
    Q_PROPERTY(bool ownContactSession READ isOwnContactSession CONSTANT)
    Q_PROPERTY(bool xmppConnected READ isXmppConnected NOTIFY xmppConnectedChanged)
    Q_PROPERTY(
        bool meetMeConferenceStarted READ isMeetMeConferenceStarted NOTIFY conferenceStateChanged)
    Q_PROPERTY(
        bool meetMeConferenceLocked READ isMeetMeConferenceLocked NOTIFY conferenceStateChanged)
    Q_PROPERTY(bool liveMeetingConferenceStarted READ isLiveMeetingConferenceStarted NOTIFY
                   conferenceStateChanged)
    Q_PROPERTY(QString jid READ jid WRITE setJid NOTIFY jidChanged)
    Q_PROPERTY(bool allowedToInvite READ isAllowedToInvite NOTIFY allowedToInviteChanged)
    Q_PROPERTY(
        bool addingToConference READ isBeingAddedToConference NOTIFY addingToConferenceChanged)
    // The provider of the session's own actions that its user interface made;
    // the toasts of its call read the answers from it.
    Q_PROPERTY(QObject *actionsProvider READ getActionsProvider NOTIFY actionsProviderChanged)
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
        // A meeting held on an external meeting platform.
        bool crossLaunch = false;
        // The user's session with the own contact.
        bool ownContact = false;
    };

    // The contact is not owned and may be null (a group without a single peer).
    CommunicationSession(const Info &info, Contacts::IContact *contact, QObject *parent = nullptr);

    // As a source of actions (type 7) a session offers none of its own here.
    QList<Actions::ActionData> getActions() const override;
    int getSourceType() const override;

    QString getSessionId() const { return m_Info.sessionId; }
    QString getDragId() const;
    // The id of the peer among the user's contacts when this is a one-to-one
    // session with one of them; -1 otherwise.
    int peerContactId() const;
    QString getAddress() const { return m_Info.address; }
    SessionSubStates getState() const { return m_State; }
    bool isIncoming() const { return m_Info.incoming; }
    bool isMyRoomSession() const { return m_Info.myRoom; }
    bool isOwnMyRoomSession() const { return m_Info.ownMyRoom; }
    bool isLiveMeetingSession() const { return m_Info.liveMeeting; }
    bool isSessionOwner() const { return m_Info.owner; }
    bool isCrossLaunchSession() const { return m_Info.crossLaunch; }
    bool isOwnContactSession() const { return m_Info.ownContact; }
    bool isGroup() const { return m_State.testFlag(Group); }
    void setGroup(bool group);
    // A session with an audio call and nothing else (no chat, share, group or video).
    bool isOnlyAudioCall() const;
    // The peer's chat address; empty for a group or a number outside the directory.
    QString jid() const { return m_Jid; }
    void setJid(const QString &jid);
    // Marks the chat part as wanted without adding it: the conversation opens
    // once a message arrives or the user writes.
    void setChatActive(bool active);
    // The signed-in session's server configuration; null when the session has none.
    const Configuration::Config *getConfig() const;
    void setConfig(const Configuration::Config *config);
    // The smileys of the session's conversation (set before it is made).
    void setSmileys(Models::Smileys *smileys);
    QObject *getActionsProvider() const { return m_ActionsProvider; }
    void setActionsProvider(QObject *provider);
    // An attended transfer in preparation holds a first call: this session's
    // call is the second call made to talk first, linked to the call to hand over.
    bool getHasAssociatedFirstCall() const;

    Contacts::IContact *getContact() const;
    void setContact(Contacts::IContact *contact);

    // Owned; replacing or clearing it deletes the previous call later.
    MediaEngine::CallBasePtr *getCall() const;
    void setCall(MediaEngine::CallBasePtr *call);
    bool callActive() const;
    // The share part is there.
    bool webCollabActive() const { return m_State.testFlag(Webcollab); }
    // The peer's address as dialled or offered (a chat address or a number).
    QString uri() const { return m_Info.address; }
    // The kind of the session: its state bits as a number.
    int getType() const { return static_cast<int>(m_State); }
    // The account's call recording mode (world field callRecordingMode): 0
    // none, 3 and 4 one start or pause button, 5 start and stop.
    int getCallRecordMode() const;
    // More participants may join the session's call: it is established and
    // the user is not a guest of someone else's room.
    bool isAllowedToInvite() const;
    // The user may transfer the call of this session: an established call
    // that the client itself controls.
    bool canTransferBySelf() const;
    // The call of this session may be transferred to the call of other.
    bool canTransferWith(const CommunicationSession *other) const;
    // How the call of other may join this session's conference: 0 not at
    // all, 1 as a participant. options: the own contact's text.
    int getConferencingOptions(const CommunicationSession *other, const QString &options) const;
    // Adding a person to the session's call (ConferenceMerge).
    // The session takes part in a merge into a conference that is under way:
    // it is the call placed to add someone, or the call that person is to join.
    bool isBeingAddedToConference() const;
    // The other session of that merge; null without one.
    Q_INVOKABLE Kelvo::Controllers::CommunicationSession *getConferenceAssociatedSession() const;
    // Links session (null: none) for a merge; added: this session's call is
    // the one placed to join session's call.
    void setConferenceAssociatedSession(Kelvo::Controllers::CommunicationSession *session,
                                        bool added);
    // Merges session, the call placed to add its person, into the call it
    // was placed for; the server joins its peer and ends it for the user.
    // Logged and nothing sent when session is being added to no conference.
    Q_INVOKABLE void addToConference(Kelvo::Controllers::CommunicationSession *session);
    // Actions disabled by the local API; this library has no local API.
    Q_INVOKABLE bool hasApiDisabledAction(int action) const;
    // Sessions of this library never expire.
    bool expired() const { return false; }

    // Transfer and park of the session's call (CallTransfer).
    // Hands the call to number; while this session is linked as the one to
    // transfer, to the linked session's call ("with").
    Q_INVOKABLE void transferCall(const QString &number);
    // Parks the call on extension (empty: the user's own).
    Q_INVOKABLE void parkCall(const QString &extension);
    // The number a second call to talk first goes to.
    Q_INVOKABLE void setAttendedCallNumber(const QString &number);
    QString attendedCallNumber() const;
    // Calls the attended number to talk first before the transfer; audio
    // false asks for video.
    Q_INVOKABLE void createSecondCall(bool audio);
    // A second call made to talk first is linked to this session's call.
    Q_INVOKABLE bool hasAssociatedSecondCall() const;
    Q_INVOKABLE Kelvo::Controllers::CommunicationSession *getCallTransferAssociatedSession() const;
    // Completes an attended transfer from the second call: the first call's
    // peer is handed to this session's call and both calls end for the user.
    // Logged and nothing sent without a first call.
    Q_INVOKABLE void transferCallToThis();
    // Links session (null: none) for a transfer; transferee: this session's
    // call is the one handed over to session's call.
    Q_INVOKABLE void
    setCallTransferAssociatedSession(Kelvo::Controllers::CommunicationSession *session,
                                     bool transferee);
    // The caller's API switched off the call's control panel.
    Q_INVOKABLE bool hasApiDisabledControlPanel() const { return m_ControlPanelDisabled; }
    void setApiDisabledControlPanel(bool disabled) { m_ControlPanelDisabled = disabled; }

    Webcollab::WebcollabNew *getWebCollab() const;
    // The chat address of the person a share names as its sharer (a share
    // names the sharer's device: its address with a resource).
    QString lookupSharerJid(const QString &sharerJid) const;
    // Owned, like the call.
    void setWebCollab(Webcollab::WebcollabNew *webcollab);

    // The chat part is there, or the user asked for the conversation.
    bool chatActive() const { return m_ChatActive || m_State.testFlag(Chat); }
    // The session's chat room; owned. Null for a session without one.
    ChatInterface *getChat() const;
    ChatInterface *getChatInterface() const { return getChat(); }
    void setChat(ChatInterface *chat);
    // The user asked for the conversation with the peer: the chat and its
    // conversation are made, and the peer takes part.
    void startChat();
    // Set by the library: the peer (address) starts or stops typing.
    void receiveTyping(const QString &address, bool active);
    // The people who took part in the session's room, the user aside.
    QStringList getAttendeeNames(const QString &unknownName) const;
    // The participants, the user's own among them; owned.
    Models::CommsSessionParticipants *getParticipants() const { return m_Participants; }
    // Starts and stops the user's share; owned, null without a share service.
    ShareHandler *getShareHandler() const;
    void setShareHandler(ShareHandler *handler);
    // The share of another meeting platform the user was invited to; owned,
    // null before an invitation.
    QObject *getExternalWebCollab() const;
    // Set by the library: peer invites the user to a share viewed at url.
    void receiveExternalShareInvitation(const QString &peer, const QString &url);
    // Joins the share of the last invitation; joined follows once the server agreed.
    void acceptExternalWebcollabInvitation();
    // Whether the chat connection of the signed-in session is up.
    bool isXmppConnected() const { return m_XmppConnected; }
    void setXmppConnected(bool connected);
    // The audio conference of the session's room, as the server reports it.
    bool isMeetMeConferenceStarted() const { return m_MeetMeStarted; }
    bool isMeetMeConferenceLocked() const { return m_MeetMeLocked; }
    void setMeetMeConference(bool started, bool locked);
    bool isLiveMeetingConferenceStarted() const { return m_LiveMeetingStarted; }
    void setLiveMeetingConferenceStarted(bool started);
    // Asks the server to act on participants (their chat addresses) of the
    // room (empty: the session's own room chat): "op" kick, promote, demote,
    // mute, unmute, or on the whole room: lock, unlock, muteAll, unmuteAll,
    // dismissAll, acceptPending, declinePending. The participants change
    // with the server's events; refusals are logged.
    void moderateParticipants(const QString &op, const QStringList &participantJids,
                              const QString &roomJid = QString());
    // Lets the waiting guest of that chat address into the room, or turns it
    // away; the participant changes once the server agreed.
    Q_INVOKABLE void handleNewGuestRequestAccepted(const QString &jid);
    Q_INVOKABLE void handleNewGuestRequestRejected(const QString &jid);
    // Somebody waits in the lobby of the user's open room: the user is asked
    // (showGuestNotification) and the answer goes to the lobby ("admitGuest").
    void guestWaiting(Kelvo::Contacts::IContact *contact, bool isGuest);
    // Lets every waiting guest of the room in, or turns all of them away.
    Q_INVOKABLE void handleAllPendingRequestsAccepted();
    Q_INVOKABLE void handleAllPendingRequestsRejected();
    // Asks the server to bring these contacts (ids, comma separated or a list)
    // into the session; a refusal is logged and nothing changes.
    Q_INVOKABLE void addParticipants(const QStringList &contactIds);
    // As above; with an address (a number or chat address) while the
    // session's call is in progress, the person is called first, to be
    // merged into the call once connected (addToConference).
    Q_INVOKABLE void addParticipants(const QString &contactIds, const QString &address);
    // Sends the local file at path to the other side: the server is told its
    // name and size (never the path). False (logged) for anything but an
    // existing regular file.
    Q_INVOKABLE bool transferFile(const QString &path);
    // Asks the server to join (accept) or leave (ignore) the offered chat.
    void acceptChat();
    void ignoreChat();
    // The conversation with the peer; made with the chat part.
    Models::ChatModel *getChatModel() const;
    // Sends a message to the peer: it joins the conversation once the server
    // took it, else chatMessageFailed follows. False without a peer or text.
    bool sendChatMessage(const QString &text);
    // Set by the library: a message from the peer arrived; the chat part starts with it.
    void receiveChatMessage(const QString &messageId, const QString &senderJid, const QString &text,
                            const QDateTime &time);

public slots:
    // Ends every part of the session.
    void close();
    // Starts a share of the session: joins a web collaboration (made when the
    // session has none) and shares in it.
    void startWebCollab();
    // Ends the live meeting for everyone; the session's owner only.
    void closeConference();
    // The recording of the call starts, pauses or resumes (as its state
    // says), or stops; the server must agree, refusals are logged.
    void callRecordClicked();
    void callRecordStopClicked();
    // Leaves the conversation and keeps the rest of the session.
    void closeChat();
    // Leaves the session's share and keeps the rest of the session.
    void closeWebcollab();
    // The user asks for access to the moderated room (approved) or gives up;
    // state: the admission the user is in.
    void changeRoomApprovalState(int state, bool approved);

signals:
    void sessionStateChanged(Kelvo::Controllers::CommunicationSession *session, uint oldState,
                             uint newState, bool incoming, bool transferred);
    void stateChanged();
    void callChanged();
    void callStateChanged(Kelvo::MediaEngine::CallBasePtr *call);
    // Transferring the session's call failed with the SIP code.
    void transferFailed(Kelvo::MediaEngine::CallBasePtr *call, int code);
    // The peer of the session's call asks to add video to it.
    void addVideoRequest(Kelvo::MediaEngine::CallBasePtr *call);
    // The network plays its own ring-back or announcement for the call.
    void earlymediaReceived();
    // The server handed the session's call over; the call ends with its event.
    void transferDone(Kelvo::MediaEngine::CallBasePtr *call);
    void callTransferAssociatedSessionChanged();
    // The other side of the session's outgoing call is alerted.
    void ringing(Kelvo::MediaEngine::CallBasePtr *call);
    void videoStateChanged(Kelvo::MediaEngine::CallBasePtr *call);
    void callTypeChanged();
    void callRecordingStateChanged();
    void contactChanged();
    void webcollabChanged();
    void externalWebcollabChanged();
    void chatActiveChanged();
    void chatChanged();
    void shareHandlerChanged();
    void xmppConnectedChanged();
    void conferenceStateChanged();
    void chatMessageFailed(QString text, int code, QString serverText);
    // The session is over: closed by the user or ended by the peer.
    void closed();
    // Emitted after closed, right before the library deletes the session.
    void aboutToBeDestroyed();
    // The session's call was connected for the first time.
    void opened();
    void jidChanged();
    void actionsProviderChanged();
    void allowedToInviteChanged();
    // Declared for the user interface; this library raises them with the
    // parts that bring them (dismissals, attended transfers, share selection,
    // guests, contact cards, video downgrade).
    void dismissed(int whereState, const QString &dismisserName);
    // The admission to the session's moderated room changed (a RoomApprovalState::State).
    void roomApprovalStateChange(const QString &roomJid, int state);
    void hasAssociatedFirstCallChanged();
    // The session began or stopped taking part in a merge into a conference.
    void addingToConferenceChanged();
    void participantUpdated();
    void openBriskShareSelector();
    void activated();
    void contactCardModeChanged(int mode);
    void showParticipantContactCard(QObject *contact, int mode);
    void showContactUrl();
    void videoCallDowngraded();
    void showGuestNotification(Kelvo::Controllers::CommunicationSession *session,
                               Kelvo::Contacts::IContact *contact, bool isGuest);
    // The session's window is to come to the foreground from the background.
    void backgroundActiveChanged();
    // A share of the session became active while its window may be in the background.
    void handleShareActivation();
    void hideGuestNotification(Kelvo::Controllers::CommunicationSession *session,
                               Kelvo::Contacts::IContact *contact);

private:
    uint getStateValue() const { return static_cast<uint>(m_State); }
    void setPart(SessionSubState part, bool on);
    void connectCall();
    void onCallClosed();
    void onCallStateChanged();
    void noteCallOpened();
    void finish();
    // A merge reads the other side's merge.
    friend class ConferenceMerge;

    const Info m_Info;
    SessionSubStates m_State = None;
    QPointer<Contacts::IContact> m_Contact;
    QPointer<MediaEngine::CallBasePtr> m_Call;
    QPointer<Webcollab::WebcollabNew> m_Webcollab;
    QPointer<ChatInterface> m_Chat;
    Models::CommsSessionParticipants *m_Participants;
    QPointer<ShareHandler> m_ShareHandler;
    QPointer<QObject> m_ActionsProvider;
    bool m_XmppConnected = false;
    bool m_MeetMeStarted = false;
    bool m_MeetMeLocked = false;
    bool m_LiveMeetingStarted = false;
    bool m_Finished = false;
    bool m_Opened = false;
    bool m_ChatActive = false;
    QString m_Jid;
    const Configuration::Config *m_Config = nullptr;
    CallTransfer *m_Transfer;
    ConferenceMerge *m_Conference;
    CallRecording *m_Recording;
    RoomModeration *m_Moderation;
    SessionFileSender *m_FileSender;
    SessionConversation *m_Conversation;
    ExternalShareInvitation *m_ExternalShare;
    SessionCallActions *m_CallActions;
    SessionShareControl *m_ShareControl;
    bool m_ControlPanelDisabled = false;
};

} // namespace Controllers
} // namespace Kelvo

Q_DECLARE_OPERATORS_FOR_FLAGS(Kelvo::Controllers::CommunicationSession::SessionSubStates)
