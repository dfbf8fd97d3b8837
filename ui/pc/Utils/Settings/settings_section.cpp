#include "settings_section.h"

#include "Utils/Settings/settings_item.h"
#include "Utils/checked_connect.h"

#include <quor/checks.h>

namespace Utils {
namespace Settings {

SettingsSection::SettingsSection(SettingsSectionType::Value type, QObject *page)
    : QObject(page)
    , m_Type(type)
{ }

SettingsSectionType::Value SettingsSection::getType() const
{
    return m_Type;
}

bool SettingsSection::isVisible() const
{
    return m_Visible;
}

QList<SettingsItem *> SettingsSection::getItems() const
{
    return m_Items;
}

void SettingsSection::addItem(SettingsItem *item)
{
    // clang-format off
    CHECK_RETURN(!m_Items.contains( item ));
    // clang-format on
    m_Items.append(item);
    CONNECT(item, &QObject::destroyed, this, &SettingsSection::removeItemFromList);
    emit itemsChanged();
}

void SettingsSection::setVisible(bool visible)
{
    if (m_Visible == visible)
        return;
    m_Visible = visible;
    emit visibleChanged(visible);
}

void SettingsSection::removeItemFromList(QObject *item)
{
    m_Items.removeOne(static_cast<SettingsItem *>(item));
    emit itemsChanged();
}

QQmlListProperty<SettingsItem> SettingsSection::itemsProperty()
{
    return QQmlListProperty<SettingsItem>(this, nullptr, &SettingsSection::itemCount,
                                          &SettingsSection::itemAt);
}

int SettingsSection::itemCount(QQmlListProperty<SettingsItem> *list)
{
    return static_cast<SettingsSection *>(list->object)->m_Items.size();
}

SettingsItem *SettingsSection::itemAt(QQmlListProperty<SettingsItem> *list, int index)
{
    return static_cast<SettingsSection *>(list->object)->m_Items.value(index, nullptr);
}

} // namespace Settings
} // namespace Utils
