#pragma once

#include "Utils/ContactNotification/notification_base.h"
#include "Utils/Sounds/settings_bool_player.h"

#include <kelvo/setting/setting_key.h>

namespace Utils {
namespace ContactNotification {

// Plays a sound (while its enabling user setting is on) when a contact's
// state changes as the subclass accepts. The contacts listed when it is
// made are taken silently.
class ContactPlayer : public NotificationBase
{
    Q_OBJECT

public:
    ContactPlayer(Kelvo::Setting::SettingKey enablingKey, const QString &file, int stateRole,
                  Kelvo::Sessions::SessionManagerBase *session, QObject *parent);

protected:
    void notify(Kelvo::Contacts::IContact *contact) override;

private:
    Sounds::SettingsBoolPlayer m_Player;
};

} // namespace ContactNotification
} // namespace Utils
