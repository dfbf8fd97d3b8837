#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>

namespace Kelvo {
namespace Link {
class ServerLink;
}
namespace MyRoom {

// Opens the user's room on an external meeting platform (configuration item
// 492) instead of the own personal room.
class KELVO_EXPORT CrossLaunchRoomHandler : public QObject
{
    Q_OBJECT
public:
    CrossLaunchRoomHandler(Link::ServerLink *link, QObject *parent);

public slots:
    // Asks the server for the external room's session.
    void onCrossLaunchRoomSession();

private:
    QPointer<Link::ServerLink> m_Link;
};

} // namespace MyRoom
} // namespace Kelvo
