/*
 * Gives typed access to the settings of one key set, whose values live in a store shared by all
 * objects of that set. Reads check the key, fall back to a default and convert to its type; writes
 * go to the store and are then announced through one notifier for the process. The static part
 * holds the run mode and the renderer flag, and answers questions about the variant from the run
 * mode.
 */
#include "kelvo/setting/settings.h"

#include "kelvo/setting/settings_notifier.h"
#include "settings_store.h"

#include <quor/apache_logger.h>

namespace Kelvo {
namespace Setting {

const QString Settings::KHelpFileUrl = QStringLiteral("https://help.orvik.example/pellam/");
const QString Settings::KForgotPasswordUrl
    = QStringLiteral("https://accounts.orvik.example/forgot-password");

namespace {

int s_RunMode = Settings::FullClient;
bool s_Is2dRendererEnabled = false;

// Relies on the user type being the lowest and the install type the highest value of the enum.
bool isValidType(int type)
{
    return type >= SettingKey::UserType && type <= SettingKey::InstallType;
}

} // namespace

// The store is picked by the corrected m_Type, not by the argument, so an unknown type works on
// the application settings. This needs m_Type to be declared before m_Store.
Settings::Settings(int settingType, const QString &userData, QObject *parent)
    : QObject(parent)
    , m_Type(isValidType(settingType) ? settingType : int(SettingKey::ApplicationType))
    , m_Store(&SettingsStore::of(m_Type, userData))
{
    if (!isValidType(settingType))
        LOG_ERROR << "Unknown setting type " << settingType << "; using application settings";
}

QVariant Settings::value(SettingKey key, const QVariant &defaultValue) const
{
    // A default given by the caller wins over the one in the key table. The table is searched with
    // m_Type, so a bare number finds its default too.
    const QVariant fallback
        = defaultValue.isValid() ? defaultValue : SettingKey::defaultValue(m_Type, key.number());
    if (!acceptsKey(key) || !m_Store->contains(key.number()))
        return fallback;
    QVariant stored = m_Store->value(key.number());
    // An INI file gives plain values back as text: a stored "true" with a bool default is returned
    // as the bool true. The conversion works on a copy, because a failed convert() can alter its
    // variant; the stored value is then returned as it is.
    if (fallback.isValid() && stored.userType() != fallback.userType()) {
        QVariant converted = stored;
        if (converted.convert(fallback.userType()))
            return converted;
    }
    return stored;
}

void Settings::setValue(SettingKey key, const QVariant &value)
{
    if (!acceptsKey(key))
        return;
    m_Store->setValue(key.number(), value);
    // Sent after the store has changed, so a receiver that reads the key gets the new value.
    emit getNotifier()->settingsChanged(key.number(), value);
}

bool Settings::contains(SettingKey key) const
{
    return acceptsKey(key) && m_Store->contains(key.number());
}

void Settings::remove(SettingKey key)
{
    if (!acceptsKey(key) || !m_Store->contains(key.number()))
        return;
    m_Store->remove(key.number());
    // The key is gone by now, so value() yields the default from the table, and receivers learn
    // what applies from here on.
    emit getNotifier()->settingsChanged(key.number(), value(key));
}

// The store sees only numbers, so a proxy key used on application settings could reach an
// unrelated value with the same number. Such a key is refused and logged.
bool Settings::acceptsKey(const SettingKey &key) const
{
    if (key.getType() == SettingKey::AnyType || key.getType() == m_Type)
        return true;
    LOG_ERROR << "Setting key " << key.number() << " of key set " << int(key.getType())
              << " used on settings of type " << m_Type;
    return false;
}

void Settings::setPath(int settingType, const QString &folder)
{
    SettingsStore::setFolder(settingType, folder);
}

void Settings::holdWrites(bool hold)
{
    SettingsStore::holdWrites(hold);
}

SettingsNotifier *Settings::getNotifier()
{
    // Shared by all Settings objects, so one connection hears changes made through any of them.
    static SettingsNotifier notifier;
    return &notifier;
}

void Settings::setRunMode(int mode)
{
    s_RunMode = mode;
}

Settings::RunMode Settings::getRunMode()
{
    bool isNumber = false;
    // A whole number in the environment variable overrides setRunMode(); if it is unset or not a
    // number, the mode set in the program applies.
    const int fromEnvironment = qEnvironmentVariableIntValue("KELVO_RUN_MODE", &isNumber);
    return RunMode(isNumber ? fromEnvironment : s_RunMode);
}

void Settings::setIs2dRendererEnabled(bool enabled)
{
    s_Is2dRendererEnabled = enabled;
}

bool Settings::is2dRendererEnabled()
{
    return s_Is2dRendererEnabled;
}

bool Settings::isConferenceRoomVariant()
{
    const RunMode mode = getRunMode();
    return mode == ConferenceRoom || mode == ConferenceRoomUCaaS;
}

bool Settings::isLiveMeetingVariant()
{
    return getRunMode() == LiveMeeting;
}

bool Settings::isDesktopUCaaSMode()
{
    return getRunMode() == FullClientUCaaS;
}

bool Settings::isDesktopVariant()
{
    const RunMode mode = getRunMode();
    return mode == FullClient || mode == FullClientUCaaS;
}

bool Settings::isUCaaSVariant()
{
    const RunMode mode = getRunMode();
    // The variants overlap: FullClientUCaaS counts both as desktop and as UCaaS.
    return mode == FullClientUCaaS || mode == ConferenceRoomUCaaS;
}

QString Settings::getAccessCode()
{
    // A temporary object is enough, as the value comes from the shared store.
    return Settings(SettingKey::ApplicationType).value(SettingKey::AccessCode).toString();
}

} // namespace Setting
} // namespace Kelvo
