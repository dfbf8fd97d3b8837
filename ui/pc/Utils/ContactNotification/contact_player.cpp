/*
 * Joins NotificationBase's state tracking to a sound player: each accepted change ends in notify,
 * which plays the sound whoever the contact is.
 */
#include "contact_player.h"

#include <kelvo/contacts/contacts.h>

#include <QtCore/QAbstractItemModel>

namespace Utils {
namespace ContactNotification {

ContactPlayer::ContactPlayer(Kelvo::Setting::SettingKey enablingKey, const QString &file,
                             int stateRole, Kelvo::Sessions::SessionManagerBase *session,
                             QObject *parent)
    : NotificationBase(session ? session->contactsManager() : nullptr, stateRole, parent)
    , m_Player(session, enablingKey, file)
{
    // With an empty list the last row is -1 and the loop does not run.
    if (model())
        readRows(0, model()->rowCount() - 1, true);
}

void ContactPlayer::notify(Kelvo::Contacts::IContact * /*contact*/)
{
    m_Player.play();
}

} // namespace ContactNotification
} // namespace Utils
