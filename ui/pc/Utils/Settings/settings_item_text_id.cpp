/*
 * Accepts a number as a text id only when the enumeration names it.
 */
#include "settings_item_text_id.h"

#include <QtCore/QMetaEnum>

namespace Utils {
namespace Settings {

bool SettingsItemTextId::isValid(int value)
{
    return QMetaEnum::fromType<Value>().valueToKey(value) != nullptr;
}

} // namespace Settings
} // namespace Utils
