#pragma once

#include "settings_config.h"
#include "settings_item_text_id.h"
#include "settings_section_type.h"

#include <QtCore/QObject>
#include <QtQml/QQmlListProperty>

#include <quor/trace_scope.h>

namespace Utils {
namespace Settings {

class PageContentProvider;
class SettingsItem;

// One titled group of items on a settings page. It can bring one of its items
// into view when the settings are opened at a place.
class SettingsSection : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Utils::Settings::SettingsSectionType::Value type READ getType CONSTANT)
    Q_PROPERTY(QString header READ getHeader NOTIFY headerChanged)
    Q_PROPERTY(bool visible READ isVisible WRITE setVisible NOTIFY visibleChanged)
    Q_PROPERTY(QQmlListProperty<Utils::Settings::SettingsItem> items READ itemsProperty NOTIFY
                   itemsChanged)

public:
    SettingsSection(SettingsSectionType::Value type, QObject *page);

    SettingsSectionType::Value getType() const;
    QString getHeader() const;
    bool isVisible() const;
    bool isEmpty() const;
    QList<SettingsItem *> getItems() const;

    // Deletes the items and lets the provider fill the section again.
    void configure(PageContentProvider *provider, const SettingsConfig &config);
    // An item already in the section is refused.
    void addItem(SettingsItem *item);
    // Shows the section 10 ms later and then focuses the first item, in
    // depth-first order, that carries the text id.
    void activate(SettingsItemTextId::Value itemTextId);

signals:
    void headerChanged(const QString &header);
    void visibleChanged(bool visible);
    void itemsChanged();
    // The section is to be shown and focused.
    void activated();

public slots:
    void setVisible(bool visible);
    void removeItemFromList(QObject *item);

protected:
    bool event(QEvent *event) override;

private:
    static SettingsItem *activateChildItem(SettingsItem *item, SettingsItemTextId::Value textId);
    SettingsItem *findItem(SettingsItemTextId::Value textId) const;

    QQmlListProperty<SettingsItem> itemsProperty();
    static int itemCount(QQmlListProperty<SettingsItem> *list);
    static SettingsItem *itemAt(QQmlListProperty<SettingsItem> *list, int index);

    const Quor::Core::Logging::CTraceScope m_TraceScope;
    const SettingsSectionType::Value m_Type;
    bool m_Visible = true;
    QList<SettingsItem *> m_Items;
};

} // namespace Settings
} // namespace Utils
