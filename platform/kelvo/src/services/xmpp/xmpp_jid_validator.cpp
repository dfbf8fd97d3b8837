#include "kelvo/services/xmpp/xmpp_jid_validator.h"

namespace Kelvo {
namespace Services {
namespace Xmpp {

namespace {
const int PersonalRoomType = 2;
const QString PersonalRoomHost = QStringLiteral("@myroom.");
} // namespace

QString XmppJidValidator::getRoomJidPart(const QString &roomJid, int roomType)
{
    if (roomType != PersonalRoomType)
        return QString();
    const int at = roomJid.indexOf(PersonalRoomHost, 0, Qt::CaseInsensitive);
    if (at <= 0 || at + PersonalRoomHost.size() >= roomJid.size())
        return QString();
    return roomJid.left(at) + QLatin1Char('@') + roomJid.mid(at + PersonalRoomHost.size());
}

} // namespace Xmpp
} // namespace Services
} // namespace Kelvo
