#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

namespace Kelvo {
namespace Controllers {

class CommunicationSession;

// The recording of a session's call: start, pause and resume share one
// button, stop has its own. The call's recording state changes with the
// server's answer only; refusals are logged.
class CallRecording : public QObject
{
    Q_OBJECT
public:
    // session: the session whose call is recorded; it owns this.
    explicit CallRecording(CommunicationSession *session);

    // The account's call recording mode (world field callRecordingMode).
    int mode() const;
    void recordClicked();
    void stopClicked();

private:
    void request(const QString &op);

    CommunicationSession *const m_Session;
};

} // namespace Controllers
} // namespace Kelvo
