/*
 * Tells personal and group-chat rooms apart by a marker in their JID, ignoring case, and takes the
 * marker out of a personal room's JID.
 */
#include "kelvo/services/xmpp/xmpp_jid_validator.h"

namespace Kelvo {
namespace Services {
namespace Xmpp {

namespace {
const int PersonalRoomType = 2;
const QString PersonalRoomHost = QStringLiteral("@myroom.");
const int GroupChatType = 1;
const QString GroupChatHost = QStringLiteral("@groupchat.");
} // namespace

QString XmppJidValidator::getRoomJidPart(const QString &roomJid, int roomType)
{
    if (roomType != PersonalRoomType)
        return QString();
    const int at = roomJid.indexOf(PersonalRoomHost, 0, Qt::CaseInsensitive);
    // Rejects a missing marker (-1), an empty name before it (0) and nothing after it.
    if (at <= 0 || at + PersonalRoomHost.size() >= roomJid.size())
        return QString();
    return roomJid.left(at) + QLatin1Char('@') + roomJid.mid(at + PersonalRoomHost.size());
}

int XmppJidValidator::getRoomType(const QString &jid, const QObject *)
{
    if (jid.contains(PersonalRoomHost, Qt::CaseInsensitive))
        return PersonalRoomType;
    if (jid.contains(GroupChatHost, Qt::CaseInsensitive))
        return GroupChatType;
    return 0;
}

} // namespace Xmpp
} // namespace Services
} // namespace Kelvo
