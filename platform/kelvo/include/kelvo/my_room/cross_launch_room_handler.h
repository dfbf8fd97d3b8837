#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QObject>

namespace Kelvo {
namespace MyRoom {

// Opens the user's room on an external meeting platform (configuration item
// 492) instead of the own personal room.
class KELVO_EXPORT CrossLaunchRoomHandler : public QObject
{
    Q_OBJECT
public:
    explicit CrossLaunchRoomHandler(QObject *parent = nullptr);

public slots:
    // Asks the server for the external room's session.
    void onCrossLaunchRoomSession();
};

} // namespace MyRoom
} // namespace Kelvo
