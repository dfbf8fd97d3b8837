/*
 * Tracks what one person is doing in a session and exposes it to bindings. Three independent
 * values carry this: a bit set for chat, call and share, a second bit set for the call's details,
 * and a single affiliation for the person's standing in the room. The boolean getters are computed
 * from these on every read, so they share the notify signal of the value behind them.
 */
#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>

namespace Kelvo {
namespace Contacts {
class IContact;
}

namespace Data {

// One participant of a communication session: in its chat, its call, its share.
class KELVO_EXPORT CommsSessionParticipant : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int id READ getId CONSTANT)
    Q_PROPERTY(Kelvo::Contacts::IContact *contact READ getContact NOTIFY contactChanged)
    Q_PROPERTY(int state READ getState NOTIFY stateChanged)
    Q_PROPERTY(bool inChat READ inChat NOTIFY stateChanged)
    Q_PROPERTY(bool inCall READ inCall NOTIFY stateChanged)
    Q_PROPERTY(Kelvo::Data::CommsSessionParticipant::ChatAffiliation chatAffiliation READ
                   getChatAffiliation NOTIFY chatAffiliationChanged)
    Q_PROPERTY(bool isPending READ isPending NOTIFY chatAffiliationChanged)
    Q_PROPERTY(bool isPendingOrGuestPending READ isPendingOrGuestPendingParticipant NOTIFY
                   chatAffiliationChanged)
    Q_PROPERTY(bool isOwner READ isOwner NOTIFY chatAffiliationChanged)
    Q_PROPERTY(bool isOwnParticipant READ isOwnParticipant CONSTANT)
    Q_PROPERTY(bool muted READ muted NOTIFY callStateChanged)
    Q_PROPERTY(bool activeTalker READ activeTalker NOTIFY activeTalkerChanged)
public:
    // Bits that combine: a state of 3 (Chat | Call) makes both inChat() and inCall() true.
    // Webcollab has no getter of its own here and has to be tested in getState().
    enum StateFlag { None = 0, Chat = 1, Call = 2, Webcollab = 4 };
    Q_ENUM(StateFlag)
    enum CallStateFlag { CallNone = 0, CallMuted = 2 };
    Q_ENUM(CallStateFlag)
    enum ChatAffiliation {
        NoAffiliation = 0,
        Member = 1,
        // A join request that the room declined.
        Declined = 2,
        Guest = 3,
        GuestPending = 4,
        Pending = 5,
        Moderator = 6,
        // Affiliations are plain values, not bits, so compare them with ==; Pending (5) would
        // otherwise seem to contain Member (1) and GuestPending (4).
        Owner = 7
    };
    Q_ENUM(ChatAffiliation)
    enum ParticipantLeaveReason { LeftByThemselves = 0, Dismissed = 1, ConnectionLost = 2 };
    Q_ENUM(ParticipantLeaveReason)

    // The contact is not owned and may be null.
    CommsSessionParticipant(int id, Contacts::IContact *contact, bool own,
                            QObject *parent = nullptr);

    int getId() const { return m_Id; }
    Contacts::IContact *getContact() const;
    // Another contact for the same person (one removed from the contacts
    // leaves a peer contact with its address and last name).
    void setContact(Contacts::IContact *contact);
    bool isOwnParticipant() const { return m_Own; }

    int getState() const { return m_State; }
    void setState(int stateFlags);
    bool inChat() const { return m_State & Chat; }
    bool inCall() const { return m_State & Call; }
    int getParticipantCallState() const { return m_CallState; }
    void setParticipantCallState(int callStateFlags);
    // Looks at the call bits alone, so it can be true while inCall() is false.
    bool muted() const { return m_CallState & CallMuted; }
    bool activeTalker() const { return m_ActiveTalker; }
    void setActiveTalker(bool talking);

    ChatAffiliation getChatAffiliation() const { return m_Affiliation; }
    void setChatAffiliation(ChatAffiliation affiliation);
    // False for GuestPending; isPendingOrGuestPending also takes the guest's affiliation into
    // account.
    bool isPending() const { return m_Affiliation == Pending; }
    bool isOwner() const { return m_Affiliation == Owner; }
    // A join request still waiting for the room's answer.
    static bool isPendingOrGuestPending(ChatAffiliation affiliation);

    ParticipantLeaveReason getParticipantLeaveReason() const { return m_LeaveReason; }
    // Emits no signal, so a reader has to fetch the reason itself.
    void setParticipantLeaveReason(ParticipantLeaveReason reason) { m_LeaveReason = reason; }

signals:
    void contactChanged();
    void stateChanged();
    void callStateChanged();
    void chatAffiliationChanged();
    void activeTalkerChanged();
    void participantError(QString message);
    void muteTriggered(bool mute);

private:
    // Gives the property a getter without arguments, which the static function, needing an
    // affiliation, can't be.
    bool isPendingOrGuestPendingParticipant() const
    {
        return isPendingOrGuestPending(m_Affiliation);
    }

    const int m_Id;
    // Becomes null by itself when the contact is destroyed; that clearing emits no contactChanged.
    QPointer<Contacts::IContact> m_Contact;
    const bool m_Own;
    // An int because a combination such as 3 is not an enumerator of StateFlag.
    int m_State = None;
    int m_CallState = CallNone;
    bool m_ActiveTalker = false;
    ChatAffiliation m_Affiliation = NoAffiliation;
    // Until a reason is set, this reads the same as a voluntary departure.
    ParticipantLeaveReason m_LeaveReason = LeftByThemselves;
};

} // namespace Data
} // namespace Kelvo
