#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QObject>

namespace Kelvo {
namespace Sessions {
class SessionManagerBase;
}
namespace Webcollab {

// The screen-share service of a signed-in session: whether a share of the
// user's is going on, as the server reports it. A child of its session.
class KELVO_EXPORT WebcollabControllerNew : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool shareOngoing READ isShareOngoing NOTIFY shareOngoingChanged)
public:
    explicit WebcollabControllerNew(Sessions::SessionManagerBase *session);

    bool isShareOngoing() const { return m_ShareOngoing; }

signals:
    void shareOngoingChanged(bool ongoing);

private:
    void setShareOngoing(bool ongoing);

    bool m_ShareOngoing = false;
};

} // namespace Webcollab
} // namespace Kelvo
