/*
 * Picks the ring file from the user's settings, falling back at construction to the catalogue's
 * default, and follows later changes of that setting through the base class.
 */
#include "blf_ring_player.h"

#include "ring_signals.h"

#include <kelvo/setting/settings.h>

namespace Utils {
namespace Sounds {

namespace {

using Kelvo::Setting::SettingKey;

} // namespace

BlfRingPlayer::BlfRingPlayer(Kelvo::Sessions::SessionManagerBase *sessionManager, QObject *parent)
    : TemporaryFilePlayer(sessionManager, QString(), parent)
{
    Kelvo::Setting::Settings settings(SettingKey::UserType, userData());
    QString file = settings.value(SettingKey::BlfRingFile, QString()).toString();
    if (file.isEmpty())
        file = defaultTeamTelephonyRingSignal(settings);
    setFile(file);
}

void BlfRingPlayer::onPreferencesChanged()
{
    const QString wanted = Kelvo::Setting::Settings(SettingKey::UserType, userData())
                               .value(SettingKey::BlfRingFile, QString())
                               .toString();
    // Clearing the setting does not bring the default back: followFile then keeps the sound loaded
    // before.
    followFile(wanted);
}

} // namespace Sounds
} // namespace Utils
