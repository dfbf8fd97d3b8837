/*
 * Turns the search text into what the contact lists show. textChanged stores the text and either
 * filters the rooms directly or starts a delay; when that ends, apply passes the text to the
 * filters and the search manager and then picks the list's model through resultsModel. The choice
 * depends on the text, the active view and whether directory search is set up. The directory
 * objects exist only if the configuration and the session allow them, so the methods test them for
 * null before use.
 */
#include "mainwindow_search.h"

#include "Utils/Core/checked_connect.h"
#include "Utils/Search/search.h"
#include "Utils/Search/search_manager.h"
#include "mainwindow_contacts.h"
#include "mainwindow_navigation.h"
#include "mainwindow_views.h"

#include <kelvo/configuration/config_item.h>
#include <kelvo/contacts/contacts_impl.h>
#include <kelvo/contacts/i_group.h>
#include <kelvo/models/chat_rooms_filter.h>
#include <kelvo/models/contact_group_sort_proxy.h>
#include <kelvo/models/search_filter.h>
#include <kelvo/models/search_groups.h>
#include <kelvo/models/selection_handler.h>
#include <kelvo/presence/presence_on_demand_handler.h>
#include <kelvo/sessions/session_manager_base.h>
#include <kelvo/utils/phone_number_parser.h>
#include <quor/checks.h>

#include <QtCore/QItemSelectionModel>

namespace QML {

namespace {

// Search results whose presence is shown on demand.
constexpr int s_PresenceModelKind = 0x10000;
// Counted from the last change: with letters typed at 0, 300 and 600 ms, the timer restarts twice
// and the search runs once, at about 1600 ms.
constexpr int kTypingPauseMs = 1000;

} // namespace

MainWindowSearch::MainWindowSearch(const MainWindowServices &services, MainWindowContacts &contacts,
                                   const MainWindowNavigation &navigation,
                                   Kelvo::Models::ChatRoomsFilter *rooms, QObject *parent)
    : QObject(parent)
    , m_Services(services)
    , m_Contacts(contacts)
    , m_Navigation(navigation)
    , m_Rooms(rooms)
{
    // This has to come first, because the start in the directory view below needs the sort proxy
    // it creates.
    createDirectory();
    CONNECT(&m_Delay, &QTimer::timeout, this, &MainWindowSearch::apply);
    m_Delay.setObjectName(QStringLiteral("searchTextChangedDelay"));
    m_Delay.setInterval(kTypingPauseMs);
    m_Delay.setSingleShot(true);
    // A start in the directory view shows the directory results from the first frame.
    if (m_Navigation.startsInDirectory() && m_DirectorySortProxy)
        m_Contacts.list()->setSourceModel(m_DirectorySortProxy);
}

// The enterprise directory's results under "Directory", searching until
// they first arrived.
void MainWindowSearch::createDirectory()
{
    using Kelvo::Configuration::ConfigItem;
    // Returning here leaves the manager, the group and both proxies null, and the contact search
    // then works without them.
    if (!m_Services.isConfigOn(ConfigItem::EnterpriseDirectorySearch) || !m_Services.session)
        return;
    m_Manager = new Utils::Search::SearchManager(m_Services.session, m_Contacts.searchGroups(),
                                                 m_Services.session->searchController(), this);
    QAbstractItemModel *directory = m_Manager->createEnterpriseSearch();
    // From here on the manager can exist without a directory group or proxies, so a test of one
    // says nothing about the others.
    if (!directory)
        return;
    m_DirectoryGroups = new Kelvo::Models::SearchGroups(m_Services.config(), this);
    m_DirectoryGroup = m_DirectoryGroups->addSearchModel(directory);
    m_DirectoryGroup->setName(tr("Directory"));
    m_DirectoryGroup->setSearching(true);
    // Two proxies over the same groups keep filtered and unfiltered results apart. apply puts the
    // typed text only on the first and does not reset it when the text is emptied; resultsModel
    // then switches to the second, which gets no text filter here.
    m_DirectorySortProxy = MainWindowContacts::createSortProxy(m_DirectoryGroups, this);
    m_DirectorySearchSortProxy = MainWindowContacts::createSortProxy(m_DirectoryGroups, this);
    CONNECT(m_Manager, &Utils::Search::SearchManager::enterpriseSearching, m_DirectoryGroup.data(),
            &Kelvo::Contacts::IGroup::setSearching);
    CONNECT(m_Manager, &Utils::Search::SearchManager::enterpriseSearching, this,
            &MainWindowSearch::enterpriseSearchingChanged);
}

QString MainWindowSearch::text() const
{
    return m_Text;
}

// Only stores the text: no filter, timer or signal follows until textChanged, refresh or apply
// runs.
void MainWindowSearch::setText(const QString &text)
{
    m_Text = text;
}

void MainWindowSearch::textChanged(const QString &text, bool clearSelection)
{
    m_Text = text;
    if (m_Navigation.isActiveView(s_RoomsView)) {
        // Room names are matched by the text as typed: a dot is a dot.
        if (m_Rooms)
            m_Rooms->setFilterFixedString(text);
        return;
    }
    // The selection is cleared at the keystroke, before the delay, so it does not wait for the new
    // results.
    if (clearSelection)
        m_Contacts.clearSelection();
    if (!text.isEmpty()) {
        // Every change restarts the delay: one search per pause in typing.
        m_Delay.start();
        return;
    }
    // Emptying the text takes effect at once. The timer is stopped first, or a search still
    // pending from earlier typing would run apply a second time.
    m_Delay.stop();
    apply();
}

void MainWindowSearch::applyPending()
{
    // Brings a waiting search forward. With no delay running, the last text has either been
    // applied or was never scheduled, and nothing is repeated.
    if (!m_Delay.isActive())
        return;
    m_Delay.stop();
    apply();
}

// The typed text applies after the pause in typing: the dial source, the
// contact filter, the search back-ends and the model the list shows.
void MainWindowSearch::apply()
{
    emit dialNumberChanged(Kelvo::Utils::PhoneNumberParser::getCallableAddress(m_Text));
    // The text as typed: "+47 22", "(0)30" or "*" are no patterns.
    m_Contacts.searchFilter()->setFilterFixedString(m_Text);
    if (m_Manager)
        m_Manager->setSearchText(m_Text);
    QAbstractItemModel *model = resultsModel();
    // At most one list changes per call. Outside a presence search the contact list gets the model
    // if it shows another one. During a presence search, or when the contact list already has the
    // model, the search list is brought in line instead. Comparing first avoids setting the same
    // model again, which would reset the view.
    if (!m_PresenceSearch && m_Contacts.list()->sourceModel() != model) {
        m_Contacts.list()->setSourceModel(model);
        emit isSearchViewChanged();
    } else if (m_Contacts.searchList()->sourceModel() != model) {
        m_Contacts.searchList()->setSourceModel(model);
    }
    // The text is skipped when empty because the other proxy is shown then, so this one keeps its
    // last filter until the next typed text.
    if (m_Navigation.isActiveView(s_DirectoryView) && !m_Text.isEmpty() && m_DirectorySortProxy)
        m_DirectorySortProxy->setFilterFixedString(m_Text);
}

void MainWindowSearch::refresh()
{
    // Runs the stored text through the usual path again, for example after a change of view, and
    // keeps the selection. A text that is not empty still waits for the delay.
    textChanged(m_Text, false);
}

void MainWindowSearch::clearText()
{
    // Clears the text only in the manager; m_Text and the filters set by apply stay as they are.
    if (m_Manager)
        m_Manager->clearSearchText();
}

// What the contact list shows for the search text in the active view.
QAbstractItemModel *MainWindowSearch::resultsModel() const
{
    const bool directory = m_Navigation.isActiveView(s_DirectoryView);
    // For empty text the directory view gets its unfiltered proxy and the other views the contact
    // groups. For typed text the directory view gets its filtered proxy. If the directory proxies
    // are missing, that view falls back to the contact models.
    if (m_Text.isEmpty()) {
        if (directory && m_DirectorySearchSortProxy)
            return m_DirectorySearchSortProxy;
        return m_Contacts.groupsSortProxy();
    }
    if (directory && m_DirectorySortProxy)
        return m_DirectorySortProxy;
    // An unexpected view is logged but not refused: the contact search results are still returned,
    // so the caller gets a model to show.
    if (!directory && !m_Navigation.isActiveView(s_ContactsView))
        LOG_ERROR << "Active view error: " << m_Navigation.activeView();
    return m_Contacts.searchSortProxy();
}

// The contact list shows search results instead of the groups.
bool MainWindowSearch::isSearchView() const
{
    // The null test has to come first: without directory search both directory proxies are null,
    // and a list with no model would compare equal to them and pass for a search view.
    const QAbstractItemModel *source = m_Contacts.list()->sourceModel();
    return source
        && (source == m_Contacts.searchSortProxy() || source == m_DirectorySortProxy
            || source == m_DirectorySearchSortProxy);
}

bool MainWindowSearch::isPresenceSearch() const
{
    return m_PresenceSearch;
}

void MainWindowSearch::setPresenceSearch(bool presenceSearch)
{
    if (presenceSearch == m_PresenceSearch)
        return;
    // Changes only the flag. The list models follow at the next apply, which reads it to decide
    // which of the two lists to update.
    m_PresenceSearch = presenceSearch;
    emit isPresenceSearchChanged();
}

bool MainWindowSearch::isEnterpriseSearching() const
{
    return m_Manager && m_Manager->isSearching(Kelvo::Contacts::Search::JaskEnterprise);
}

void MainWindowSearch::loadDirectory()
{
    if (m_Manager)
        m_Manager->loadEnterpriseDirectory();
}

QList<Kelvo::Models::ContactGroupSortProxy *> MainWindowSearch::directoryProxies() const
{
    QList<Kelvo::Models::ContactGroupSortProxy *> proxies;
    for (Kelvo::Models::ContactGroupSortProxy *proxy :
         {m_DirectorySortProxy, m_DirectorySearchSortProxy}) {
        // Missing proxies are left out, so the callers can loop over the result without null
        // tests.
        if (proxy)
            proxies.append(proxy);
    }
    return proxies;
}

void MainWindowSearch::updatePrimarySortField()
{
    if (Utils::Search::Search *enterprise = m_Manager ? m_Manager->getEnterpriseSearch() : nullptr)
        enterprise->updatePrimarySortField();
    for (Kelvo::Models::ContactGroupSortProxy *proxy : directoryProxies())
        proxy->updatePrimarySortField();
}

void MainWindowSearch::updateFuriganaSelected()
{
    if (Utils::Search::Search *enterprise = m_Manager ? m_Manager->getEnterpriseSearch() : nullptr)
        enterprise->updateFuriganaSelected();
    // Invalidating makes the proxy sort and filter its rows again, which is needed because the
    // source rows themselves have not changed.
    for (Kelvo::Models::ContactGroupSortProxy *proxy : directoryProxies())
        proxy->invalidate();
}

void MainWindowSearch::retranslate()
{
    // tr gives a finished string in the language of the moment, so the name set at creation does
    // not follow a language change and has to be set again.
    if (m_DirectoryGroup)
        m_DirectoryGroup->setName(tr("Directory"));
    if (m_Manager)
        m_Manager->updateGroupNames();
}

void MainWindowSearch::addPresenceOnDemand()
{
    CHECK_RETURN(m_Manager);
    Kelvo::Presence::PresenceOnDemandHandler *handler
        = m_Services.session ? m_Services.session->getPresenceOnDemandHandler() : nullptr;
    CHECK_RETURN(handler);
    QList<Utils::Search::Search *> searches = m_Manager->getSearches();
    // The enterprise search is fetched on its own and added to the local list, so that the loop
    // below covers it together with the others.
    if (Utils::Search::Search *enterprise = m_Manager->getEnterpriseSearch())
        searches.append(enterprise);
    for (const Utils::Search::Search *search : qAsConst(searches)) {
        // A search without a contacts object has no model to offer and is passed over; the
        // remaining ones are still registered.
        if (Kelvo::Contacts::ContactsImpl *contacts = search->getContacts())
            handler->addModel(contacts->getModel(s_PresenceModelKind));
    }
}

} // namespace QML
