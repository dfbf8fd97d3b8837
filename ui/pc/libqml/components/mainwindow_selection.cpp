#include "mainwindow.h"

#include "Utils/Search/search_manager.h"
#include "Utils/active_selection_handler.h"
#include "Utils/contact_selection_handler.h"
#include "Utils/timeline_selection_handler.h"
#include "libqml/components/contact_mouse_over.h"
#include "mainwindow_views.h"

#include <kelvo/actions/active_comms_source_composite.h>
#include <kelvo/actions/contact_source_composite.h>
#include <kelvo/actions/provider.h>
#include <kelvo/contacts/i_contact.h>
#include <kelvo/models/active_comms_model.h>
#include <kelvo/models/chat_rooms_filter.h>
#include <kelvo/models/contact_group_sort_proxy.h>
#include <kelvo/models/groups.h>
#include <kelvo/models/search_filter.h>
#include <kelvo/models/selection_handler.h>
#include <kelvo/models/timeline.h>
#include <kelvo/utils/phone_number_parser.h>
#include <quor/apache_logger.h>

#include <QtGui/QGuiApplication>

namespace QML {

// The main window's selection and search: one coordinated selection over its
// lists, the search text and the default action on it.
namespace {

using Kelvo::Utils::PhoneNumberParser;

// The role that holds the object of a row, by list.
constexpr int kSessionRole = Kelvo::Models::ActiveCommsModel::SessionRole;
constexpr int kContactRole = Kelvo::Models::Groups::ContactRole;
constexpr int kEntryRole = Kelvo::Models::Timeline::EntryRole;

bool madeWithCtrl(const Utils::SelectionHandlerBase *handler)
{
    return handler->lastModifiers() & Qt::ControlModifier;
}

// The objects of the rows of a selection, each once; rows without one are skipped.
QList<QObject *> objectsOf(const QItemSelection &selection, int role)
{
    QList<QObject *> objects;
    for (const QModelIndex &index : selection.indexes()) {
        QObject *object = index.data(role).value<QObject *>();
        if (object && !objects.contains(object))
            objects.append(object);
    }
    return objects;
}

void applySelectionChange(Kelvo::Actions::SourceComposite *composite,
                          const QItemSelection &selected, const QItemSelection &deselected,
                          int role)
{
    for (QObject *source : objectsOf(deselected, role))
        composite->removeSource(source);
    for (QObject *source : objectsOf(selected, role))
        composite->addSource(source);
}

} // namespace

void MainWindow::searchTextChanged(const QString &text, bool clearSelection)
{
    m_SearchText = text;
    hideContactMouseOver();
    if (m_ActiveView == QLatin1String(s_RoomsView)) {
        // Room names are matched by the text as typed: a dot is a dot.
        if (m_ChatRoomsFilter)
            m_ChatRoomsFilter->setFilterFixedString(text);
        return;
    }
    if (clearSelection)
        m_ContactListProxy->selectionModel()->clearSelection();
    if (!text.isEmpty()) {
        // Every change restarts the delay: one search per pause in typing.
        m_SearchTextChangedDelay.start();
        return;
    }
    m_SearchTextChangedDelay.stop();
    searchTextChangedDelayed();
}

// Enter acts on exactly what was typed, without waiting for the delay; a
// typed name that is no address acts on the first contact it matches, as
// Enter on that contact's row does.
void MainWindow::triggerDefaultAction(const QString &text, bool setText)
{
    if (setText)
        m_SearchText = text;
    if (m_SearchTextChangedDelay.isActive()) {
        m_SearchTextChangedDelay.stop();
        searchTextChangedDelayed();
    }
    if (m_ActiveCommsActionsProvider && !m_ActiveCommsSource->getSources().isEmpty()) {
        m_ActiveCommsActionsProvider->triggerDefaultAction();
        return;
    }
    if (setText && !m_SearchText.isEmpty()
        && PhoneNumberParser::getCallableAddress(m_SearchText).isEmpty()
        && !m_ContactListProxy->selectionModel()->hasSelection())
        m_ContactSelectionHandler->selectFirst();
    if (m_StatusBarActionsProvider)
        handleDefaultAction();
}

void MainWindow::triggerDefaultAction(const QString &text)
{
    triggerDefaultAction(text, true);
}

void MainWindow::triggerDefaultAction()
{
    triggerDefaultAction(QString(), false);
}

Utils::SelectionHandlerBase *MainWindow::selectionHandlerFor(bool contact, bool timeline) const
{
    if (contact)
        return m_ContactSelectionHandler;
    if (timeline)
        return m_TimelineSelectionHandler;
    return m_ActiveSelectionHandler;
}

void MainWindow::moveSelection(bool up, bool contact, bool timeline)
{
    selectionHandlerFor(contact, timeline)->moveSelection(up);
}

void MainWindow::selectFirst(bool contact, bool timeline)
{
    selectionHandlerFor(contact, timeline)->selectFirst();
}

// The card follows the pointer only over the window that has the focus.
void MainWindow::showContactMouseOver(const QVariant &contact)
{
    if (m_ContactMouseOver && QGuiApplication::focusWindow() == this)
        m_ContactMouseOver->showForContact(contact.value<QObject *>(), false);
}

void MainWindow::hideContactMouseOver()
{
    if (m_ContactMouseOver)
        m_ContactMouseOver->hideMouseOver();
}

// The dialpad's number is the one dialled: kept for the last dialled
// number and offered to the actions.
void MainWindow::setDialpadLastDialedNumber(const QString &number)
{
    LOG_INFO << "Dialpad text: " << number;
    setProperty("dialpadText", number);
    setDialSourceNumber(PhoneNumberParser::isValidPhoneNumber(number)
                            ? PhoneNumberParser::normalizePhoneNumber(number)
                            : QString());
}

// A number makes the dial source one of the actions' sources; no number
// takes it out.
void MainWindow::setDialSourceNumber(const QString &number)
{
    if (!m_DialSource)
        return;
    m_DialSource->setPropertyValue(Kelvo::Contacts::Properties::WorkPhone, number);
    if (number.isEmpty())
        m_ContactSource->removeSource(m_DialSource);
    else
        m_ContactSource->addSource(m_DialSource);
}

void MainWindow::roomsSelectionChanged(int index)
{
    Q_UNUSED(index)
    m_ActiveProxy->selectionModel()->clearSelection();
    m_ActiveMeetingsProxy->selectionModel()->clearSelection();
}

// Contacts may join the active communications with Ctrl; meetings never.
void MainWindow::contactSelectionChanged(const QItemSelection &selected,
                                         const QItemSelection &deselected)
{
    if (m_ContactListProxy->selectionModel()->hasSelection()) {
        if (!madeWithCtrl(m_ContactSelectionHandler)) {
            m_ActiveProxy->selectionModel()->clearSelection();
            m_ActiveCommsSource->reset();
        }
        m_ActiveMeetingsProxy->selectionModel()->clearSelection();
        m_ContactSource->removeSource(m_DialSource);
        applySelectionChange(m_ContactSource, selected, deselected, kContactRole);
    } else {
        m_ContactSource->reset();
    }
    if (m_CallConfirmationDialog)
        m_CallConfirmationDialog->deleteLater();
}

void MainWindow::activeCommsSelectionChanged(const QItemSelection &selected,
                                             const QItemSelection &deselected)
{
    updateActiveCommsSources(m_ActiveProxy->selectionModel(), false, selected, deselected);
}

void MainWindow::activeMeetingsSelectionChanged(const QItemSelection &selected,
                                                const QItemSelection &deselected)
{
    updateActiveCommsSources(m_ActiveMeetingsProxy->selectionModel(), true, selected, deselected);
}

// One of the two active lists changed; the other active list and the
// history let go, and the contacts too unless Ctrl kept them.
void MainWindow::updateActiveCommsSources(QItemSelectionModel *selection, bool meetings,
                                          const QItemSelection &selected,
                                          const QItemSelection &deselected)
{
    if (!selection->hasSelection()) {
        m_ActiveCommsSource->reset();
        return;
    }
    const Utils::SelectionHandlerBase *handler
        = meetings ? m_ActiveMeetingsSelectionHandler : m_ActiveSelectionHandler;
    if (meetings || !madeWithCtrl(handler)) {
        m_ContactListProxy->selectionModel()->clearSelection();
        m_ContactSource->reset();
    }
    (meetings ? m_ActiveProxy : m_ActiveMeetingsProxy)->selectionModel()->clearSelection();
    m_TimelineProxy->selectionModel()->clearSelection();
    applySelectionChange(m_ActiveCommsSource, selected, deselected, kSessionRole);
}

// History entries replace the active selections; the contact selection stays.
void MainWindow::timelineSelectionChanged(const QItemSelection &selected,
                                          const QItemSelection &deselected)
{
    if (!m_TimelineProxy->selectionModel()->hasSelection()) {
        m_ContactSource->reset();
        return;
    }
    m_ActiveProxy->selectionModel()->clearSelection();
    m_ActiveMeetingsProxy->selectionModel()->clearSelection();
    m_ActiveCommsSource->reset();
    applySelectionChange(m_ContactSource, selected, deselected, kEntryRole);
}

// A communication that starts empties the search field.
void MainWindow::commActionTriggered(const Kelvo::Actions::ActionData &data)
{
    if (Kelvo::Actions::Action::isCommunicationAction(data.getId()) && data.getConfirmState() != 1)
        clearSearchField();
}

// The typed text applies after the pause in typing: the dial source, the
// contact filter, the search back-ends and the model the list shows.
void MainWindow::searchTextChangedDelayed()
{
    setDialSourceNumber(PhoneNumberParser::getCallableAddress(m_SearchText));
    // The text as typed: "+47 22", "(0)30" or "*" are no patterns.
    m_ContactSearchFilter->setFilterFixedString(m_SearchText);
    if (m_SearchManager)
        m_SearchManager->setSearchText(m_SearchText);
    QAbstractItemModel *model = searchResultsModel();
    if (!m_PresenceSearch && m_ContactListProxy->sourceModel() != model) {
        m_ContactListProxy->setSourceModel(model);
        emit isSearchViewChanged();
    } else if (m_SearchContactProxy->sourceModel() != model) {
        m_SearchContactProxy->setSourceModel(model);
    }
    if (m_ActiveView == QLatin1String(s_DirectoryView) && !m_SearchText.isEmpty()
        && m_DirectorySortProxy)
        m_DirectorySortProxy->setFilterFixedString(m_SearchText);
}

// What the contact list shows for the search text in the active view.
QAbstractItemModel *MainWindow::searchResultsModel() const
{
    const bool directory = m_ActiveView == QLatin1String(s_DirectoryView);
    if (m_SearchText.isEmpty()) {
        if (directory && m_DirectorySearchSortProxy)
            return m_DirectorySearchSortProxy;
        return m_ContactListSortProxy;
    }
    if (directory && m_DirectorySortProxy)
        return m_DirectorySortProxy;
    if (!directory && m_ActiveView != QLatin1String(s_ContactsView))
        LOG_ERROR << "Active view error: " << m_ActiveView;
    return m_ContactsSearchSortProxy;
}

void MainWindow::setDefaultAction(Kelvo::Actions::Action::Id id)
{
    if (m_StatusBarActionsProvider)
        m_StatusBarActionsProvider->setDefaultAction(id);
}

void MainWindow::setDefaultCallAction(Kelvo::Actions::Action::Id id)
{
    m_DefaultCallAction = id;
    if (m_StatusBarActionsProvider)
        m_StatusBarActionsProvider->setDefaultCallAction(id);
}

} // namespace QML
