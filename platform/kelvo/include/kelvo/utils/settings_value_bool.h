#pragma once

#include "kelvo/kelvo_export.h"
#include "kelvo/setting/setting_key.h"

#include <QtCore/QObject>
#include <QtCore/QVariant>

namespace Kelvo {
namespace Setting {
class Settings;
}
namespace Sessions {
class SessionManagerBase;
}

namespace Utils {

// A live view of one boolean local setting. Every change of the stored value,
// by this object or any other writer, is reported once through valueChanged.
class KELVO_EXPORT SettingsValueBool : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool value READ value WRITE setValue NOTIFY valueChanged)
public:
    // The key's set chooses the store; a bare key number is a user key. User
    // keys live in the session's user data, or in memory without a session.
    SettingsValueBool(const Setting::SettingKey &key, const QVariant &defaultValue,
                      Sessions::SessionManagerBase *session, QObject *parent = nullptr);

    bool value() const { return m_Value; }
    int key() const { return m_Key.number(); }

    // The folder of a session's user settings; empty without a session.
    static QString userDataOf(const Sessions::SessionManagerBase *session);

public slots:
    void setValue(bool value);

signals:
    void valueChanged(bool value);

private:
    void onSettingsChanged(int key);
    bool readValue() const;

    Setting::SettingKey m_Key;
    QVariant m_Default;
    Setting::Settings *m_Settings;
    bool m_Value;
};

} // namespace Utils
} // namespace Kelvo
