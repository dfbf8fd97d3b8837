#pragma once

#include "Utils/Settings/settings_item.h"

namespace Utils {
namespace Settings {

// The ring count before the voicemail greeting; QML offers "0" and "2" up to
// the range maximum.
class NumberOfRingsBeforeGreetingComboItem : public SettingsItem
{
    Q_OBJECT
    Q_PROPERTY(int numberOfRingsRangeMax READ getNumberOfRingsRangeMax CONSTANT)

public:
    NumberOfRingsBeforeGreetingComboItem(SettingsItemType::Value type,
                                         PageContentProvider *provider,
                                         SettingsItemTextId::Value textId, int rangeMax,
                                         QObject *parent);

    int getNumberOfRingsRangeMax() const;

private:
    const int m_NumberOfRingsRangeMax;
};

} // namespace Settings
} // namespace Utils
