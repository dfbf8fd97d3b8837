/*
 * Gates playback on a boolean setting: play reads it afresh and goes on to the base class only
 * when it is true or unset.
 */
#include "settings_bool_player.h"

#include <kelvo/setting/settings.h>

namespace Utils {
namespace Sounds {

SettingsBoolPlayer::SettingsBoolPlayer(Kelvo::Sessions::SessionManagerBase *sessionManager,
                                       Kelvo::Setting::SettingKey enablingKey, const QString &file,
                                       QObject *parent)
    : TemporaryFilePlayer(sessionManager, file, parent)
    , m_EnablingKey(enablingKey)
{ }

void SettingsBoolPlayer::play()
{
    const Kelvo::Setting::Settings settings(m_EnablingKey.getType(), userData());
    // When switched off, this returns without stopping a sound that is already running.
    if (settings.value(m_EnablingKey, true).toBool())
        TemporaryFilePlayer::play();
}

} // namespace Sounds
} // namespace Utils
