#pragma once

#include "settings_item_text_id.h"
#include "settings_page_type.h"
#include "settings_section_type.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtQml/QQmlListProperty>

#include <quor/trace_scope.h>

namespace Utils {
namespace Settings {

class PageContentProvider;
class SettingsSection;

// One page of the settings: its title and icons, its non-empty sections and
// the page handler that fills them.
class SettingsPage : public QObject
{
    Q_OBJECT
    Q_PROPERTY(Utils::Settings::SettingsPageType::Value type READ getType CONSTANT)
    Q_PROPERTY(QString title READ getTitle NOTIFY titleChanged)
    Q_PROPERTY(QString iconBase READ getIconBase CONSTANT)
    Q_PROPERTY(QQmlListProperty<Utils::Settings::SettingsSection> sections READ sectionsProperty
                   NOTIFY sectionsChanged)

public:
    // The page owns the handler; it may be null for a page nothing fills.
    SettingsPage(SettingsPageType::Value type, PageContentProvider *contentProvider,
                 QObject *parent);
    ~SettingsPage() override;

    SettingsPageType::Value getType() const;
    QString getTitle() const;
    QString getIconBase() const;
    PageContentProvider *getContentProvider() const;
    QList<SettingsSection *> getSections() const;
    bool hasNoSections() const;

    // Lists a section that has items; the page drops it once it is empty.
    void appendSection(SettingsSection *section);

    // The help context of the focused control when it has one, else the page's.
    QString getHelpContext() const;
    static QString getHelpContextForItem(SettingsItemTextId::Value textId);
    // The "settingsTextId" of the object or of its nearest parent that has one; -1 for none.
    static int findFocusItemSettingsTextId(const QObject *object);
    // Sections whose drop-down and switch values the core library caches.
    static bool isCacheableSection(SettingsSectionType::Value type);

signals:
    void titleChanged(const QString &title);
    void sectionsChanged();

public slots:
    // Tells the handler whether this page is the one now shown.
    void pageChanged(QObject *activePage);
    void activateSection(Utils::Settings::SettingsSectionType::Value sectionType,
                         Utils::Settings::SettingsItemTextId::Value itemTextId);

protected:
    bool event(QEvent *event) override;

private slots:
    void sectionItemsChanged();

private:
    QQmlListProperty<SettingsSection> sectionsProperty();
    static int sectionCount(QQmlListProperty<SettingsSection> *list);
    static SettingsSection *sectionAt(QQmlListProperty<SettingsSection> *list, int index);

    const Quor::Core::Logging::CTraceScope m_TraceScope;
    const SettingsPageType::Value m_Type;
    PageContentProvider *const m_ContentProvider;
    QList<SettingsSection *> m_Sections;
};

} // namespace Settings
} // namespace Utils
