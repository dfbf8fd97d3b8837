/*
 * Chains models so that one search text filters the user's contacts at once and queries the
 * directory after a pause. Contacts pass through m_Filter into m_Groups, where the directory
 * search also works, and then through sorting and ShownSearchGroups to m_Rows, the model handed
 * out. setSearchText drives both halves, attaching m_Rows to the chain only while there is text.
 */
#include "Utils/Communications/session_contact_search.h"

#include "Utils/Communications/shown_search_groups.h"
#include "Utils/Core/checked_connect.h"
#include "Utils/Search/search_manager.h"
#include "Utils/Selection/contact_selection_handler.h"

#include <kelvo/contacts/contacts.h>
#include <kelvo/contacts/i_group.h>
#include <kelvo/models/contact_group_sort_proxy.h>
#include <kelvo/models/groups.h>
#include <kelvo/models/search_filter.h>
#include <kelvo/models/search_groups.h>
#include <kelvo/models/selection_handler.h>
#include <kelvo/sessions/session_manager_base.h>

#include <QtCore/QItemSelectionModel>

namespace Utils {

SessionContactSearch::SessionContactSearch(Kelvo::Sessions::SessionManagerBase *session,
                                           int directoryDelayMs, QObject *parent)
    : QObject(parent)
{
    Kelvo::Contacts::Contacts *contacts = session ? session->contactsManager() : nullptr;
    m_Filter = new Kelvo::Models::SearchFilter(this);
    m_Filter->setFilterCaseSensitivity(Qt::CaseInsensitive);
    m_Filter->setSourceModel(
        contacts ? contacts->getModel(Kelvo::Contacts::Contacts::ContactListKind) : nullptr);
    m_Groups = new Kelvo::Models::SearchGroups(nullptr, this);
    if (auto group = m_Groups->addSearchModel(m_Filter))
        group->setName(tr("My Contacts"));
    auto *sorted = new Kelvo::Models::ContactGroupSortProxy(this);
    sorted->setSortCaseSensitivity(Qt::CaseInsensitive);
    sorted->setSourceModel(m_Groups);
    sorted->sort(0, Qt::AscendingOrder);
    auto *shown = new ShownSearchGroups(this);
    shown->setSourceModel(sorted);
    m_Sorted = shown;
    // m_Rows gets no source model here, so the list starts empty until setSearchText supplies one.
    m_Rows = new Kelvo::Models::SelectionHandler(Kelvo::Models::Groups::ContactItem, this);
    m_Selection = new QItemSelectionModel(m_Rows, this);
    m_Rows->setSelectionModel(m_Selection);
    m_SelectionHandler = new ContactSelectionHandler(m_Rows, m_Selection, contacts, this);
    // Without a session or search controller m_Directory stays null and only the local contacts
    // are searched.
    if (session && session->searchController())
        m_Directory
            = new Search::SearchManager(session, m_Groups, session->searchController(), this);
    m_DirectoryDelay.setSingleShot(true);
    m_DirectoryDelay.setInterval(directoryDelayMs);
    CONNECT(&m_DirectoryDelay, &QTimer::timeout, this, &SessionContactSearch::searchDirectory);
}

// The back-ends' groups go before the models they show.
SessionContactSearch::~SessionContactSearch()
{
    // Left to QObject's child cleanup, m_Groups, created earlier, could be destroyed while the
    // directory search still refers to it.
    delete m_Directory;
}

QAbstractItemModel *SessionContactSearch::model() const
{
    return m_Rows;
}

// The text as typed: "+47 22" or "*" are no patterns. No text, no rows.
void SessionContactSearch::setSearchText(const QString &text)
{
    const QString trimmed = text.trimmed();
    // Added outer spaces change nothing: "ann" followed by "ann " returns here and leaves a
    // running delay alone.
    if (trimmed == m_SearchText)
        return;
    m_SearchText = trimmed;
    m_Filter->setFilterFixedString(m_SearchText);
    QAbstractItemModel *source = m_SearchText.isEmpty() ? nullptr : m_Sorted;
    // Setting the source only when it differs avoids resetting the rows on each keystroke.
    if (m_Rows->sourceModel() != source)
        m_Rows->setSourceModel(source);
    if (m_Directory && m_SearchText.isEmpty()) {
        m_DirectoryDelay.stop();
        m_Directory->clearSearchText();
    } else if (m_Directory) {
        // The finds of the text before are not shown for this one.
        m_Directory->clearSearchText();
        // Starting a running timer restarts it, so "a", "an", "ann" typed within the delay lead to
        // one directory search, for "ann".
        m_DirectoryDelay.start();
    }
}

void SessionContactSearch::searchDirectory()
{
    if (m_Directory)
        m_Directory->setSearchText(m_SearchText);
}

} // namespace Utils
