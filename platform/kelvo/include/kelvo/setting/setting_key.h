#pragma once

#include "kelvo/kelvo_export.h"
#include "kelvo/setting/setting_keys.h"

#include <QtCore/QString>
#include <QtCore/QVariant>

namespace Kelvo {
namespace Setting {

// One local setting: a key number within one key set. A key made from a bare
// number belongs to the key set of the settings object that reads it.
class KELVO_EXPORT SettingKey
{
public:
    // The key sets, which are also the setting types of Settings.
    enum Type : int {
        AnyType = -1,
        UserType = 0,
        ApplicationType = 1,
        ProxyType = 2,
        ConferenceRoomType = 3,
        InstallType = 4
    };

#define KELVO_SETTING_KEY_ENUMERATOR(name, number, defaultValue) name = number,
    enum UserKey : int { KELVO_USER_SETTING_KEYS(KELVO_SETTING_KEY_ENUMERATOR) };
    enum ApplicationKey : int { KELVO_APPLICATION_SETTING_KEYS(KELVO_SETTING_KEY_ENUMERATOR) };
    enum ProxyKey : int { KELVO_PROXY_SETTING_KEYS(KELVO_SETTING_KEY_ENUMERATOR) };
    enum ConferenceRoomKey : int {
        KELVO_CONFERENCE_ROOM_SETTING_KEYS(KELVO_SETTING_KEY_ENUMERATOR)
    };
    enum InstallKey : int { KELVO_INSTALL_SETTING_KEYS(KELVO_SETTING_KEY_ENUMERATOR) };
#undef KELVO_SETTING_KEY_ENUMERATOR

    SettingKey(int number);
    SettingKey(UserKey key);
    SettingKey(ApplicationKey key);
    SettingKey(ProxyKey key);
    SettingKey(ConferenceRoomKey key);
    SettingKey(InstallKey key);

    int number() const
    {
        return m_Number;
    }
    // The key set the key was made for, AnyType for a bare number.
    Type getType() const
    {
        return m_Type;
    }

    // Whether the key set of type lists this number.
    static bool isKnown(int type, int number);
    // The readable name of a known key, "Key<number>" otherwise.
    static QString name(int type, int number);
    // The listed default of a known key, an invalid QVariant otherwise.
    static QVariant defaultValue(int type, int number);

private:
    int m_Number;
    Type m_Type;
};

} // namespace Setting
} // namespace Kelvo
