/*
 * Gives menu-bar enumerations a log text and a validity test, both read from Qt's meta-object
 * data. The enumToString and isValid overloads choose the holder class from the type of the value
 * and pass it to the two templates, which work for any holder that registers its Value with
 * Q_ENUM.
 */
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
    // Null when no key has this number. Context 42 gives
    // "Utils::MenuBar::Context::Value(EMainWindow)", while 99 gives the same text with 99 in the
    // brackets.
    const char *key = metaEnum.valueToKey(value);
    return QStringLiteral("%1::%2(%3)")
        .arg(QLatin1String(Holder::staticMetaObject.className()),
             QLatin1String(metaEnum.enumName()), key ? QLatin1String(key) : QString::number(value));
}

// True when the value is a key of the holder's enumeration.
template<typename Holder>
bool holderIsValid(int value)
{
    // EInvalid is a key like the others, so it passes; only numbers outside the enumeration fail.
    return QMetaEnum::fromType<typename Holder::Value>().valueToKey(value) != nullptr;
}

inline QString enumToString(Context::Value value)
{
    return holderEnumToString<Context>(value);
}

inline QString enumToString(ItemType::Value value)
{
    return holderEnumToString<ItemType>(value);
}

inline QString enumToString(MenuId::Value value)
{
    return holderEnumToString<MenuId>(value);
}

inline QString enumToString(ActionId::Value value)
{
    return holderEnumToString<ActionId>(value);
}

inline QString enumToString(ActionGroupId::Value value)
{
    return holderEnumToString<ActionGroupId>(value);
}

inline QString enumToString(TextId::Value value)
{
    return holderEnumToString<TextId>(value);
}

inline QString enumToString(WindowContext::Value value)
{
    // Combined bits have no key of their own: EMainWindow with ECommsWindow is 6 and is written as
    // the number.
    return holderEnumToString<WindowContext>(value);
}

// The static type decides the outcome: 65 is valid as a MenuId::Value but not as a Context::Value.
inline bool isValid(Context::Value value)
{
    return holderIsValid<Context>(value);
}

inline bool isValid(ItemType::Value value)
{
    return holderIsValid<ItemType>(value);
}

inline bool isValid(MenuId::Value value)
{
    return holderIsValid<MenuId>(value);
}

inline bool isValid(ActionId::Value value)
{
    return holderIsValid<ActionId>(value);
}

inline bool isValid(ActionGroupId::Value value)
{
    return holderIsValid<ActionGroupId>(value);
}

inline bool isValid(TextId::Value value)
{
    return holderIsValid<TextId>(value);
}

} // namespace MenuBar
} // namespace Utils
