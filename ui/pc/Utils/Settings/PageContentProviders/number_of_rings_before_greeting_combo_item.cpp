/*
 * Adds a fixed upper limit to an ordinary settings item: the constructor stores it once, and the
 * getter can serve a constant property because the value never changes afterwards.
 */
#include "number_of_rings_before_greeting_combo_item.h"

namespace Utils {
namespace Settings {

NumberOfRingsBeforeGreetingComboItem::NumberOfRingsBeforeGreetingComboItem(
    SettingsItemType::Value type, PageContentProvider *provider, SettingsItemTextId::Value textId,
    int rangeMax, QObject *parent)
    : SettingsItem(type, provider, textId, parent)
    , m_NumberOfRingsRangeMax(rangeMax)
{ }

int NumberOfRingsBeforeGreetingComboItem::getNumberOfRingsRangeMax() const
{
    return m_NumberOfRingsRangeMax;
}

} // namespace Settings
} // namespace Utils
