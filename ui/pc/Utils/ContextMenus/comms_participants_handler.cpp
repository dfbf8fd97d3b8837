/*
 * Mirrors the rows of a participants model as menu rows. Entry n of m_Entries belongs to model row
 * n, and the slots have to keep it so, because removal and menuPosition() go by index alone. An
 * insert first tries to move a known entry and adds a new one otherwise; resets and layout changes
 * take the same path over the whole model and then cut off what is left. An entry with a usable
 * contact also has a store, and its ContactActionsHandler is a child of that store, so both end
 * together.
 */
#include "comms_participants_handler.h"

#include "Providers/factory.h"
#include "Utils/ContextMenus/contact_actions_handler.h"
#include "Utils/Core/checked_connect.h"
#include "Utils/Core/qobject_language_change.h"
#include "Utils/Menu/aggregation_enabler.h"
#include "Utils/Menu/menu_action_store.h"
#include "Utils/Menu/menu_bar_layout_filter.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/Menu/menu_model.h"

#include <kelvo/actions/provider.h>
#include <kelvo/contacts/i_contact.h>
#include <kelvo/controllers/communication_session.h>
#include <kelvo/data/comms_session_participant.h>
#include <kelvo/utils/property_notifier.h>
#include <quor/checks.h>

#include <QtCore/QAbstractItemModel>
#include <QtCore/QEvent>

namespace Utils {

namespace {

using Participant = Kelvo::Data::CommsSessionParticipant;

constexpr int s_ParticipantRole = 327;
constexpr int s_NameLimit = 60;

} // namespace

CommsParticipantsHandler::CommsParticipantsHandler(
    Menu::MenuModel *menu, QAbstractItemModel *model, Kelvo::Contacts::Contacts *contacts,
    Providers::Factory *factory, Kelvo::Controllers::CommunicationSession *session,
    Actions::ParticipantMenuActions *actions)
    : QObject(menu)
    , m_Layout(MenuBar::WindowContext::ECommsWindow, MenuBar::MenuId::ECommsParticipant)
    , m_Menu(menu)
    , m_Model(model)
    , m_Contacts(contacts)
    , m_Factory(factory)
    , m_Session(session)
    , m_Actions(actions)
{
    CHECK_RETURN(m_Layout.getSubItems().count() == 1);
    CHECK_RETURN(model);
    MenuBarLayoutFilter::filterLayout(session ? session->getConfig() : nullptr, m_Layout);
    CHECK(m_Session);
    CONNECT(model, &QAbstractItemModel::rowsInserted, this,
            &CommsParticipantsHandler::onRowsInserted);
    // Connected to the signal sent before the removal, so the entries go while the model still
    // holds the rows that start and end refer to.
    CONNECT(model, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            &CommsParticipantsHandler::onRowsRemoved);
    CONNECT(model, &QAbstractItemModel::modelReset, this, &CommsParticipantsHandler::onModelReset);
    CONNECT(model, &QAbstractItemModel::layoutChanged, this,
            &CommsParticipantsHandler::onModelReset);
    // The model may be filled already, and it sends no rowsInserted for rows it had before the
    // connection.
    if (model->rowCount() > 0)
        onRowsInserted(QModelIndex(), 0, model->rowCount() - 1);
    QObjectLanguageChange::Subscribe(this);
}

// The stores go first, the last first; the rows go with the menu.
CommsParticipantsHandler::~CommsParticipantsHandler()
{
    while (!m_Entries.isEmpty()) {
        MenuActionStore *store = m_Entries.takeLast().store;
        if (store) {
            // Cut first, as the entry has left the list: onStoreDestroyed() would search for it in
            // vain and log an error.
            disconnect(store, nullptr, this, nullptr);
            delete store;
        }
    }
}

bool CommsParticipantsHandler::event(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        emit languageChanged();
    return QObject::event(event);
}

// Known participants move to their row; new ones get an entry. A row without
// a participant keeps a hidden placeholder, so entries and rows stay aligned.
void CommsParticipantsHandler::onRowsInserted(const QModelIndex &, int start, int end)
{
    // Ascending order matters: addItem() inserts at i, which needs the entries before i to be in
    // place.
    for (int i = start; i <= end; ++i) {
        auto *participant = qobject_cast<Participant *>(
            m_Model->index(i, 0).data(s_ParticipantRole).value<QObject *>());
        if (!participant || !moveItemWithId(participant->getId(), i))
            addItem(participant, i);
    }
}

void CommsParticipantsHandler::addItem(Participant *participant, int index)
{
    // Taken before anything is inserted: it is the menu row now held by the entry at index. With
    // two participants at menu rows 4 and 5, index 1 gives 5, and index 2 gives -1, which puts the
    // row at the end.
    const int position = menuPosition(index);
    Entry entry;
    entry.row = m_Menu->createMenuItem(QString());
    Kelvo::Contacts::IContact *contact = participant ? participant->getContact() : nullptr;
    if (participant)
        entry.id = participant->getId();
    // A contact with id 0, the user's own, gets no store and falls to the hidden placeholder like
    // a missing contact.
    if (contact && contact->getId() != 0 && m_Factory) {
        Kelvo::Actions::Provider *provider
            = m_Factory->createActionsProvider(participant, true, nullptr);
        provider->setActionSource(contact);
        entry.store
            = new MenuActionStore(provider, m_Actions, m_Session, false, nullptr, participant);
        CONNECT(entry.store, &QObject::destroyed, this,
                &CommsParticipantsHandler::onStoreDestroyed);
        ContactActionsHandler *handler = ContactActionsHandler::create(
            entry.store, m_Layout, m_Contacts, m_Factory, contact, entry.store);
        entry.store->populateMenu(entry.row, m_Layout.getSubItems().first());
        // create() did its own setup before populateMenu() ran, so the setup is repeated now that
        // the store has been populated.
        if (handler)
            handler->setUpMenuItems(false);
        setTextAndVisibility(entry.row, participant);
    } else {
        entry.row->getAggregator()->setVisibleBySender(false, this);
    }
    LOG_DEBUG << "index: " << index << " / " << position
              << " name: " << (contact ? contact->getDisplayName() : QString());
    m_Menu->addMenuItem(entry.row, position);
    m_Entries.insert(index, entry);
}

// Returns true as soon as the id is known, even if toIndex is out of range and nothing moves;
// false would make the caller add a second entry for the same participant.
bool CommsParticipantsHandler::moveItemWithId(int id, int toIndex)
{
    for (int i = 0; i < m_Entries.size(); ++i) {
        if (!m_Entries.at(i).row || m_Entries.at(i).id != id)
            continue;
        if (toIndex < 0 || toIndex >= m_Entries.size()) {
            LOG_ERROR << "toIndex >= 0 && toIndex < m_Stores.size() failed. break with failed "
                         "assertion";
            return true;
        }
        if (i == toIndex)
            return true;
        LOG_DEBUG << "move from: " << i << " to: " << toIndex << " / " << menuPosition(toIndex);
        // The menu moves before the list does. After m_Entries.move() the entry at toIndex would
        // be this row itself, and menuPosition() would return the place it already has.
        m_Menu->moveItem(m_Entries.at(i).row, menuPosition(toIndex));
        m_Entries.move(i, toIndex);
        return true;
    }
    return false;
}

void CommsParticipantsHandler::setTextAndVisibility(Menu::MenuItem *row, Participant *participant)
{
    QPointer<Kelvo::Data::CommsSessionParticipant> person = participant;
    // Name and translation are looked up at each call, so one function serves the first text, a
    // changed contact and a new language. The row is the context of the connections, which
    // therefore end with it; the participant may go earlier, hence the QPointer.
    auto setText = [row, person] {
        const Kelvo::Contacts::IContact *contact = person ? person->getContact() : nullptr;
        const QString name = contact ? contact->getDisplayName() : QString();
        row->setText(
            MenuActionStore::limitText(name.isEmpty() ? tr("Unknown") : name, s_NameLimit, 0));
    };
    CONNECT(participant->getContact(), &Kelvo::Contacts::IContact::modified, row, setText);
    CONNECT(participant, &Kelvo::Data::CommsSessionParticipant::contactChanged, row, setText);
    CONNECT(this, &CommsParticipantsHandler::languageChanged, row, setText);
    setText();
    CHECK_RETURN(m_Session);
    auto *group = new Kelvo::Utils::PropertyNotifier(m_Session, "isGroup", QMetaType::Bool, row);
    CONNECT(group, qOverload<bool>(&Kelvo::Utils::PropertyNotifier::changed), row->getAggregator(),
            &AggregationEnabler::setVisible);
    // The starting value is voted with the notifier as sender, the same object whose signal brings
    // the later changes.
    row->getAggregator()->setVisibleBySender(group->getAsBool(), group);
}

void CommsParticipantsHandler::onRowsRemoved(const QModelIndex &, int start, int end)
{
    // Runs from the end so that the indexes still to come stay valid: for rows 1 to 2, entry 2
    // goes first and entry 1 keeps its place.
    for (int n = end; n >= start; --n) {
        LOG_DEBUG << "index: " << n;
        if (n < 0 || n >= m_Entries.size()) {
            LOG_ERROR << "store failed. continue with failed assertion";
            continue;
        }
        removeEntry(n);
    }
}

// The row goes from the menu (which deletes it later) and the store at once.
void CommsParticipantsHandler::removeEntry(int index)
{
    const Entry entry = m_Entries.takeAt(index);
    m_Menu->removeMenuItem(entry.row);
    if (entry.store) {
        disconnect(entry.store, nullptr, this, nullptr);
        delete entry.store;
    }
}

// A store that goes with its participant takes its row along.
void CommsParticipantsHandler::onStoreDestroyed(QObject *store)
{
    for (int i = 0; i < m_Entries.size(); ++i) {
        if (m_Entries.at(i).store != store)
            continue;
        // Cleared so that removeEntry() does not delete the store a second time while it is being
        // destroyed.
        m_Entries[i].store = nullptr;
        removeEntry(i);
        return;
    }
    LOG_ERROR << "m_Stores.removeAll( store ) == 1 failed";
}

void CommsParticipantsHandler::onModelReset()
{
    // Known entries are sorted to the front, then the tail is dropped. Entries A, B, C and a model
    // of C, A: C moves to 0, giving C, A, B; A is already at 1; the size 3 exceeds 2, so B goes.
    // Placeholders have no participant to match, so fresh ones are inserted and the old ones drift
    // to the tail.
    const int rows = m_Model ? m_Model->rowCount() : 0;
    if (rows > 0)
        onRowsInserted(QModelIndex(), 0, rows - 1);
    while (m_Entries.size() > rows)
        removeEntry(m_Entries.size() - 1);
}

int CommsParticipantsHandler::menuPosition(int index) const
{
    return index >= 0 && index < m_Entries.size() ? m_Menu->indexOf(m_Entries.at(index).row) : -1;
}

} // namespace Utils
