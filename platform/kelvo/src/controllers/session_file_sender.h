#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

namespace Kelvo {
namespace Controllers {

class CommunicationSession;

// Sends local files to the other side of a session: the server is told a
// file's name and size, never its path.
class SessionFileSender : public QObject
{
    Q_OBJECT
public:
    // session: the session the files go through; it owns this.
    explicit SessionFileSender(CommunicationSession *session);

    // False (logged) for anything but an existing regular file with a name.
    bool send(const QString &path);

private:
    CommunicationSession *const m_Session;
};

} // namespace Controllers
} // namespace Kelvo
