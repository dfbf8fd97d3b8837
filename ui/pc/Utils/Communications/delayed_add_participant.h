#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>

namespace Kelvo {
namespace Controllers {
class CommunicationSession;
}
} // namespace Kelvo

namespace Utils {

// Participants to add to a session once the user confirms (a dialog button
// triggers addParticipants); the dialog's end without an answer aborts.
class DelayedAddParticipant : public QObject
{
    Q_OBJECT

public:
    explicit DelayedAddParticipant(QObject *parent);

    void setSession(Kelvo::Controllers::CommunicationSession *session);
    // Comma-separated contact ids, as the drop carried them.
    void setParticipantsText(const QString &participants);

public slots:
    // Adds the participants to the session, when it still exists.
    void addParticipants();
    void abort();

signals:
    void participantsAdded();
    void aborted();

private:
    QPointer<Kelvo::Controllers::CommunicationSession> m_Session;
    QString m_Participants;
};

} // namespace Utils
