/*
 * Owns the search back-ends and sends each typed text to those that can take it. The text
 * back-ends sit in m_Searches by type, while the enterprise directory made by
 * createEnterpriseSearch is held apart, so typing neither clears nor searches it. A new text
 * passes through three rounds: groups are shown or hidden, old results are cleared, then the
 * searches start.
 */
#include "search_manager.h"

#include "Utils/Core/checked_connect.h"
#include "search.h"
#include "search_log.h"

#include <kelvo/contacts/contacts.h>
#include <kelvo/contacts/contacts_impl.h>
#include <kelvo/controllers/search/search_controller.h>
#include <kelvo/models/search_groups.h>

#include <quor/trace_scope.h>

namespace Utils {
namespace Search {

namespace {

using Kelvo::Contacts::Search::SearchType;

// The back-ends a manager makes at once, in this order.
const SearchType s_Backends[] = {Kelvo::Contacts::Search::Jask, Kelvo::Contacts::Search::Outlook,
                                 Kelvo::Contacts::Search::Ldap};

} // namespace

SearchManager::SearchManager(Kelvo::Sessions::SessionManagerBase *session,
                             Kelvo::Models::SearchGroups *resultGroups,
                             Kelvo::Controllers::Search::SearchController *controller,
                             QObject *parent)
    : QObject(parent)
    , m_ResultGroups(resultGroups)
    , m_SearchController(controller)
    , m_Session(session)
{
    // Without a controller m_Searches stays empty, so the loops over it do nothing.
    if (!m_SearchController) {
        SEARCH_LOG_ERROR << "m_SearchController failed. Returning from failed assertion";
        return;
    }
    for (SearchType type : s_Backends) {
        if (Search *search = make(type))
            addSearch(search);
    }
}

// The back-ends are made without a parent, so they are deleted here. clear comes first to cancel a
// request that is still running.
SearchManager::~SearchManager()
{
    for (Search *search : qAsConst(m_Searches)) {
        search->clear();
        delete search;
    }
    if (m_JaskEnterprise) {
        m_JaskEnterprise->clear();
        delete m_JaskEnterprise;
    }
}

Search *SearchManager::make(SearchType type) const
{
    return Search::create(m_Session, m_SearchController, type,
                          m_SearchController ? m_SearchController->config() : nullptr,
                          m_ResultGroups, nullptr);
}

// The insert has to come first, as activateSearch finds the back-end through m_Searches.
void SearchManager::addSearch(Search *search)
{
    if (!search)
        return;
    m_Searches.insert(search->getSearchType(), search);
    activateSearch(search->getSearchType());
}

void SearchManager::activateSearch(SearchType type)
{
    if (Search *search = m_Searches.value(type))
        search->activate();
}

void SearchManager::deactivateSearch(SearchType type)
{
    if (Search *search = m_Searches.value(type))
        search->deactivate();
}

void SearchManager::deactivateAll()
{
    for (Search *search : qAsConst(m_Searches))
        search->deactivate();
}

// The directory is made on the first call and kept. It is not activated here, so its contacts
// reach the caller through the returned model and not through a result group.
QAbstractItemModel *SearchManager::createEnterpriseSearch()
{
    if (!m_JaskEnterprise)
        m_JaskEnterprise = make(Kelvo::Contacts::Search::JaskEnterprise);
    if (!m_JaskEnterprise)
        return nullptr;
    CONNECT(m_JaskEnterprise, &Search::searching, this, &SearchManager::enterpriseSearching);
    return m_JaskEnterprise->getContacts()->getModel(Kelvo::Contacts::Contacts::ContactListKind);
}

// Does nothing until createEnterpriseSearch has made the directory; after the first load, further
// calls send no request.
void SearchManager::loadEnterpriseDirectory()
{
    if (m_JaskEnterprise)
        m_JaskEnterprise->onFirstTimeCheck();
}

bool SearchManager::isSearching(SearchType type) const
{
    if (Search *search = m_Searches.value(type))
        return search->isSearching();
    return m_JaskEnterprise && m_JaskEnterprise->getSearchType() == type
        && m_JaskEnterprise->isSearching();
}

void SearchManager::setSearchText(const QString &text)
{
    TRACE_SCOPE("SearchManager::setSearchText");
    if (text.isEmpty()) {
        clearSearchText();
        return;
    }
    m_SearchText = text;
    // Activation comes before searching because search turns down a back-end whose group is not on
    // display.
    for (Search *search : qAsConst(m_Searches)) {
        if (search->isEnabled())
            activateSearch(search->getSearchType());
        else
            deactivateSearch(search->getSearchType());
    }
    // Every back-end is cleared, disabled ones too, before a search starts, so requests for the
    // old text are cancelled first.
    for (Search *search : qAsConst(m_Searches))
        search->clear();
    for (Search *search : qAsConst(m_Searches)) {
        if (search->isEnabled() && search->isAvailable() && search->isAllowed()
            && search->canSearch())
            search->search(m_SearchText);
    }
}

void SearchManager::clearSearchText()
{
    m_SearchText.clear();
    for (Search *search : qAsConst(m_Searches))
        search->clear();
}

void SearchManager::updateGroupNames()
{
    for (Search *search : qAsConst(m_Searches)) {
        if (search->isEnabled())
            search->updateGroupName();
    }
}

// A back-end made here is stored but not activated; the next setSearchText shows its group if it
// is enabled.
void SearchManager::firstTimeCheck(SearchType searchType)
{
    Search *search = m_Searches.value(searchType);
    if (!search) {
        search = make(searchType);
        if (!search)
            return;
        m_Searches.insert(searchType, search);
    }
    search->onFirstTimeCheck();
}

} // namespace Search
} // namespace Utils
