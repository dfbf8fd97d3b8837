#pragma once

#include "kelvo/kelvo_export.h"
#include "kelvo/setting/setting_key.h"

#include <QtCore/QObject>
#include <QtCore/QVariant>

namespace Kelvo {
namespace Setting {

class SettingsNotifier;
class SettingsStore;

// Local settings by setting type (key set) and key number. The types and their files:
//   0 user settings            "user_settings.ini" in the user data folder given to the object
//   1 application settings     "application_settings.ini" in the folder given to setPath
//   2 proxy settings           "proxy_settings.ini"
//   3 conference-room settings "conference_room_settings.ini"
//   4 install settings         "install_settings.ini"
// Until setPath has named a folder for a type its values live in memory only.
// All objects of one type share one store; every write goes to the file at once.
// GUI thread only.
class KELVO_EXPORT Settings : public QObject
{
    Q_OBJECT
public:
    // The product variant the process runs as.
    enum RunMode : int {
        FullClient = 0,
        FullClientUCaaS = 1,
        ConferenceRoom = 2,
        ConferenceRoomUCaaS = 3,
        LiveMeeting = 4
    };
    Q_ENUM(RunMode)

    explicit Settings(int settingType = SettingKey::ApplicationType,
                      const QString &userData = QString(), QObject *parent = nullptr);

    // The stored value, else defaultValue, else the key table's default.
    QVariant value(SettingKey key, const QVariant &defaultValue = QVariant()) const;
    void setValue(SettingKey key, const QVariant &value);
    bool contains(SettingKey key) const;
    void remove(SettingKey key);

    int settingType() const { return m_Type; }

    static void setPath(int settingType, const QString &folder);
    // While held, written values are seen at once but reach their files only
    // when released (or at exit); see SettingsStore::holdWrites.
    static void holdWrites(bool hold);
    static SettingsNotifier *getNotifier();

    static void setRunMode(int mode);
    // The value of the environment variable "KELVO_RUN_MODE" when it holds an
    // integer (reported as is, also outside the enumeration), else the value set.
    static RunMode getRunMode();
    static void setIs2dRendererEnabled(bool enabled);
    static bool is2dRendererEnabled();
    static bool isConferenceRoomVariant();
    static bool isLiveMeetingVariant();
    // The desktop client of the UCaaS product (run mode 1).
    static bool isDesktopUCaaSMode();
    // The desktop client of either product (run modes 0 and 1).
    static bool isDesktopVariant();
    // Either variant of the UCaaS product (run modes 1 and 3).
    static bool isUCaaSVariant();
    // The sign-in access code the user last entered; empty when none is stored.
    static QString getAccessCode();

    // The product's help site; empty when the product has none.
    static const QString KHelpFileUrl;
    // The longest chat message the service takes, in characters.
    static constexpr int KChatMaxMessageLength = 2000;
    // The product's forgot-password page; empty when the product has none.
    static const QString KForgotPasswordUrl;

private:
    bool acceptsKey(const SettingKey &key) const;

    int m_Type;
    SettingsStore *m_Store;
};

} // namespace Setting
} // namespace Kelvo
