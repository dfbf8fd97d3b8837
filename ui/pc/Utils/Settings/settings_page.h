#pragma once

#include "settings_config.h"
#include "settings_item_text_id.h"
#include "settings_page_type.h"
#include "settings_section_type.h"

#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtQml/QQmlListProperty>

#include <quor/trace_scope.h>

namespace Kelvo {
namespace ApiProvider {
class Controller;
}
} // namespace Kelvo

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
    // The page owns the handler; it may be null for a page nothing fills. The
    // API controller hears the changes of the cacheable items.
    SettingsPage(SettingsPageType::Value type, PageContentProvider *contentProvider,
                 QObject *parent, Kelvo::ApiProvider::Controller *apiController = nullptr);
    ~SettingsPage() override;

    SettingsPageType::Value getType() const;
    QString getTitle() const;
    QString getIconBase() const;
    PageContentProvider *getContentProvider() const;
    QList<SettingsSection *> getSections() const;
    bool hasNoSections() const;

    // Lists a section that has items; the page drops it once it is empty.
    void appendSection(SettingsSection *section);
    // Rebuilds the sections for the run situation; showLogin gives the General
    // page its Login section. For a signed-in session the values of the
    // cacheable items are collected.
    void configure(const SettingsConfig &config, bool showLogin);
    // Values of the cacheable items by text id key, from the last configure.
    QMap<QString, QString> getCollectedItems() const;
    void clearCollectedItems();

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
    void deleteSections();
    void collectItems(const SettingsSection *section);
    QQmlListProperty<SettingsSection> sectionsProperty();
    static int sectionCount(QQmlListProperty<SettingsSection> *list);
    static SettingsSection *sectionAt(QQmlListProperty<SettingsSection> *list, int index);

    const Quor::Core::Logging::CTraceScope m_TraceScope;
    QMap<QString, QString> m_CollectedItems;
    const SettingsPageType::Value m_Type;
    PageContentProvider *const m_ContentProvider;
    QList<SettingsSection *> m_Sections;
    QPointer<Kelvo::ApiProvider::Controller> m_ApiController;
};

} // namespace Settings
} // namespace Utils
