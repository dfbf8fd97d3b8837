#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QString>

namespace Kelvo {
namespace Link {
class ServerLink;
}
namespace MyRoom {
class Controller;
}
namespace Services {
namespace Xmpp {

// Who must ask the owner before joining the user's own moderated room: only
// guests, everyone, or no one. The feature and the first choice come with
// the own room from the server (its "moderated" and "approval"); a new
// choice takes effect once the server agreed.
class KELVO_EXPORT XmppModeratedMyRoomHandler : public QObject
{
    Q_OBJECT
    Q_PROPERTY(
        bool moderatedRoomFeatureEnabled READ isModeratedRoomFeatureEnabled NOTIFY settingsChanged)
    Q_PROPERTY(bool allRequiresApproval READ allRequiresApproval NOTIFY settingsChanged)
    Q_PROPERTY(bool guestRequiresApproval READ guestRequiresApproval NOTIFY settingsChanged)
public:
    // Follows the room controller's own room.
    XmppModeratedMyRoomHandler(MyRoom::Controller *rooms, Link::ServerLink *link, QObject *parent);

    bool isModeratedRoomFeatureEnabled() const { return m_Enabled; }
    // Everyone asks (guests then too).
    bool allRequiresApproval() const { return m_Mode == QLatin1String("all"); }
    bool guestRequiresApproval() const
    {
        return m_Mode == QLatin1String("guests") || allRequiresApproval();
    }
    // The server's settings as they stand now reach serverSettingsReady.
    void readModeratedMyRoomServerSettings();

public slots:
    // Each sets its choice when checked is true; false changes nothing.
    void setGuestJoinLocked(bool checked);
    void setAllJoinLocked(bool checked);
    void setNoOneJoinLocked(bool checked);

signals:
    void settingsChanged();
    // guestApproval, allApproval: whom joining asks for approval.
    void serverSettingsReady(bool guestApproval, bool allApproval);

private:
    void onMyRoomReady();
    void requestMode(const QString &mode);

    QPointer<MyRoom::Controller> m_Rooms;
    bool m_Enabled = false;
    QString m_Mode;
    QPointer<Link::ServerLink> m_Link;
};

} // namespace Xmpp
} // namespace Services
} // namespace Kelvo
