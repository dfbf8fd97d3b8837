#pragma once

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QVariant>

class QAction;
class QMenu;

namespace Kelvo {
namespace Actions {
class Provider;
}
namespace Contacts {
class IContact;
}
namespace Controllers {
class CommunicationSession;
}
namespace Data {
class CommsSessionParticipant;
}
namespace Sessions {
class SessionManagerBase;
}
} // namespace Kelvo

namespace Utils {

class ClientServices;
class MyRoomHelper;

namespace Actions {

// The popup menus of a session's participants and of the user's own entry,
// and what their rows (and the menu bar's participant rows) do: dismiss,
// mute, promote and demote participants, private chats, profiles, and the
// room-wide conference lock, join approval, pending join requests, mute all,
// dismiss all, the attendee list and the share permission. The slots read
// the participants they act on, the room and the share from the row that
// sent them; the room's server does the moderation.
class ParticipantMenuActions : public QObject
{
    Q_OBJECT

public:
    // sessionManager and provider may be null (no private chats, profiles,
    // join approval or attendee list then); services too (no room approval
    // or configuration rows then).
    ParticipantMenuActions(Kelvo::Controllers::CommunicationSession *session, QObject *parent,
                           Kelvo::Sessions::SessionManagerBase *sessionManager = nullptr,
                           Kelvo::Actions::Provider *provider = nullptr,
                           ClientServices *services = nullptr);

    ClientServices *services() const;

    // The popup of the chosen participants; the caller owns it. Null without a session.
    QMenu *createParticipantMenu(Kelvo::Controllers::CommunicationSession *session,
                                 const QList<Kelvo::Data::CommsSessionParticipant *> &participants);
    // Fills menu with the own entry's rows; pendingGuests: guests wait to be let in.
    void addOwnParticipantMenuActions(QMenu *menu,
                                      Kelvo::Controllers::CommunicationSession *session,
                                      bool pendingGuests);

    // Writes the participants' ids as a string list into the object's
    // property "participantids".
    static void
    setParticipantIds(QObject *object,
                      const QList<Kelvo::Data::CommsSessionParticipant *> &participants);

signals:
    void showParticipantProfile(Kelvo::Contacts::IContact *contact, int mode);
    void acceptAllPendingParticipants();
    void dismissAllPendingParticipants();
    // The user's own microphone is to be muted or unmuted.
    void toggleMuteSelf();

public slots:
    // Dismisses every participant but the user from the room and its share.
    void dismissAllTriggered(const QString &roomJid, QObject *webcollab);
    void participantProfileTriggered();
    // Puts the names of the room's recent attendees on the clipboard.
    void copyAttendeesTriggered();
    void lockConferenceTriggered();
    void unlockConferenceTriggered();
    void muteAllTriggered();
    void unmuteAllTriggered();
    void muteTriggered();
    // The sender's participants (or, "dismissAll", everybody but the user)
    // are dismissed from its "roomJid"; when the sender names a share
    // ("webcollab") that is gone meanwhile, nothing is done.
    void dismissTriggered();
    void promoteTriggered();
    void demoteTriggered();
    // Mutes the sender's single participant, or unmutes a muted one.
    void onParticipantMuteToggled();
    // Ask first; "Confirm" emits acceptAllPendingParticipants or dismissAllPendingParticipants.
    void acceptAllPendingParticipantsTriggered();
    void dismissAllPendingParticipantsTriggered();
    // The participant list's mute button: participant is a CommsSessionParticipant.
    void toggleParticipantMute(const QVariant &participant);

protected slots:
    void unmuteTriggered();
    void privateGroupChatTriggered();
    void copyMyRoomInfoTriggered();

private:
    using Participant = Kelvo::Data::CommsSessionParticipant;
    // What the rows carry for the slots.
    static constexpr const char *KParticipantIds = "participantids";
    static constexpr const char *KRoomJid = "roomJid";
    static constexpr const char *KDismissAll = "dismissAll";
    static constexpr const char *KWebcollab = "webcollab";
    static constexpr const char *KContactCardMode = "contactCardMode";
    using Session = Kelvo::Controllers::CommunicationSession;

    QAction *addRow(QMenu *menu, const QString &text, void (ParticipantMenuActions::*slot)());
    void addActionById(int id, QMenu *menu, const QString &text, bool separator);
    void addDismissAction(Session *session, QMenu *menu, bool dismissAll);
    void addMuteActions(QMenu *menu, const QList<Participant *> &participants, bool all,
                        bool myRoom);
    void addCallSpecificActions(QMenu *menu, Participant *participant);
    void addModeratorAction(Session *session, QMenu *menu, Participant *participant,
                            int ownAffiliation);
    void addPrivateChatAction(QMenu *menu, Kelvo::Contacts::IContact *contact, bool myRoom);
    void addProfileActions(QMenu *menu, Kelvo::Contacts::IContact *contact);
    void addModeratedRoomLockActions(QMenu *menu);
    void addPendingGuestParticipantActions(Session *session, QMenu *menu);
    void addConfigureMyRoom(QMenu *menu);
    void addSharePermission(Session *session, QMenu *menu);
    void confirmPending(const QString &title, const QString &text,
                        void (ParticipantMenuActions::*signal)());

    QList<Participant *> getSenderParticipants() const;
    QList<Participant *> othersThanSelf() const;
    void muteParticipants(const QList<Participant *> &participants, bool mute);
    void dismissParticipants(const QList<Participant *> &participants, const QString &roomJid);
    void handlePromoteAndDemote(bool promote);
    void moderateRoom(const QString &op);

    int ownAffiliation(const Session *session) const;
    bool configured(int item) const;
    static bool isUCaaSGroupCall(const Session *session);
    static bool hasParticipantInCall(const QList<Participant *> &participants);
    static QString roomJidOf(const Session *session);

    QPointer<Session> m_Session;
    QPointer<Kelvo::Sessions::SessionManagerBase> m_SessionManager;
    QPointer<Kelvo::Actions::Provider> m_ActionsProvider;
    QPointer<ClientServices> m_Services;
    QPointer<MyRoomHelper> m_MyRoomHelper;
};

} // namespace Actions
} // namespace Utils
