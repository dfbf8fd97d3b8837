/*
 * Chooses between the user's ring file and the call-waiting tone. The constructor loads the user's
 * file or the catalogue's default; after that both slots end in onPreferencesChanged, which works
 * out the wanted file afresh.
 */
#include "incoming_call_player.h"

#include "ring_signals.h"

#include <kelvo/setting/settings.h>

namespace Utils {
namespace Sounds {

namespace {

using Kelvo::Setting::SettingKey;

} // namespace

IncomingCallPlayer::IncomingCallPlayer(Kelvo::Sessions::SessionManagerBase *sessionManager,
                                       QObject *parent)
    : SettingsBoolPlayer(sessionManager, SettingKey::IncomingCallRingEnabled, QString(), parent)
{
    Kelvo::Setting::Settings settings(SettingKey::UserType, userData());
    QString file = settings.value(SettingKey::IncomingCallRingFile, QString()).toString();
    if (file.isEmpty())
        file = defaultRingSignal(settings);
    setFile(file);
}

void IncomingCallPlayer::onActiveCallsChanged(bool activeCallsOngoing)
{
    if (activeCallsOngoing == m_ActiveCallsOngoing)
        return;
    // Stored before the call below, which chooses the file by this flag.
    m_ActiveCallsOngoing = activeCallsOngoing;
    onPreferencesChanged();
}

void IncomingCallPlayer::onPreferencesChanged()
{
    // A ring chosen during a call is not loaded at once; the setting is read again when the calls
    // end.
    const QString wanted = m_ActiveCallsOngoing
        ? QStringLiteral(":/sounds/call_waiting.wav")
        : Kelvo::Setting::Settings(SettingKey::UserType, userData())
              .value(SettingKey::IncomingCallRingFile, QString())
              .toString();
    followFile(wanted);
}

} // namespace Sounds
} // namespace Utils
