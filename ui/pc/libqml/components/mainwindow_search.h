#pragma once

#include "mainwindow_services.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QSharedPointer>
#include <QtCore/QTimer>

class QAbstractItemModel;

namespace Kelvo {
namespace Contacts {
class IGroup;
}
namespace Models {
class ChatRoomsFilter;
class ContactGroupSortProxy;
class SearchGroups;
} // namespace Models
} // namespace Kelvo

namespace Utils::Search {
class SearchManager;
}

namespace QML {

class MainWindowContacts;
class MainWindowNavigation;

// The search field of the main window and the enterprise directory: the
// typed text filters the contacts, the rooms or the directory, and the
// contact list shows what it found.
class MainWindowSearch : public QObject
{
    Q_OBJECT

public:
    MainWindowSearch(const MainWindowServices &services, MainWindowContacts &contacts,
                     const MainWindowNavigation &navigation, Kelvo::Models::ChatRoomsFilter *rooms,
                     QObject *parent);

    QString text() const;
    void setText(const QString &text);
    // A new text: the rooms' filter at once, the others after a pause in typing.
    void textChanged(const QString &text, bool clearSelection);
    // Applies a text whose pause has not ended yet.
    void applyPending();
    // Applies the text after the pause in typing.
    void apply();
    // The text again, for the view that now shows.
    void refresh();
    void clearText();
    bool isSearchView() const;
    bool isPresenceSearch() const;
    void setPresenceSearch(bool presenceSearch);
    bool isEnterpriseSearching() const;
    // The whole directory, when its view first shows.
    void loadDirectory();
    void updatePrimarySortField();
    void updateFuriganaSelected();
    void retranslate();
    // Directory results get presence like the contact list.
    void addPresenceOnDemand();

signals:
    void isSearchViewChanged();
    void isPresenceSearchChanged();
    void enterpriseSearchingChanged();
    // The callable address the text holds, or empty.
    void dialNumberChanged(const QString &number);

private:
    void createDirectory();
    QList<Kelvo::Models::ContactGroupSortProxy *> directoryProxies() const;
    QAbstractItemModel *resultsModel() const;

    MainWindowServices m_Services;
    MainWindowContacts &m_Contacts;
    const MainWindowNavigation &m_Navigation;
    QPointer<Kelvo::Models::ChatRoomsFilter> m_Rooms;
    QString m_Text;
    QTimer m_Delay{this};
    bool m_PresenceSearch = false;
    Utils::Search::SearchManager *m_Manager = nullptr;
    Kelvo::Models::SearchGroups *m_DirectoryGroups = nullptr;
    QSharedPointer<Kelvo::Contacts::IGroup> m_DirectoryGroup;
    Kelvo::Models::ContactGroupSortProxy *m_DirectorySortProxy = nullptr;
    Kelvo::Models::ContactGroupSortProxy *m_DirectorySearchSortProxy = nullptr;
};

} // namespace QML
