/*
 * Holds one boolean setting in memory and signals when its value changes. setValue writes to the
 * settings only; the held value follows when the shared notifier reports the key and a fresh read
 * differs.
 */
#include "kelvo/utils/settings_value_bool.h"

#include "kelvo/sessions/session_manager_base.h"
#include "kelvo/setting/settings.h"
#include "kelvo/setting/settings_notifier.h"
#include "kelvo/utils/path.h"

#include <QtCore/QDir>

namespace Kelvo {
namespace Utils {

namespace {

// AnyType names no particular store, so such keys are kept with the user's.
int storeType(const Setting::SettingKey &key)
{
    return key.getType() == Setting::SettingKey::AnyType ? Setting::SettingKey::UserType
                                                         : key.getType();
}

} // namespace

// readValue uses the key, the default and the settings, so the class must declare these before
// m_Value. The session's data path is taken once, here.
SettingsValueBool::SettingsValueBool(const Setting::SettingKey &key, const QVariant &defaultValue,
                                     Sessions::SessionManagerBase *session, QObject *parent)
    : QObject(parent)
    , m_Key(key)
    , m_Default(defaultValue)
    , m_Settings(new Setting::Settings(
          storeType(key),
          storeType(key) == Setting::SettingKey::UserType ? userDataOf(session) : QString(), this))
    , m_Value(readValue())
{
    connect(Setting::Settings::getNotifier(), &Setting::SettingsNotifier::settingsChanged, this,
            &SettingsValueBool::onSettingsChanged);
}

QString SettingsValueBool::userDataOf(const Sessions::SessionManagerBase *session)
{
    if (!session || session->getUsername().isEmpty())
        return QString();
    return session->getDataPath();
}

void SettingsValueBool::setValue(bool value)
{
    // m_Value is left alone: if it were set here, onSettingsChanged would find no difference and
    // valueChanged would not be emitted.
    m_Settings->setValue(m_Key, value);
}

void SettingsValueBool::onSettingsChanged(int key)
{
    if (key != m_Key.number())
        return;
    // Keys of other sets share the number; only a change of our own value counts.
    const bool current = readValue();
    if (current == m_Value)
        return;
    m_Value = current;
    emit valueChanged(current);
}

bool SettingsValueBool::readValue() const
{
    return m_Settings->value(m_Key, m_Default).toBool();
}

} // namespace Utils
} // namespace Kelvo
