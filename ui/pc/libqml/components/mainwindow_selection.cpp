/*
 * Keeps two source composites, one fed by contacts, history entries and the dialled number and one
 * fed by active communications and meetings, in step with the selection models of the four lists.
 * A change handler first looks at whether its list still has a selection: if not, it empties its
 * composite and stops; if so, it clears the lists that may not stay selected beside it and then
 * applies the difference. The action providers read these composites, so what the window offers
 * follows from their content. The dial contact is the one source that comes from typing and not
 * from a row.
 */
#include "mainwindow_selection.h"

#include "Providers/factory.h"
#include "Utils/Core/checked_connect.h"
#include "Utils/Selection/active_selection_handler.h"
#include "Utils/Selection/contact_selection_handler.h"
#include "Utils/Selection/timeline_selection_handler.h"
#include "mainwindow_active_comms.h"
#include "mainwindow_contacts.h"
#include "mainwindow_history.h"

#include <kelvo/actions/active_comms_source_composite.h>
#include <kelvo/actions/contact_source_composite.h>
#include <kelvo/actions/provider.h>
#include <kelvo/contacts/contacts.h>
#include <kelvo/contacts/i_contact.h>
#include <kelvo/models/active_comms_model.h>
#include <kelvo/models/groups.h>
#include <kelvo/models/selection_handler.h>
#include <kelvo/models/timeline.h>

#include <QtCore/QItemSelectionModel>

namespace QML {

namespace {

using Kelvo::Actions::Action;

// The role that holds the object of a row, by list.
constexpr int kSessionRole = Kelvo::Models::ActiveCommsModel::SessionRole;
constexpr int kContactRole = Kelvo::Models::Groups::ContactRole;
constexpr int kEntryRole = Kelvo::Models::Timeline::EntryRole;

// Reads the modifiers this handler recorded last, so the answer fits only when it is asked of the
// list whose change is being handled.
bool madeWithCtrl(const Utils::SelectionHandlerBase *handler)
{
    return handler->lastModifiers() & Qt::ControlModifier;
}

// The objects of the rows of a selection, each once; rows without one are skipped.
QList<QObject *> objectsOf(const QItemSelection &selection, int role)
{
    QList<QObject *> objects;
    // indexes() yields an index per selected cell, not per row, so a row with several columns can
    // bring the same object more than once; the contains check below keeps the first.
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
    // Removal goes first. If one object stands behind both a deselected and a selected row, it is
    // taken out and put back, and so stays a source; the other way round it would be lost although
    // still selected.
    for (QObject *source : objectsOf(deselected, role))
        composite->removeSource(source);
    for (QObject *source : objectsOf(selected, role))
        composite->addSource(source);
}

bool hasSelection(const Kelvo::Models::SelectionHandler *list)
{
    return list->selectionModel()->hasSelection();
}

} // namespace

// Both composites exist before createProviders runs, because the providers are given them as their
// action sources.
MainWindowSelection::MainWindowSelection(const MainWindowServices &services,
                                         MainWindowContacts &contacts,
                                         MainWindowActiveComms &activeComms,
                                         MainWindowHistory &history, QObject *parent)
    : QObject(parent)
    , m_Services(services)
    , m_Contacts(contacts)
    , m_ActiveComms(activeComms)
    , m_History(history)
    , m_ActiveCommsSource(new Kelvo::Actions::ActiveCommsSourceComposite({}, this))
    , m_ContactSource(new Kelvo::Actions::ContactSourceComposite({}, this))
{
    createProviders();
    // Without a contacts manager there is no dial contact: hasDialSource answers false and
    // setDialNumber does nothing.
    if (Kelvo::Contacts::Contacts *contactsManager = m_Services.contacts()) {
        m_DialSource = contactsManager->createContact(-1);
        m_DialSource->setAdHoc(true);
    }
}

MainWindowSelection::~MainWindowSelection()
{
    // The dial contact belongs to this object. It goes here, while the composites, which are
    // children, still exist; they are destroyed later by the QObject base.
    delete m_DialSource;
}

// What the selected rows offer, and the default actions of the selection.
void MainWindowSelection::createProviders()
{
    // Without a factory both providers stay null, which is why triggerActiveCommsDefault checks
    // for one before using it.
    if (!m_Services.factory)
        return;
    m_Actions = m_Services.factory->createActionsProvider(this, true, nullptr);
    m_Actions->setAcceptedActions({Action::Chat, Action::Call, Action::JaskCall, Action::VideoCall,
                                   Action::VCardContact, Action::EditContact,
                                   Action::ShowContactUrl, Action::JoinRoom},
                                  true);
    m_Actions->setActionSource(m_ContactSource);
    // The selected active communication's own call: it answers a ringing call.
    m_ActiveCommsActions = m_Services.factory->createActionsProvider(this, true, nullptr);
    m_ActiveCommsActions->setAcceptedActions({Action::Call}, true);
    m_ActiveCommsActions->setActionSource(m_ActiveCommsSource);
}

Kelvo::Actions::ContactSourceComposite *MainWindowSelection::contactSource() const
{
    return m_ContactSource;
}

Kelvo::Actions::ActiveCommsSourceComposite *MainWindowSelection::activeCommsSource() const
{
    return m_ActiveCommsSource;
}

Kelvo::Actions::Provider *MainWindowSelection::actions() const
{
    return m_Actions;
}

bool MainWindowSelection::triggerActiveCommsDefault()
{
    // True means only that the default action was triggered, not that it had an effect; false
    // means there was no provider or no active communication among the sources.
    if (!m_ActiveCommsActions || m_ActiveCommsSource->getSources().isEmpty())
        return false;
    m_ActiveCommsActions->triggerDefaultAction();
    return true;
}

bool MainWindowSelection::hasDialSource() const
{
    return m_DialSource;
}

void MainWindowSelection::setDialNumber(const QString &number)
{
    if (!m_DialSource)
        return;
    // The number is written before the contact joins the sources, so the actions never meet it
    // there with the previous number. Typing "12" and then clearing it first sets 12 and adds the
    // contact, then sets an empty number and removes it.
    m_DialSource->setPropertyValue(Kelvo::Contacts::Properties::WorkPhone, number);
    if (number.isEmpty())
        m_ContactSource->removeSource(m_DialSource);
    else
        m_ContactSource->addSource(m_DialSource);
}

// A contact chosen in a view that is gone must not join a history entry
// chosen next in what the actions act on.
void MainWindowSelection::clearViewSelections()
{
    m_Contacts.clearSelection();
    m_History.clearSelection();
    m_ContactSource->reset();
}

Utils::SelectionHandlerBase *MainWindowSelection::handlerFor(bool contact, bool timeline) const
{
    // The contact flag wins when both are set. With neither, the active communications answer; the
    // meetings list is not reachable this way.
    if (contact)
        return m_Contacts.selection();
    if (timeline)
        return m_History.selection();
    return m_ActiveComms.commsSelection();
}

void MainWindowSelection::moveSelection(bool up, bool contact, bool timeline)
{
    handlerFor(contact, timeline)->moveSelection(up);
}

void MainWindowSelection::selectFirst(bool contact, bool timeline)
{
    handlerFor(contact, timeline)->selectFirst();
}

void MainWindowSelection::clearActiveSelections()
{
    m_ActiveComms.clearSelections();
}

// Contacts may join the active communications with Ctrl; meetings never.
void MainWindowSelection::contactsChanged(const QItemSelection &selected,
                                          const QItemSelection &deselected)
{
    // The whole selection is asked, not the difference: with three contacts selected, dropping one
    // goes on to the code below, and only dropping the last empties the composite.
    if (!hasSelection(m_Contacts.list())) {
        m_ContactSource->reset();
        return;
    }
    if (!madeWithCtrl(m_Contacts.selection())) {
        m_ActiveComms.commsList()->selectionModel()->clearSelection();
        // Emptied directly as well, so the result does not rely on the cleared list reporting its
        // change.
        m_ActiveCommsSource->reset();
    }
    m_ActiveComms.meetingsList()->selectionModel()->clearSelection();
    // A selected contact takes the place of the dialled number. The number stays stored in the
    // dial contact, which joins again at the next setDialNumber with a number.
    m_ContactSource->removeSource(m_DialSource);
    // Only the difference is applied, so earlier sources stay. With A selected, adding B by Ctrl
    // brings selected = {B} and deselected = {}, and the composite ends with A and B.
    applySelectionChange(m_ContactSource, selected, deselected, kContactRole);
}

void MainWindowSelection::activeCommsChanged(const QItemSelection &selected,
                                             const QItemSelection &deselected)
{
    updateActiveCommsSources(false, selected, deselected);
}

void MainWindowSelection::activeMeetingsChanged(const QItemSelection &selected,
                                                const QItemSelection &deselected)
{
    updateActiveCommsSources(true, selected, deselected);
}

// One of the two active lists changed; the other active list and the
// history let go, and the contacts too unless Ctrl kept them.
void MainWindowSelection::updateActiveCommsSources(bool meetings, const QItemSelection &selected,
                                                   const QItemSelection &deselected)
{
    Kelvo::Models::SelectionHandler *list
        = meetings ? m_ActiveComms.meetingsList() : m_ActiveComms.commsList();
    // Both active lists share one composite. A list that has lost its selection empties it and
    // leaves the other lists alone.
    if (!hasSelection(list)) {
        m_ActiveCommsSource->reset();
        return;
    }
    const Utils::SelectionHandlerBase *handler
        = meetings ? m_ActiveComms.meetingsSelection() : m_ActiveComms.commsSelection();
    // Ctrl counts only for communications; selecting a meeting drops the contacts whatever key was
    // held.
    if (meetings || !madeWithCtrl(handler)) {
        m_Contacts.list()->selectionModel()->clearSelection();
        m_ContactSource->reset();
    }
    (meetings ? m_ActiveComms.commsList() : m_ActiveComms.meetingsList())
        ->selectionModel()
        ->clearSelection();
    m_History.list()->selectionModel()->clearSelection();
    // This must stay last: if clearing the other active list above comes back here as a change of
    // that list, the shared composite is reset, and sources added before that would be gone.
    applySelectionChange(m_ActiveCommsSource, selected, deselected, kSessionRole);
}

// History entries replace the active selections; the contact selection stays.
void MainWindowSelection::historyChanged(const QItemSelection &selected,
                                         const QItemSelection &deselected)
{
    // History entries live in the same composite as contacts, so emptying it here takes out
    // whatever contacts it holds too.
    if (!hasSelection(m_History.list())) {
        m_ContactSource->reset();
        return;
    }
    m_ActiveComms.clearSelections();
    m_ActiveCommsSource->reset();
    applySelectionChange(m_ContactSource, selected, deselected, kEntryRole);
}

} // namespace QML
