#pragma once

#include <QtCore/QObject>

namespace Kelvo {
namespace Controllers {

class CommunicationSession;

// The user's part in a session's share: starting the own share (joining a
// web collaboration made for the session when it has none) and leaving it.
class SessionShareControl : public QObject
{
    Q_OBJECT
public:
    // session: the session of the share; it owns this.
    explicit SessionShareControl(CommunicationSession *session);

    void start();
    // The user's own share stops; a viewed share is left.
    void close();

private:
    CommunicationSession *const m_Session;
};

} // namespace Controllers
} // namespace Kelvo
