#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QRect>

namespace Kelvo {
namespace Sessions {
class SessionManagerBase;
}
namespace Webcollab {

class ApplicationIcons;
class WebcollabNew;

// The screen-share service of a signed-in session: whether a share of the
// user's is going on, as the server reports it, and the share rooms of the
// session's communications. A child of its session.
class KELVO_EXPORT WebcollabControllerNew : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool shareOngoing READ isShareOngoing NOTIFY shareOngoingChanged)
public:
    explicit WebcollabControllerNew(Sessions::SessionManagerBase *session);

    bool isShareOngoing() const { return m_ShareOngoing; }
    // The screen geometry of what the user shares: the shared display, or
    // the screen of the shared window or application; null while nothing is shared.
    QRect getSharedScreen() const;
    // The share room with that id; null when there is none.
    WebcollabNew *getWebcollab(const QString &shareId) const;
    ApplicationIcons *getApplicationIcons() const { return m_ApplicationIcons; }
    // A room of one of the session's communications (forgotten when it goes).
    void addWebcollab(WebcollabNew *webcollab);

signals:
    void shareOngoingChanged(bool ongoing);

private:
    void setShareOngoing(bool ongoing);

    bool m_ShareOngoing = false;
    QList<QPointer<WebcollabNew>> m_Webcollabs;
    ApplicationIcons *m_ApplicationIcons;
};

} // namespace Webcollab
} // namespace Kelvo
