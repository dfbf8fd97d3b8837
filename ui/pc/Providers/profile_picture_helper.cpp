/*
 * Presents one boolean setting of the session as a Qt property, with reads, writes and change
 * signals all passing through a single settings value object.
 */
#include "profile_picture_helper.h"

#include "Utils/Core/checked_connect.h"

#include <kelvo/utils/settings_value_bool.h>

namespace Providers {

using Kelvo::Setting::SettingKey;

ProfilePictureHelper::ProfilePictureHelper(Kelvo::Sessions::SessionManagerBase *session,
                                           QObject *parent)
    : QObject(parent)
    , m_Setting(
          new Kelvo::Utils::SettingsValueBool(SettingKey::ShowProfilePictures, true, session, this))
{
    CONNECT(m_Setting, &Kelvo::Utils::SettingsValueBool::valueChanged, this,
            &ProfilePictureHelper::showProfilePicturesChanged);
}

bool ProfilePictureHelper::showProfilePictures() const
{
    return m_Setting->value();
}

void ProfilePictureHelper::setShowProfilePictures(bool show)
{
    // Emits nothing itself: showProfilePicturesChanged follows only when the settings value
    // reports valueChanged.
    m_Setting->setValue(show);
}

} // namespace Providers
