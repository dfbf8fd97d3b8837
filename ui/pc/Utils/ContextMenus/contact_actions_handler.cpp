/*
 * Decides which rows of a contact menu are bound, enabled and visible for the current action
 * source, which may stand for one contact or several. setUpMenuItems() is the centre: it first
 * works out the watched contacts from the sources, then goes through the layout's rows, and last
 * refills the add-to-group and remove-from-group menus. Changes in the actions reach it through a
 * zero timer, changes in groups and language at once. A handler either shares the provider of its
 * store or has its own, and onSourceChanged() works only with its own.
 */
#include "contact_actions_handler.h"

#include "Providers/factory.h"
#include "Utils/ContextMenus/actions_helper.h"
#include "Utils/ContextMenus/menu_handler.h"
#include "Utils/Core/assertion_log.h"
#include "Utils/Core/checked_connect.h"
#include "Utils/Core/qobject_language_change.h"
#include "Utils/Menu/aggregation_enabler.h"
#include "Utils/Menu/core_action_binding.h"
#include "Utils/Menu/layout_item.h"
#include "Utils/Menu/menu_action_store.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/Menu/menu_item_adapter.h"
#include "Utils/Menu/menu_model.h"
#include "Utils/MenuBar/action_id.h"
#include "Utils/MenuBar/item_type.h"
#include "Utils/MenuBar/menu_id.h"

#include <kelvo/actions/action_data.h>
#include <kelvo/actions/contact_source_composite.h>
#include <kelvo/actions/provider.h>
#include <kelvo/contacts/contacts.h>
#include <kelvo/contacts/i_contact.h>
#include <kelvo/contacts/i_group.h>
#include <kelvo/data/comms_session_participant.h>
#include <kelvo/models/timeline_entry.h>
#include <kelvo/services/xmpp/xmpp_jid_validator.h>
#include <quor/apache_logger.h>

#include <QtCore/QEvent>
#include <QtWidgets/QMenu>
#include <QtWidgets/QWidget>

#include <algorithm>

namespace Utils {

using Kelvo::Actions::Action;
using Kelvo::Contacts::IContact;
using MenuBar::ActionId;
using MenuBar::ItemType;
using MenuBar::MenuId;

namespace {

// Id 0 is the user's own contact; temporary contacts and search results
// are not in the user's list.
bool isStored(const IContact *contact)
{
    return contact && contact->getId() != 0 && !contact->isTemporary()
        && !contact->isSearchResult();
}

// One result drives both votes, so a row that could not be connected is disabled as well as
// hidden.
void vote(Menu::MenuItem *row, bool connected, QObject *voter)
{
    row->getAggregator()->setEnabledBySender(connected, voter);
    row->getAggregator()->setVisibleBySender(connected, voter);
}

// The menu kept with a sub-menu model; the model's end ends it.
QMenu *keptMenu(Menu::MenuModel *model)
{
    // The pointer lives in a property of the model, so each refill finds the same menu again; on
    // the first call the property is unset and the pointer null.
    auto *menu = model->property("QMenu").value<QMenu *>();
    if (!menu) {
        menu = new QMenu;
        CONNECT(model, &QObject::destroyed, menu, &QObject::deleteLater);
        model->setProperty("QMenu", QVariant::fromValue(menu));
    }
    return menu;
}

// The core actions the layout's rows stand for, and chat and adding a
// contact for the menu-bar rows bound to them.
QList<Action::Id> layoutActions(const MenuBarLayout &layout)
{
    // Each id is listed once: a layout with Chat and one further core action gives three ids,
    // since Chat is already there.
    QList<Action::Id> ids{Action::Chat, Action::AddContact};
    for (const Menu::LayoutItem &item : layout.getFlatItems(true)) {
        const auto id = static_cast<Action::Id>(item.getId());
        if (item.getType() == ItemType::EKelvoAction && !ids.contains(id))
            ids.append(id);
    }
    return ids;
}

} // namespace

// Uses the store's provider when there is one and follows its source. Otherwise it creates its
// own, limited to the layout's actions, which has no source connected until onSourceChanged() is
// called.
ContactActionsHandler::ContactActionsHandler(MenuActionStore &store, const MenuBarLayout &layout,
                                             QObject *parent)
    : QObject(parent)
    , m_Store(&store)
    , m_Layout(layout)
    , m_ContactsManager(store.getContactsManager())
    , m_ProvidersFactory(store.getProvidersFactory())
{
    setUpRefreshTimer();
    if (!m_ContactsManager)
        LOG_ERROR << "!m_ContactsManager.isNull()"
                  << " failed";
    if (!m_ProvidersFactory)
        LOG_ERROR << "m_ProvidersFactory"
                  << " failed";
    if (store.getActionsProvider()) {
        m_ActionsProvider = store.getActionsProvider();
        connectProvider();
    } else if (presentOrLogged(m_ProvidersFactory, "m_ProvidersFactory")) {
        m_OwnActionsProvider = m_ProvidersFactory->createActionsProvider(this, true, nullptr);
        m_OwnActionsProvider->setAcceptedActions(layoutActions(m_Layout), false);
        m_ActionsProvider = m_OwnActionsProvider;
        if (m_ContactsManager)
            CONNECT(m_ContactsManager.data(), &Kelvo::Contacts::Contacts::loaded, this,
                    &ContactActionsHandler::onActionsChanged);
    }
    // Under a widget no subscription is made here, so event() refreshes the rows only if a
    // LanguageChange event reaches the handler in another way.
    if (!qobject_cast<QWidget *>(parent))
        QObjectLanguageChange::Subscribe(this);
}

// Creates its own provider in any case and listens to its model signals as well as to groups
// coming and going. It sets up no rows itself; that follows when create() hands over the source.
ContactActionsHandler::ContactActionsHandler(MenuActionStore *store, const MenuBarLayout &layout,
                                             Kelvo::Contacts::Contacts *contactsManager,
                                             Providers::Factory *factory, QObject *parent)
    : QObject(parent)
    , m_Store(store)
    , m_Layout(layout)
    , m_ContactsManager(contactsManager)
    , m_ProvidersFactory(factory)
{
    setUpRefreshTimer();
    m_OwnActionsProvider = factory ? factory->createActionsProvider(this, true, nullptr) : nullptr;
    if (m_OwnActionsProvider)
        m_OwnActionsProvider->setAcceptedActions(layoutActions(m_Layout), false);
    m_ActionsProvider = m_OwnActionsProvider;
    if (!m_ActionsProvider)
        LOG_ERROR << "m_ActionsProvider"
                  << " failed";
    if (contactsManager) {
        CONNECT(contactsManager, &Kelvo::Contacts::Contacts::groupAdded, this,
                &ContactActionsHandler::onGroupsModified);
        CONNECT(contactsManager, &Kelvo::Contacts::Contacts::groupRemoved, this,
                &ContactActionsHandler::onGroupsModified);
    } else {
        LOG_ERROR << "contactsMgr"
                  << " failed";
    }
    if (m_ActionsProvider) {
        CONNECT(m_ActionsProvider.data(), &QAbstractItemModel::rowsInserted, this,
                &ContactActionsHandler::onActionsChanged);
        CONNECT(m_ActionsProvider.data(), &QAbstractItemModel::rowsRemoved, this,
                &ContactActionsHandler::onActionsChanged);
        CONNECT(m_ActionsProvider.data(), &QAbstractItemModel::modelReset, this,
                &ContactActionsHandler::onActionsChanged);
    }
    if (!qobject_cast<QWidget *>(parent))
        QObjectLanguageChange::Subscribe(this);
}

// A single shot with interval 0 fires once control is back in the event loop, and starting it
// again while it is pending does not add a second shot. Three provider signals in a row thus cause
// one full setup, which runs after the provider has finished its change.
void ContactActionsHandler::setUpRefreshTimer()
{
    m_RefreshTimer.setSingleShot(true);
    m_RefreshTimer.setInterval(0);
    CONNECT(&m_RefreshTimer, &QTimer::timeout, this, [this] { setUpMenuItems(false); });
}

ContactActionsHandler *ContactActionsHandler::create(MenuActionStore &store,
                                                     const MenuBarLayout &layout, QObject *parent)
{
    auto *handler = new ContactActionsHandler(store, layout, parent);
    if (!store.getActionsProvider())
        LOG_DEBUG << "actionStore.getActionsProvider()"
                  << " failed";
    handler->setUpMenuItems(false);
    return handler;
}

ContactActionsHandler *ContactActionsHandler::create(MenuActionStore *store,
                                                     const MenuBarLayout &layout,
                                                     Kelvo::Contacts::Contacts *contactsManager,
                                                     Providers::Factory *factory, QObject *source,
                                                     QObject *parent)
{
    auto *handler = new ContactActionsHandler(store, layout, contactsManager, factory, parent);
    // Sets up the rows as well, unless the source equals the one the provider already has.
    handler->onSourceChanged(source);
    return handler;
}

// The connection is made to the source, not to the provider, so it has to be made again whenever
// the source changes.
void ContactActionsHandler::connectProvider()
{
    if (auto *source = m_ActionsProvider ? m_ActionsProvider->getActionSource() : nullptr)
        CONNECT(source, &Kelvo::Actions::Source::actionsChanged, this,
                &ContactActionsHandler::onActionsChanged);
}

bool ContactActionsHandler::event(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        setUpMenuItems(false);
    return QObject::event(event);
}

void ContactActionsHandler::onActionsChanged()
{
    m_RefreshTimer.start();
}

void ContactActionsHandler::onGroupsModified()
{
    // Only the menu rows and their group lists are done again; the watched contacts and the action
    // rows stay as they are.
    setUpMenuItems(true);
}

// The contact is half destroyed: it is compared by address only.
void ContactActionsHandler::onContactDestroyed(QObject *contact)
{
    m_WatchedContacts.erase(std::remove_if(m_WatchedContacts.begin(), m_WatchedContacts.end(),
                                           [contact](IContact *watched) {
                                               // The plain address is compared without touching the
                                               // object; the cast makes no adjustment and relies on
                                               // QObject being the first base of IContact.
                                               return reinterpret_cast<QObject *>(watched)
                                                   == contact;
                                           }),
                            m_WatchedContacts.end());
}

// Only stores the flag; the rows change at the next setup. While it is false, rows that go through
// connectMenuItem() lose their binding and are hidden, whereas menu rows are disabled but keep
// their last vote for visibility.
void ContactActionsHandler::setBindingEnabled(bool enabled)
{
    m_Enabled = enabled;
}

const QList<IContact *> &ContactActionsHandler::watchedContacts() const
{
    return m_WatchedContacts;
}

MenuActionStore *ContactActionsHandler::store() const
{
    return m_Store;
}

const MenuBarLayout &ContactActionsHandler::layout() const
{
    return m_Layout;
}

// Flattens a composite into its parts: no source gives an empty list, a single contact a list of
// one, and a composite of three contacts a list of three. connectMenuItem() relies on this size to
// decide about sub-rows.
QList<QObject *> ContactActionsHandler::getSources() const
{
    if (!m_ActionsProvider) {
        LOG_ERROR << "m_ActionsProvider"
                  << " failed. Returning from failed assertion with return value";
        return {};
    }
    QObject *source = m_ActionsProvider->getActionSource();
    if (const auto *composite
        = qobject_cast<const Kelvo::Actions::ContactSourceComposite *>(source))
        return composite->getSources();
    return source ? QList<QObject *>{source} : QList<QObject *>();
}

// Translates a source into its contacts and a kind; only sources of kind 0 count as plain in
// allSourcesPlain(). A participant may contribute a null contact, which handleContext() logs and
// skips.
ContactActionsHandler::Context ContactActionsHandler::getContext(QObject *source) const
{
    if (auto *contact = qobject_cast<IContact *>(source))
        return {{contact}, 0};
    if (auto *participant = qobject_cast<Kelvo::Data::CommsSessionParticipant *>(source))
        return {{participant->getContact()}, 0};
    if (auto *entry = qobject_cast<Kelvo::Models::TimelineEntry *>(source)) {
        using Kelvo::Services::Xmpp::XmppJidValidator;
        Context context;
        if (IContact *contact = entry->getContact())
            context.contacts.append(contact);
        // The order decides: a conversation is 3 whatever its address, and part 2 is tested before
        // part 1, so an address that has both becomes 1, not 2.
        if (entry->entryType() == Kelvo::Models::TimelineEntry::Conversation)
            context.kind = 3;
        else if (!XmppJidValidator::getRoomJidPart(entry->address(), 2).isEmpty())
            context.kind = 1;
        else if (!XmppJidValidator::getRoomJidPart(entry->address(), 1).isEmpty())
            context.kind = 2;
        return context;
    }
    return {};
}

bool ContactActionsHandler::handleContext(const Context &context)
{
    if (context.contacts.isEmpty())
        return false;
    if (context.contacts.size() == 1 && m_WatchedContacts.contains(context.contacts.constFirst()))
        return false;
    for (IContact *contact : context.contacts) {
        if (!contact) {
            LOG_ERROR << "contact"
                      << " "
                      << "failed. continue with failed assertion";
            continue;
        }
        // The user's own contact is never watched, so the watched list can be empty although there
        // is a source.
        if (contact->getId() == 0 || m_WatchedContacts.contains(contact))
            continue;
        m_WatchedContacts.append(contact);
        // watchSources() empties the list but leaves the connections of contacts that stay, so a
        // contact can arrive here already connected. A second ordinary connection would run the
        // slots twice for each signal.
        UNIQUE_CONNECT(contact, &QObject::destroyed, this,
                       &ContactActionsHandler::onContactDestroyed);
        UNIQUE_CONNECT(contact, &IContact::groupIdsChanged, this,
                       &ContactActionsHandler::onGroupsModified);
    }
    return true;
}

// Contacts that no source stands for any more are let go.
void ContactActionsHandler::watchSources()
{
    // Destroyed contacts have already left the list through onContactDestroyed(), so the pointers
    // copied here can still be used. With A and B watched and sources for B and C, B is struck
    // from previous, B and C are watched again, and only A is disconnected at the end.
    QList<IContact *> previous = m_WatchedContacts;
    m_WatchedContacts.clear();
    for (QObject *source : getSources()) {
        const Context context = getContext(source);
        for (IContact *contact : context.contacts)
            previous.removeAll(contact);
        handleContext(context);
    }
    for (IContact *contact : qAsConst(previous))
        if (contact)
            contact->disconnect(this);
}

// True also when there are no sources; the callers pair it with hasStoredContacts(), which is
// false for an empty list.
bool ContactActionsHandler::allSourcesPlain() const
{
    const QList<QObject *> sources = getSources();
    return std::all_of(sources.cbegin(), sources.cend(),
                       [this](QObject *source) { return getContext(source).kind == 0; });
}

bool ContactActionsHandler::hasStoredContacts() const
{
    // The test for an empty list is needed because all_of is true when there is nothing to check.
    return !m_WatchedContacts.isEmpty()
        && std::all_of(m_WatchedContacts.cbegin(), m_WatchedContacts.cend(), isStored);
}

void ContactActionsHandler::setUpMenuItems(bool groupsOnly)
{
    // Has to come first in a full setup, as the decisions below read m_WatchedContacts.
    if (!groupsOnly)
        watchSources();
    Menu::MenuItem *addRow = nullptr;
    Menu::MenuItem *removeRow = nullptr;
    for (const Menu::LayoutItem &item : m_Layout.getFlatItems(true)) {
        switch (item.getType()) {
        case ItemType::EKelvoAction:
        case ItemType::EMenuBarAction: {
            // Leaves the switch, not the loop, so the menu rows further on are still handled.
            if (groupsOnly)
                break;
            Menu::MenuItem *row = item.getType() == ItemType::EKelvoAction
                ? (m_Store ? m_Store->getKelvoActionMenuItem(item.getId()) : nullptr)
                : (m_Store ? m_Store->getMenuItem(static_cast<ActionId::Value>(item.getId()))
                           : nullptr);
            const bool connected = item.getType() == ItemType::EKelvoAction
                ? decideActionRow(item, row)
                : decideMenuBarRow(item, row);
            LOG_TRACE << "row " << MenuActionStore::idToString(item.getId())
                      << " has action in store: " << (row != nullptr)
                      << " is connected: " << connected;
            break;
        }
        case ItemType::EMenu: {
            const bool hasContacts = hasStoredContacts() && allSourcesPlain();
            Menu::MenuItem *row = m_Store
                ? m_Store->getMenuItem(static_cast<MenuId::Value>(item.getId()))
                : nullptr;
            if (!row)
                break;
            row->getAggregator()->setEnabledBySender(m_Enabled, this);
            // While binding is off the row stays where it is, greyed out, and is not noted for a
            // refill.
            if (!m_Enabled)
                break;
            row->getAggregator()->setVisibleBySender(hasContacts, this);
            if (item.getId() == MenuId::EAddToGroup && hasContacts)
                addRow = row;
            else if (item.getId() == MenuId::ERemoveFromGroup && hasContacts)
                removeRow = row;
            break;
        }
        default:
            LOG_ERROR << "invalid type: " << static_cast<int>(item.getType());
            LOG_ERROR << "false"
                      << " failed";
            break;
        }
    }
    // Checked after the loop because only the refill needs both; the rows have had their votes by
    // then.
    if (!presentOrLogged(m_ContactsManager, "!m_ContactsManager.isNull()")
        || !presentOrLogged(m_ProvidersFactory, "m_ProvidersFactory"))
        return;
    // The two menus are filled by one call, so a layout with only one of the rows gets no refill.
    if (addRow && removeRow)
        refillGroupMenus(addRow, removeRow);
}

bool ContactActionsHandler::decideActionRow(const Menu::LayoutItem &item, Menu::MenuItem *row)
{
    const bool connected = row && connectMenuItem(row, static_cast<Action::Id>(item.getId()));
    if (row)
        vote(row, connected, this);
    return connected;
}

bool ContactActionsHandler::decideMenuBarRow(const Menu::LayoutItem &item, Menu::MenuItem *row)
{
    bool connected = false;
    switch (item.getId()) {
    case ActionId::EPrivateChat:
        connected = row && connectMenuItem(row, Action::Chat);
        break;
    case ActionId::EAddContact:
        if (!m_ContactsManager) {
            LOG_ERROR << "m_ContactsManager.Ptr()"
                      << " "
                      << "failed. continue with failed assertion";
            return false;
        }
        // connectMenuItem() stands last because it changes the row: it binds only when exactly one
        // contact is watched and the contact list does not hold it yet.
        connected = row && m_WatchedContacts.size() == 1
            && !m_ContactsManager->getStoredContact(m_WatchedContacts.constFirst(), true)
            && connectMenuItem(row, Action::AddContact);
        break;
    case ActionId::EDeleteContacts:
        // Needs at least two contacts, all stored and all from plain sources; one temporary
        // contact among five hides the row. No core action is bound here, so the binding flag
        // plays no part.
        connected = m_WatchedContacts.size() > 1 && hasStoredContacts() && allSourcesPlain();
        break;
    default:
        LOG_DEBUG << "Unhandled id: " << item.getId();
        return false;
    }
    if (row)
        vote(row, connected, this);
    return connected;
}

// Returns whether the row now stands for an action, which the callers turn into their votes. An id
// the provider does not offer gives false and so hides the row.
bool ContactActionsHandler::connectMenuItem(Menu::MenuItem *row, Action::Id id)
{
    if (!presentOrLogged(row, "menuItem")
        || !presentOrLogged(m_ActionsProvider, "m_ActionsProvider"))
        return false;
    Action *action = m_ActionsProvider->getActionById(id);
    if (!action)
        return false;
    // Earlier links between this pair are cut in both directions before they are made again. The
    // setup runs many times on the same row, and links left over would add up, so that one click
    // triggered the action several times. Standing before the test of m_Enabled, the cut also
    // unbinds the row when binding is off.
    QObject::disconnect(row, nullptr, action, nullptr);
    QObject::disconnect(action, nullptr, row->getAggregator(), nullptr);
    if (!m_Enabled)
        return false;
    Menu::bindCoreAction(row, action);
    // Sub-rows list the numbers of one contact, so with several sources the row loses its sub-menu
    // and triggers the action directly.
    if (getSources().size() == 1)
        bindSubRows(row, action);
    else
        row->setMenuModel(nullptr);
    return true;
}

// One sub-row per number of the one selected contact; the first carries the
// row's shortcut.
void ContactActionsHandler::bindSubRows(Menu::MenuItem *row, Action *action)
{
    const QList<Kelvo::Actions::ActionData> subActions
        = m_ActionsProvider->getActionData(action->getId()).getSubActions();
    if (subActions.isEmpty()) {
        row->setMenuModel(nullptr);
        return;
    }
    // constFirst() needs a non-empty list; connectMenuItem() calls this method only when there is
    // exactly one source. The contact may still be null, as value(0) gives null for an empty list.
    const Context context = getContext(getSources().constFirst());
    const IContact *contact = context.contacts.value(0);
    Menu::MenuModel *model = row->getCreateMenuModel(false);
    for (int i = 0; i < subActions.size(); ++i) {
        Menu::MenuItem *subRow = model->getItemAt(i);
        const bool added = !subRow;
        if (added)
            subRow = model->createMenuItem(QString());
        QObject::disconnect(subRow, nullptr, action, nullptr);
        // Queued, so the action runs after the click has been dealt with and not in the middle of
        // the menu's own handling. The action is the context, so a call still waiting is dropped
        // if the action is destroyed.
        CONNECT(
            subRow, &Menu::MenuItem::triggered, action,
            [action, subRow] { action->triggerFrom(subRow); }, Qt::QueuedConnection);
        subRow->setShortcut(i == 0 ? row->getShortcut(true) : QKeySequence());
        subRow->setText(ActionsHelper::getContactSubActionText(subActions.at(i), contact, true));
        // The position in getSubActions(), kept on the row that triggerFrom() receives, so rows
        // and sub-actions must stay in the same order.
        subRow->setProperty("SUBMENU_ACTION", i);
        if (added)
            model->addMenuItem(subRow, -1);
    }
    while (model->rowCount() > subActions.size())
        model->removeMenuItem(model->rowCount() - 1);
}

void ContactActionsHandler::refillGroupMenus(Menu::MenuItem *addRow, Menu::MenuItem *removeRow)
{
    // Index 0 is the add menu and index 1 the remove menu throughout, matching the order of the
    // arguments of populateAddRemoveGroupMenus().
    Menu::MenuModel *models[]
        = {addRow->getCreateMenuModel(false), removeRow->getCreateMenuModel(false)};
    QMenu *menus[2];
    for (int i = 0; i < 2; ++i) {
        models[i]->clear();
        menus[i] = keptMenu(models[i]);
        // Collected before clear(), which empties the list and itself deletes only actions that
        // the menu owns.
        for (QAction *action : menus[i]->actions())
            action->deleteLater();
        menus[i]->clear();
    }
    MenuHandler::populateAddRemoveGroupMenus(m_ContactsManager, m_ProvidersFactory,
                                             m_WatchedContacts, menus[0], menus[1]);
    for (int i = 0; i < 2; ++i) {
        // The adapter of the last refill goes before a new one joins the same model and menu. On
        // the first refill the property is unset, and deleting null does nothing.
        delete models[i]->property("MenuAdapter").value<QObject *>();
        auto *adapter = new Menu::MenuItemAdapter(models[i], menus[i]);
        models[i]->setProperty("MenuAdapter", QVariant::fromValue<QObject *>(adapter));
    }
}

void ContactActionsHandler::onSourceChanged(QObject *source)
{
    if (!presentOrLogged(m_OwnActionsProvider, "m_OwnActionsProvider"))
        return;
    // An unchanged source ends here without a new setup.
    if (source == m_OwnActionsProvider->getActionSource())
        return;
    // Cuts the actionsChanged connection made by connectProvider(), so the old source no longer
    // starts refreshes. When the source is itself a watched contact its other connections to this
    // handler go too; if it is still among the sources later, handleContext() makes them again.
    if (QObject *current = m_OwnActionsProvider->getActionSource())
        disconnect(current, nullptr, this, nullptr);
    // An object that is not a Source is logged and then treated like null, which clears the
    // provider's source.
    auto *sourceObject = qobject_cast<Kelvo::Actions::Source *>(source);
    if (source && !sourceObject)
        LOG_ERROR << "source == sourceObject"
                  << " failed";
    if (!presentOrLogged(m_ContactsManager, "!m_ContactsManager.isNull()"))
        return;
    // The user's own contact is no contact to act on: the rows hide rather
    // than keep acting on the previous contact.
    if (source && source == m_ContactsManager->ownContact())
        sourceObject = nullptr;
    // The order counts: connectProvider() reads the source back from the provider, and the setup
    // takes its contacts and actions from there. The setup runs at once, not through the timer, so
    // the rows are up to date when this returns.
    m_OwnActionsProvider->setActionSource(sourceObject);
    connectProvider();
    setUpMenuItems(false);
}

} // namespace Utils
