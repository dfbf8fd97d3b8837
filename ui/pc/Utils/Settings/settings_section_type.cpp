/*
 * Tells whether an integer is one of the declared section types; -1 passes too, since Invalid is
 * itself a key.
 */
#include "settings_section_type.h"

#include <QtCore/QMetaEnum>

namespace Utils {
namespace Settings {

bool SettingsSectionType::isValid(int value)
{
    return QMetaEnum::fromType<Value>().valueToKey(value) != nullptr;
}

} // namespace Settings
} // namespace Utils
