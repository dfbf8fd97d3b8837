#pragma once

#include <QtCore/QObject>

namespace Kelvo {
namespace Sessions {
class SessionManagerBase;
}
namespace Utils {
class SettingsValueBool;
}
} // namespace Kelvo

namespace Providers {

// Whether the session's lists show the contacts' profile pictures: the
// user's setting, shown when it was never stored.
class ProfilePictureHelper : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool showProfilePictures READ showProfilePictures WRITE setShowProfilePictures NOTIFY
                   showProfilePicturesChanged)

public:
    ProfilePictureHelper(Kelvo::Sessions::SessionManagerBase *session, QObject *parent);

    bool showProfilePictures() const;
    // Stores the choice in the user's settings.
    void setShowProfilePictures(bool show);

signals:
    void showProfilePicturesChanged(bool show);

private:
    Kelvo::Utils::SettingsValueBool *m_Setting;
};

} // namespace Providers
