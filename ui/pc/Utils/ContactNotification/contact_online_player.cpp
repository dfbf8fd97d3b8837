/*
 * Sets up ContactPlayer with the online sound, its setting and the online role, leaving it to
 * follow the states.
 */
#include "contact_online_player.h"

namespace Utils {
namespace ContactNotification {

ContactOnlinePlayer::ContactOnlinePlayer(Kelvo::Sessions::SessionManagerBase *session,
                                         QObject *parent)
    : ContactPlayer(Kelvo::Setting::SettingKey::ContactOnlineSound,
                    QStringLiteral(":/sounds/contact_online.wav"), s_OnlineRole, session, parent)
{ }

// Also keeps removals quiet, as rowsRemoved asks about false.
bool ContactOnlinePlayer::acceptsState(bool state) const
{
    return state;
}

} // namespace ContactNotification
} // namespace Utils
