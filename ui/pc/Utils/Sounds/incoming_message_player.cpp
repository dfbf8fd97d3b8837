/*
 * Sets up a player for one fixed resource sound; the base class checks the enabling setting at
 * each play, so no more is needed.
 */
#include "incoming_message_player.h"

namespace Utils {
namespace Sounds {

IncomingMessagePlayer::IncomingMessagePlayer(Kelvo::Sessions::SessionManagerBase *sessionManager,
                                             QObject *parent)
    : SettingsBoolPlayer(sessionManager, Kelvo::Setting::SettingKey::IncomingMessageSoundEnabled,
                         QStringLiteral(":/sounds/incoming_message.wav"), parent)
{ }

} // namespace Sounds
} // namespace Utils
