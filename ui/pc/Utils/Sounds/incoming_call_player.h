#pragma once

#include "settings_bool_player.h"

namespace Utils {
namespace Sounds {

// The ring of incoming calls: the user's ring file (user key 65 switches it
// on and off), or the call-waiting tone while other calls are in progress.
class IncomingCallPlayer : public SettingsBoolPlayer
{
    Q_OBJECT
public:
    explicit IncomingCallPlayer(Kelvo::Sessions::SessionManagerBase *sessionManager,
                                QObject *parent = nullptr);

public slots:
    // Takes up a new ring choice of the user, or the tone the calls in progress ask for.
    void onPreferencesChanged();
    void onActiveCallsChanged(bool activeCallsOngoing);

private:
    bool m_ActiveCallsOngoing = false;
};

} // namespace Sounds
} // namespace Utils
