#pragma once

#include <QtCore/QMetaEnum>
#include <QtCore/QString>

namespace Kelvo {
namespace Utils {

// The name of an enumeration value for log lines, or its number when the
// value has no name.
template<typename E>
QString enumKey(E value)
{
    const char *key = QMetaEnum::fromType<E>().valueToKey(value);
    return key ? QString::fromLatin1(key) : QString::number(value);
}

} // namespace Utils
} // namespace Kelvo
