#pragma once

#include <kelvo/contacts/search_type.h>
#include <kelvo/controllers/search/search_controller.h>
#include <kelvo/models/search_groups.h>
#include <kelvo/sessions/session_manager_base.h>

#include <QtCore/QAbstractItemModel>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QPointer>

namespace Utils {
namespace Search {

class Search;

// The contact search of one search field: its back-ends by search type,
// each showing one group of the given search groups, and the enterprise
// directory on demand.
class SearchManager : public QObject
{
    Q_OBJECT
public:
    SearchManager(Kelvo::Sessions::SessionManagerBase *session,
                  Kelvo::Models::SearchGroups *resultGroups,
                  Kelvo::Controllers::Search::SearchController *controller,
                  QObject *parent = nullptr);
    ~SearchManager() override;

    void addSearch(Search *search);
    void activateSearch(Kelvo::Contacts::Search::SearchType type);
    void deactivateSearch(Kelvo::Contacts::Search::SearchType type);
    void deactivateAll();
    // Makes the enterprise directory's back-end; its results' model (the
    // owner filters it), or null. The directory loads with the first
    // loadEnterpriseDirectory, not before: a large directory costs nothing
    // until something shows it.
    QAbstractItemModel *createEnterpriseSearch();
    // Loads the whole enterprise directory, once per back-end.
    void loadEnterpriseDirectory();
    Search *getEnterpriseSearch() const { return m_JaskEnterprise; }
    QList<Search *> getSearches() const { return m_Searches.values(); }
    bool isSearching(Kelvo::Contacts::Search::SearchType type) const;
    void setSearchText(const QString &text);
    // The text last given to this manager; empty after an empty text. Each
    // manager keeps its own, so two search fields never mix their results.
    QString searchText() const { return m_SearchText; }
    void clearSearchText();
    void updateGroupNames();

public slots:
    void firstTimeCheck(Kelvo::Contacts::Search::SearchType searchType);

signals:
    void enterpriseSearching(bool searching);

private:
    Search *make(Kelvo::Contacts::Search::SearchType type) const;

    QMap<Kelvo::Contacts::Search::SearchType, Search *> m_Searches;
    Search *m_JaskEnterprise = nullptr;
    QString m_SearchText;
    QPointer<Kelvo::Models::SearchGroups> m_ResultGroups;
    QPointer<Kelvo::Controllers::Search::SearchController> m_SearchController;
    QPointer<Kelvo::Sessions::SessionManagerBase> m_Session;
};

} // namespace Search
} // namespace Utils
