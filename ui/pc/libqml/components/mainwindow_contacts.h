#pragma once

#include "mainwindow_services.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QSharedPointer>

class QAbstractItemModel;

namespace Kelvo {
namespace Contacts {
class IContact;
class IGroup;
} // namespace Contacts
namespace Models {
class ContactGroupSortProxy;
class SearchFilter;
class SearchGroups;
class SelectionHandler;
} // namespace Models
} // namespace Kelvo

namespace Utils {
class ContactSelectionHandler;
}

namespace QML {

// The contact list of the main window: the user's groups, the contacts a
// search finds under "My Contacts", the selection over them, the commands on
// the selected contacts and the executives the user may call for.
class MainWindowContacts : public QObject
{
    Q_OBJECT

public:
    MainWindowContacts(const MainWindowServices &services, QObject *parent);
    ~MainWindowContacts() override;

    // A sorted view of the source, child of the parent.
    static Kelvo::Models::ContactGroupSortProxy *createSortProxy(QAbstractItemModel *source,
                                                                 QObject *parent);
    static QString personalGroupName();

    Kelvo::Models::SearchFilter *searchFilter() const;
    Kelvo::Models::SearchGroups *searchGroups() const;
    Kelvo::Models::ContactGroupSortProxy *searchSortProxy() const;
    Kelvo::Models::ContactGroupSortProxy *groupsSortProxy() const;
    // The list the contact view shows, and the one of the search field.
    Kelvo::Models::SelectionHandler *list() const;
    Kelvo::Models::SelectionHandler *searchList() const;
    Utils::ContactSelectionHandler *selection() const;
    void clearSelection();
    QObject *ownContact() const;
    bool hasGroups() const;
    bool isShowOfflineContacts() const;
    QAbstractItemModel *executivesModel() const;
    QObject *executiveCallContact() const;
    void setExecutiveCallContact(QObject *contact);
    // The executive whose id the value holds; false when there is none.
    bool setExecutiveCallContactById(const QVariant &id);
    void invalidateExecutives();
    // The executives sort again: the selector and "Call As:" follow.
    void resortExecutives();
    void retranslate();

    // The user's setting; hidden offline contacts leave the groups.
    void setShowOfflineContacts(bool show);
    void restoreShowOfflineContacts();
    void removeSelected();
    void addSelectedToGroup(int groupId);
    void removeSelectedFromGroup(int groupId);

signals:
    void hasGroupsChanged();
    void showOfflineContactsChanged();
    void executiveCallContactChanged();

private:
    void createModels();
    void connectContacts();
    void createExecutivesModel();
    QList<Kelvo::Contacts::IContact *> selectedContacts() const;
    QString removalQuestion(const QList<QObject *> &removable) const;

    MainWindowServices m_Services;
    Kelvo::Models::SearchFilter *m_SearchFilter = nullptr;
    Kelvo::Models::SearchGroups *m_SearchGroups = nullptr;
    QSharedPointer<Kelvo::Contacts::IGroup> m_PersonalGroup;
    Kelvo::Models::ContactGroupSortProxy *m_SearchSortProxy = nullptr;
    Kelvo::Models::ContactGroupSortProxy *m_GroupsSortProxy = nullptr;
    Kelvo::Models::SelectionHandler *m_List = nullptr;
    Kelvo::Models::SelectionHandler *m_SearchList = nullptr;
    Utils::ContactSelectionHandler *m_Selection = nullptr;
    QPointer<QAbstractItemModel> m_ExecutivesModel;
    bool m_ShowOfflineContacts = false;
};

} // namespace QML
