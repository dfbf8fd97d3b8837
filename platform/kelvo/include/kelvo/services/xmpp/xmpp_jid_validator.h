#pragma once

#include "kelvo/kelvo_export.h"

#include <QtCore/QString>

class QObject;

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
    // 2 for a personal room ("@myroom."), 1 for an ad-hoc group chat of the
    // chat service ("@groupchat."), else 0 (a chat room or no room at all).
    // session: unused, the hosts are the service's.
    static int getRoomType(const QString &jid, const QObject *session = nullptr);
};

} // namespace Xmpp
} // namespace Services
} // namespace Kelvo
