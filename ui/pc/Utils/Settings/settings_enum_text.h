#pragma once

#include <QtCore/QMetaEnum>
#include <QtCore/QString>

namespace Utils {
namespace Settings {

// The log form of a settings enumeration value: "<holder scope>::Value(<key>)",
// with the number in the parentheses when the value has no key.
template<typename Holder>
QString enumText(int value)
{
    static const QMetaEnum metaEnum = QMetaEnum::fromType<typename Holder::Value>();
    static const QString format
        = QStringLiteral("%1::%2(%3)")
              .arg(QString::fromLatin1(metaEnum.scope()), QString::fromLatin1(metaEnum.name()));
    const char *key = metaEnum.valueToKey(value);
    return format.arg(key ? QString::fromLatin1(key) : QString::number(value));
}

} // namespace Settings
} // namespace Utils
