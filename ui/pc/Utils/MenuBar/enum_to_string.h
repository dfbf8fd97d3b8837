#pragma once

#include "Utils/MenuBar/action_group_id.h"
#include "Utils/MenuBar/action_id.h"
#include "Utils/MenuBar/context.h"
#include "Utils/MenuBar/item_type.h"
#include "Utils/MenuBar/menu_id.h"
#include "Utils/MenuBar/text_id.h"
#include "Utils/MenuBar/window_context.h"

#include <QtCore/QMetaEnum>
#include <QtCore/QString>

namespace Utils {
namespace MenuBar {

// "<holder class>::Value(<key>)" for a key of the holder's enumeration, else
// with the number, for the log.
template<typename Holder>
QString holderEnumToString(int value)
{
    const QMetaEnum metaEnum = QMetaEnum::fromType<typename Holder::Value>();
    const char *key = metaEnum.valueToKey(value);
    return QStringLiteral("%1::%2(%3)")
        .arg(QLatin1String(Holder::staticMetaObject.className()),
             QLatin1String(metaEnum.enumName()), key ? QLatin1String(key) : QString::number(value));
}

inline QString enumToString(WindowContext::Value value)
{
    return holderEnumToString<WindowContext>(value);
}

inline QString enumToString(ItemType::Value value)
{
    return holderEnumToString<ItemType>(value);
}

} // namespace MenuBar
} // namespace Utils
