#pragma once

#include "settings_config.h"
#include "settings_item_text_id.h"
#include "settings_page.h"
#include "settings_page_type.h"
#include "settings_section_type.h"

#include <QtCore/QAbstractListModel>
#include <QtCore/QMap>
#include <QtCore/QPointer>

#include <quor/trace_scope.h>

namespace Kelvo {
namespace ApiProvider {
class Controller;
}
} // namespace Kelvo

namespace Utils {
namespace Settings {

// The list of settings pages that the login, main and settings windows show,
// with the page shown last.
class SettingsModel : public QAbstractListModel
{
    Q_OBJECT
    Q_PROPERTY(QObject *activePage READ getActivePage NOTIFY activePageChanged)

public:
    enum Role { TitleRole = 0, IconBaseRole = 1, TypeRole = 2, ActiveRole = 3 };

    SettingsModel(Kelvo::ApiProvider::Controller *controller, QObject *parent);
    ~SettingsModel() override;

    // Rebuilds every page for the run situation; showLogin gives the General
    // page its Login section. For a signed-in session the cacheable values of
    // all pages are announced once through itemsCollected.
    void configure(const SettingsConfig &config, bool showLogin);
    // Builds the page of that type for the run situation and lists it in
    // place of the page of its type.
    void addPage(const SettingsConfig &config, SettingsPageType::Value type, bool showLogin);
    // Lists the page in the row of the page of its type, which is deleted, or
    // appends it; a page without sections is deleted instead.
    void addPage(SettingsPage *page);
    SettingsPage *getPage(SettingsPageType::Value type) const;
    SettingsPage *getActivePage() const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Invalid closes the settings: no handler stays active, the page is kept.
    Q_INVOKABLE void activatePage(int pageType, int sectionType = SettingsSectionType::Invalid,
                                  int itemTextId = SettingsItemTextId::Invalid);
    // The type of the adjacent page, -1 when there is none.
    Q_INVOKABLE int nextPageType() const;
    Q_INVOKABLE int prevPageType() const;

signals:
    void activePageChanged(QObject *activePage);
    // Values of the cacheable settings by text id key, for the core library's cache.
    void itemsCollected(const QMap<QString, QString> &items);
    // The troubleshooting switches of the advanced page, for the application.
    void basicLoggingRequested(bool enable);
    void advancedLoggingRequested(bool enable);

private slots:
    void pageSectionsChanged();

private:
    void buildPage(const SettingsConfig &config, SettingsPageType::Value type, bool showLogin);
    int activePageRow() const;

    const Quor::Core::Logging::CTraceScope m_TraceScope;
    QList<SettingsPage *> m_Pages;
    QPointer<SettingsPage> m_ActivePage;
    SettingsPageType::Value m_ActiveType = SettingsPageType::Invalid;
    QPointer<Kelvo::ApiProvider::Controller> m_Controller;
    QMap<QString, QString> m_CollectedItems;
};

} // namespace Settings
} // namespace Utils
