#pragma once

#include "settings_section_type.h"

#include <QtCore/QObject>
#include <QtQml/QQmlListProperty>

namespace Utils {
namespace Settings {

class SettingsItem;

// One titled group of items on a settings page.
class SettingsSection : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Utils::Settings::SettingsSectionType::Value type READ getType CONSTANT)
    Q_PROPERTY(bool visible READ isVisible WRITE setVisible NOTIFY visibleChanged)
    Q_PROPERTY(QQmlListProperty<Utils::Settings::SettingsItem> items READ itemsProperty NOTIFY
                   itemsChanged)

public:
    SettingsSection(SettingsSectionType::Value type, QObject *page);

    SettingsSectionType::Value getType() const;
    bool isVisible() const;
    QList<SettingsItem *> getItems() const;

    // An item already in the section is refused.
    void addItem(SettingsItem *item);

signals:
    void visibleChanged(bool visible);
    void itemsChanged();
    // The section is to be shown and focused.
    void activated();

public slots:
    void setVisible(bool visible);
    void removeItemFromList(QObject *item);

private:
    QQmlListProperty<SettingsItem> itemsProperty();
    static int itemCount(QQmlListProperty<SettingsItem> *list);
    static SettingsItem *itemAt(QQmlListProperty<SettingsItem> *list, int index);

    const SettingsSectionType::Value m_Type;
    bool m_Visible = true;
    QList<SettingsItem *> m_Items;
};

} // namespace Settings
} // namespace Utils
