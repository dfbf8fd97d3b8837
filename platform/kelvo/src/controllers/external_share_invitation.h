#pragma once

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>

namespace Kelvo {
namespace Webcollab {
class WebcollabExternal;
}
namespace Controllers {

class CommunicationSession;

// The share of another meeting platform a session's user was invited to:
// made with the first invitation, joined once the server agreed.
class ExternalShareInvitation : public QObject
{
    Q_OBJECT
public:
    // session: the session invited; it owns this.
    explicit ExternalShareInvitation(CommunicationSession *session);

    // Null before an invitation; owned by the session.
    Webcollab::WebcollabExternal *share() const;
    void receive(const QString &peer, const QString &url);
    void accept();

private:
    CommunicationSession *const m_Session;
    QPointer<Webcollab::WebcollabExternal> m_Share;
};

} // namespace Controllers
} // namespace Kelvo
