#pragma once

#include "settings_bool_player.h"

namespace Utils {
namespace Sounds {

// The sound of an incoming chat message; user key 69 switches it on and off.
class IncomingMessagePlayer : public SettingsBoolPlayer
{
    Q_OBJECT
public:
    explicit IncomingMessagePlayer(Kelvo::Sessions::SessionManagerBase *sessionManager,
                                   QObject *parent = nullptr);
};

} // namespace Sounds
} // namespace Utils
