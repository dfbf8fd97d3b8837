#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>

namespace Kelvo {
namespace Link {
class ServerLink;
}
namespace Contacts {
class BlfController;
}
namespace Sessions {
class SessionManagerBase;

namespace Sip {
namespace Utils {

// Whether the server offers the session the busy lamp field: the lines of
// colleagues the user monitors. The server says so after sign-in, and may
// take it back. The controller exists once the server first offered it.
class KELVO_EXPORT BlfHolder : public QObject
{
    Q_OBJECT
public:
    explicit BlfHolder(SessionManagerBase *session);

    bool isBlfAvailable() const { return m_Available; }
    // Null until the server first offered the service.
    Contacts::BlfController *blfController() const;

signals:
    // Every report of the server, also one that repeats the state.
    void blfControllerAvailable(bool available);

private:
    void onBlfAvailable(bool available);
    void onLineState(const QString &jid, int state, const QString &callerName);
    void requestNames();

    bool m_Available = false;
    QPointer<Contacts::BlfController> m_Controller;
    QPointer<Link::ServerLink> m_Link;
};

} // namespace Utils
} // namespace Sip
} // namespace Sessions
} // namespace Kelvo
