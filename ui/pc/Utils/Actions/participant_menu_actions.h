#pragma once

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>

namespace Kelvo {
namespace Controllers {
class CommunicationSession;
}
namespace Data {
class CommsSessionParticipant;
}
} // namespace Kelvo

namespace Utils {
namespace Actions {

// What the participant rows of one communication do: the slots read the
// participants they act on, the room and the share from the row that sent
// them, and ask the session's room to act.
class ParticipantMenuActions : public QObject
{
    Q_OBJECT

public:
    ParticipantMenuActions(Kelvo::Controllers::CommunicationSession *session, QObject *parent);

    // Writes the participants' ids as a string list into the object's
    // property "participantids".
    static void
    setParticipantIds(QObject *object,
                      const QList<Kelvo::Data::CommsSessionParticipant *> &participants);

public slots:
    // Dismisses every participant but the user from the room and its share.
    void dismissAllTriggered(const QString &roomJid, QObject *webcollab);
    // The sender's participants are dismissed from its "roomJid"; when the
    // sender names a share ("webcollab") that is gone meanwhile, nothing is done.
    void dismissTriggered();
    void promoteTriggered();
    void demoteTriggered();
    // Mutes the sender's single participant, or unmutes a muted one.
    void onParticipantMuteToggled();
    // Puts the names of the session's participants on the clipboard, one a line.
    void copyAttendeesTriggered();
    void lockConferenceTriggered();
    void unlockConferenceTriggered();
    void muteAllTriggered();
    void unmuteAllTriggered();

private:
    // Asks the room to act on the participants that the sender names.
    void moderateSenderParticipants(const QString &op);
    void moderateAll(const QString &op, const QString &roomJid = QString());
    QStringList senderParticipantIds() const;

    QPointer<Kelvo::Controllers::CommunicationSession> m_Session;
};

} // namespace Actions
} // namespace Utils
