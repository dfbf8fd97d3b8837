#pragma once

#include "Utils/ContactNotification/contact_player.h"

namespace Utils {
namespace ContactNotification {

// ":/sounds/contact_online.wav" when one of the user's contacts comes
// online, while user setting ContactOnlineSound is on.
class ContactOnlinePlayer : public ContactPlayer
{
    Q_OBJECT

public:
    ContactOnlinePlayer(Kelvo::Sessions::SessionManagerBase *session, QObject *parent);

protected:
    // Only coming online is announced.
    bool acceptsState(bool state) const override;
};

} // namespace ContactNotification
} // namespace Utils
