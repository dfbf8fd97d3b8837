#pragma once

#include <QtCore/QJsonObject>
#include <QtCore/QString>
#include <QtCore/QVariant>

namespace Win {
namespace Registry {

// Registry value types as the native back end keeps them: text (REG_SZ),
// 32-bit and 64-bit numbers (REG_DWORD, REG_QWORD), bytes (REG_BINARY), a text
// list (REG_MULTI_SZ) and no data (REG_NONE, an invalid QVariant).
class RegistryValueCodec
{
public:
    // The value as it reads back after being written: numbers keep their
    // width, a bool becomes "true"/"false", other types their text. False
    // for a value without a text form.
    static bool toStoredValue(const QVariant &value, QVariant *stored);

    static QJsonObject encode(const QString &name, const QVariant &storedValue);
    // False, with the reason in error, for an entry that is no valid value.
    static bool decode(const QJsonObject &entry, QString *name, QVariant *value, QString *error);
};

} // namespace Registry
} // namespace Win
