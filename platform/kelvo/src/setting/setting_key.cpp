/*
 * Identifies a setting by key set and number, and looks up its name and default in one table. The
 * table is expanded from the per-set key lists, so a key added to a list is known here without
 * further code. The constructors take the key set from the enum type of their argument.
 */
#include "kelvo/setting/setting_key.h"

#include <QtCore/QVector>

namespace Kelvo {
namespace Setting {

namespace {

struct KeyInfo
{
    int type;
    int number;
    const char *name;
    QVariant defaultValue;
};

// Turns one list entry into a table row. The name is stored as text by #name, and the trailing
// comma lets the rows of all lists follow each other in one initialiser.
#define KELVO_KEY_ROW(type, name, number, def)                                                     \
    KeyInfo{SettingKey::type, number, #name, QVariant(def)},
// The key lists call their argument with name, number and default only, so each set needs a
// wrapper that adds its type.
#define KELVO_USER_ROW(name, number, def) KELVO_KEY_ROW(UserType, name, number, def)
#define KELVO_APPLICATION_ROW(name, number, def) KELVO_KEY_ROW(ApplicationType, name, number, def)
#define KELVO_PROXY_ROW(name, number, def) KELVO_KEY_ROW(ProxyType, name, number, def)
#define KELVO_CONFERENCE_ROOM_ROW(name, number, def)                                               \
    KELVO_KEY_ROW(ConferenceRoomType, name, number, def)
#define KELVO_INSTALL_ROW(name, number, def) KELVO_KEY_ROW(InstallType, name, number, def)

const QVector<KeyInfo> &keyTable()
{
    // Built at the first call, so it can be used while other static objects are being set up. It
    // never changes, so pointers to its rows stay valid.
    static const QVector<KeyInfo> table{
        KELVO_USER_SETTING_KEYS(KELVO_USER_ROW)
            KELVO_APPLICATION_SETTING_KEYS(KELVO_APPLICATION_ROW)
                KELVO_PROXY_SETTING_KEYS(KELVO_PROXY_ROW)
                    KELVO_CONFERENCE_ROOM_SETTING_KEYS(KELVO_CONFERENCE_ROOM_ROW)
                        KELVO_INSTALL_SETTING_KEYS(KELVO_INSTALL_ROW)};
    return table;
}

#undef KELVO_INSTALL_ROW
#undef KELVO_CONFERENCE_ROOM_ROW
#undef KELVO_PROXY_ROW
#undef KELVO_APPLICATION_ROW
#undef KELVO_USER_ROW
#undef KELVO_KEY_ROW

const KeyInfo *findKey(int type, int number)
{
    // Both parts must match: the number alone does not identify a key. An unknown pair gives null,
    // which the callers below handle.
    for (const KeyInfo &info : keyTable()) {
        if (info.type == type && info.number == number)
            return &info;
    }
    return nullptr;
}

} // namespace

// A bare number names no key set; Settings accepts such a key for whichever type it holds.
SettingKey::SettingKey(int number)
    : m_Number(number)
    , m_Type(AnyType)
{ }

SettingKey::SettingKey(UserKey key)
    : m_Number(key)
    , m_Type(UserType)
{ }

SettingKey::SettingKey(ApplicationKey key)
    : m_Number(key)
    , m_Type(ApplicationType)
{ }

SettingKey::SettingKey(ProxyKey key)
    : m_Number(key)
    , m_Type(ProxyType)
{ }

SettingKey::SettingKey(ConferenceRoomKey key)
    : m_Number(key)
    , m_Type(ConferenceRoomType)
{ }

SettingKey::SettingKey(InstallKey key)
    : m_Number(key)
    , m_Type(InstallType)
{ }

bool SettingKey::isKnown(int type, int number)
{
    return findKey(type, number) != nullptr;
}

QString SettingKey::name(int type, int number)
{
    const KeyInfo *info = findKey(type, number);
    // An unknown key still gets a printable name: number 42 gives "Key42".
    return info ? QString::fromLatin1(info->name) : QStringLiteral("Key%1").arg(number);
}

QVariant SettingKey::defaultValue(int type, int number)
{
    const KeyInfo *info = findKey(type, number);
    // The invalid QVariant tells Settings::value() that there is no default and no type to convert
    // to.
    return info ? info->defaultValue : QVariant();
}

} // namespace Setting
} // namespace Kelvo
