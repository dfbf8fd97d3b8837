#pragma once

#include <quor/xml.h>

#include <QtCore/QString>

namespace Kelvo {

// Text to the base library's byte strings (UTF-8) and back.
inline Quor::Bytes QSTB(const QString &text)
{
    return text.toUtf8();
}

inline QString BTQS(const Quor::Bytes &bytes)
{
    return QString::fromUtf8(bytes);
}

} // namespace Kelvo
