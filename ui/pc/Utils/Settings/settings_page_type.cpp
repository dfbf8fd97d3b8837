/*
 * Tests an integer against the keys of Value; -1 (Invalid) passes too.
 */
#include "settings_page_type.h"

#include <QtCore/QMetaEnum>

namespace Utils {
namespace Settings {

bool SettingsPageType::isValid(int value)
{
    return QMetaEnum::fromType<Value>().valueToKey(value) != nullptr;
}

} // namespace Settings
} // namespace Utils
