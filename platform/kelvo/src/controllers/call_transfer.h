#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>

namespace Kelvo {
namespace Controllers {

class CommunicationSession;

// Transfer and park of a session's call: the server hands the call over and
// ends it for the user; the session reports the outcome. An attended transfer
// links the first call's session with the second call made to talk first.
class CallTransfer : public QObject
{
    Q_OBJECT
public:
    // session: the session whose call is handed over; it owns this.
    explicit CallTransfer(CommunicationSession *session);

    // Hands the call to number; while the session is linked as the one to
    // transfer, to the linked session's call ("with").
    void transferCall(const QString &number);
    // Parks the call on extension (empty: the user's own).
    void parkCall(const QString &extension);
    void setAttendedNumber(const QString &number) { m_AttendedNumber = number; }
    QString attendedNumber() const { return m_AttendedNumber; }
    // Calls the attended number to talk first; video asks for video.
    void createSecondCall(bool video);
    bool hasAssociatedSecondCall() const;
    bool hasAssociatedFirstCall() const;
    CommunicationSession *associatedSession() const { return m_Link; }
    // Completes an attended transfer from the second call.
    void transferToThis();
    void setAssociatedSession(CommunicationSession *session, bool transferee);

private:
    CommunicationSession *const m_Session;
    QPointer<CommunicationSession> m_Link;
    bool m_LinkIsTransferee = false;
    QString m_AttendedNumber;
};

} // namespace Controllers
} // namespace Kelvo
