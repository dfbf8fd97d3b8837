#pragma once

#include "kelvo/data/comms_session_participant.h"
#include "kelvo/kelvo_export.h"

#include <QtCore/QObject>
#include <QtCore/QStringList>
#include <QtCore/QVector>

namespace Kelvo {
namespace Data {
class CommsSessionParticipant;
}
namespace Utils {
class StringProvider;
}

namespace Models {

// The participants of one communication session, the user's own among them.
class KELVO_EXPORT CommsSessionParticipants : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Kelvo::Data::CommsSessionParticipant *ownParticipant READ getOwnParticipant NOTIFY
                   participantsChanged)
    Q_PROPERTY(bool hasParticipants READ hasParticipants NOTIFY participantsChanged)
    // Who takes part, the user included; people still waiting to be let in do not count.
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    explicit CommsSessionParticipants(QObject *parent = nullptr);

    // The provider of participant texts for every session; not owned, may be null.
    static void setStringProvider(Utils::StringProvider *provider);
    static Utils::StringProvider *stringProvider();

    // Takes the participant over; one with an id already present is ignored.
    void addParticipant(Data::CommsSessionParticipant *participant);
    // Removes and deletes (later) the participant of id; nothing for an id nobody has.
    void removeParticipant(int id);
    // Null for an id nobody has.
    Data::CommsSessionParticipant *getParticipant(int id) const;
    // The participant whose contact has that chat address; null for none.
    Data::CommsSessionParticipant *findByJid(const QString &jid) const;
    // An id no participant has yet.
    int nextId() const;
    QVector<Data::CommsSessionParticipant *> participants() const;
    Data::CommsSessionParticipant *getOwnParticipant() const;
    // Whether anybody besides the user takes part.
    bool hasParticipants() const;
    int count() const;
    // Everybody but the user who took part (also those who left since),
    // in the order they came; unknownName for people without a name.
    QStringList attendeeNames(const QString &unknownName) const;

signals:
    void participantsChanged();
    // Also when someone waiting is let in.
    void countChanged();
    // The chat side of the participants: names shown in the conversation.
    void participantNameChanged(int contactId, QString newName);
    void participantsJoinedChat(QStringList names, bool initialList);
    void participantLeftChat(QString name,
                             Kelvo::Data::CommsSessionParticipant::ChatAffiliation affiliation,
                             Kelvo::Data::CommsSessionParticipant::ParticipantLeaveReason reason);
    void participantGuestPending(QString name);
    void guestParticipantAccepted(QString name);
    // A moderator action of the room failed (Kelvo::MyRoom::MeetMeErrorType:
    // 0 dismiss, 1 lock, 2 unlock, 3 mute, 4 unmute).
    void errorReceived(int type);

private:
    static bool attended(const Data::CommsSessionParticipant *participant);
    static QString nameOf(const Data::CommsSessionParticipant *participant);

    QVector<Data::CommsSessionParticipant *> m_Participants;
    // Names (empty: unknown) of those who took part and left.
    QStringList m_FormerAttendees;
};

} // namespace Models
} // namespace Kelvo
