#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QString>

namespace Kelvo {
namespace Services {
namespace Xmpp {

// Parts of chat addresses.
class KELVO_EXPORT XmppJidValidator
{
public:
    // Room type 2, a personal room: the owner's address of a room chat
    // address "owner@myroom.domain" ("owner@domain"); empty for another
    // address or room type.
    static QString getRoomJidPart(const QString &roomJid, int roomType);
};

} // namespace Xmpp
} // namespace Services
} // namespace Kelvo
