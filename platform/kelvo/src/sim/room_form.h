#pragma once

#include "world.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QString>

namespace Kelvo {
namespace Sim {

// A chat room's configuration form, with the XMPP multi-user chat fields:
// the fields as the room's owner is sent them, and the owner's values applied.
class RoomForm
{
public:
    static QJsonArray of(const Room &room);
    // Stores the values; answers the first key the form does not have (then
    // nothing is stored), empty when every key was known.
    static QString apply(const QJsonObject &fields, Room *room);
};

} // namespace Sim
} // namespace Kelvo
