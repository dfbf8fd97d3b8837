#pragma once

#include <kelvo/contacts/search_type.h>
#include <kelvo/controllers/search/contact_search_data.h>
#include <kelvo/controllers/search/contact_search_result.h>
#include <kelvo/controllers/search/contact_search_result2.h>
#include <kelvo/controllers/search/search_controller.h>
#include <kelvo/models/search_groups.h>
#include <kelvo/utils/shared_pointer.h>

#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QVariant>

namespace Kelvo {
namespace Configuration {
class Config;
}
namespace Contacts {
class ContactsImpl;
class IContact;
class IGroup;
} // namespace Contacts
namespace Sessions {
class SessionManagerBase;
}
} // namespace Kelvo

namespace Utils {
namespace Search {

// One back-end of a contact search: it asks the core library's search
// controller, keeps what it finds as contacts of a store of its own and
// shows the store as one group of the owner's search groups.
class Search : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int minimumSearchLength READ getMinimumSearchLength CONSTANT)
    Q_PROPERTY(bool searching READ isSearching NOTIFY searching)
public:
    // The back-end of type (1 server directory, 2 enterprise directory, 6
    // Outlook, 7 corporate LDAP directory); null for another.
    static Search *create(Kelvo::Sessions::SessionManagerBase *session,
                          Kelvo::Controllers::Search::SearchController *controller,
                          Kelvo::Contacts::Search::SearchType type,
                          Kelvo::Configuration::Config *config,
                          Kelvo::Models::SearchGroups *resultGroups, QObject *parent);
    ~Search() override;

    void search(const QString &text);
    void startSearch(const Kelvo::Controllers::Search::ContactSearchData &data);
    void clear();
    void cancelSearch();
    void setSearching(bool searching);
    bool isSearching() const { return m_Searching; }
    int getMinimumSearchLength() const { return m_MinimumSearchLength; }
    void setMinimumSearchLength(int length) { m_MinimumSearchLength = length; }
    bool isActive() const;
    Kelvo::Contacts::ContactsImpl *getContacts() const { return m_Contacts; }
    void updateGroupName();

    virtual bool isAvailable() const;
    virtual bool isEnabled() const;
    virtual bool isAllowed() const;
    virtual bool canSearch() const;
    virtual void activate();
    virtual void deactivate();
    virtual void onFirstTimeCheck();
    virtual void updatePrimarySortField();
    virtual void updateFuriganaSelected();
    virtual Kelvo::Contacts::Search::SearchType getSearchType() const = 0;
    virtual QString getGroupName() const = 0;

signals:
    void searching(bool searching);

protected:
    Search(Kelvo::Sessions::SessionManagerBase *session,
           Kelvo::Controllers::Search::SearchController *controller,
           Kelvo::Configuration::Config *config, Kelvo::Models::SearchGroups *resultGroups,
           bool initialSearchPending, QObject *parent);

    virtual void clearResults();
    // A contact of the store for a result, not yet in its list; null for a result without fields.
    virtual Kelvo::Contacts::IContact *
    createContact(const Kelvo::Controllers::Search::ContactSearchResultPtr &result);
    // A contact of the store with these properties, marked as a search
    // result of the current text; null when the contact refuses them.
    Kelvo::Contacts::IContact *createContactWith(const QHash<int, QVariant> &properties);
    // The contact properties of a result, by Kelvo::Contacts::Properties::Key.
    QHash<int, QVariant>
    propertiesOf(const Kelvo::Controllers::Search::ContactSearchResultPtr &result) const;
    Kelvo::Controllers::Search::SearchController *controller() const { return m_Controller; }
    Kelvo::Configuration::Config *config() const { return m_Config; }
    bool isInitialSearchPending() const { return m_InitialSearchPending; }
    Kelvo::Utils::SharedPointer<Kelvo::Contacts::IGroup> group() const { return m_Group; }

protected slots:
    virtual void onPartialResult(QList<Kelvo::Controllers::Search::ContactSearchResultPtr> results);
    virtual void onSearchDone(QList<Kelvo::Controllers::Search::ContactSearchResultPtr> results);
    virtual void onSearchError(int code, QString error);

private:
    QPointer<Kelvo::Controllers::Search::SearchController> m_Controller;
    Kelvo::Configuration::Config *m_Config;
    QPointer<Kelvo::Controllers::Search::ContactSearchResult2> m_Result;
    Kelvo::Contacts::ContactsImpl *m_Contacts;
    QPointer<Kelvo::Models::SearchGroups> m_ResultGroups;
    Kelvo::Utils::SharedPointer<Kelvo::Contacts::IGroup> m_Group;
    // The text of the latest search, handed to each contact found.
    QString m_SearchText;
    int m_MinimumSearchLength = 1;
    bool m_InitialSearchPending;
    bool m_Searching = false;
    // Set when a search starts: its first page replaces the results, later pages add to them.
    bool m_FirstPagePending = false;
};

} // namespace Search
} // namespace Utils
