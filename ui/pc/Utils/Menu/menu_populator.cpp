/*
 * Turns a layout, a tree of typed items, into rows of menu models. The populate() overload for a
 * model switches on the item type: plain items append a row, sub-menus recurse into a model of
 * their own, contexts are flattened into the menu that includes them, and action groups are left
 * to handlers, helpers or providers. The action store makes many of the rows and also supplies the
 * session, providers and window that the special cases need. A context's handler is made after its
 * rows, because code run at that point looks them up in the store by id.
 */
#include "menu_populator.h"

#include "Providers/default_call_action_provider.h"
#include "Providers/factory.h"
#include "Providers/menu_action_provider.h"
#include "Utils/Actions/communications_window_menu_actions.h"
#include "Utils/Communications/call_settings_toolbar_helper.h"
#include "Utils/Communications/communication_session_ui_data.h"
#include "Utils/Core/checked_connect.h"
#include "Utils/Core/property_notifier_11.h"
#include "Utils/Menu/aggregation_enabler.h"
#include "Utils/Menu/layout_item.h"
#include "Utils/Menu/menu_action_binder.h"
#include "Utils/Menu/menu_action_store.h"
#include "Utils/Menu/menu_bar_handler.h"
#include "Utils/Menu/menu_bar_layout.h"
#include "Utils/Menu/menu_bar_layout_filter.h"
#include "Utils/Menu/menu_handler_factory.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/Menu/menu_item_adapter.h"
#include "Utils/Menu/menu_model.h"
#include "Utils/Menu/menu_recipe_table.h"
#include "Utils/MenuBar/enum_to_string.h"
#include "Utils/Presence/presence_helper.h"
#include "libqml/components/mainwindow.h"

#include <kelvo/contacts/contacts.h>
#include <kelvo/controllers/communication_session.h>
#include <kelvo/sessions/session_manager_base.h>
#include <quor/checks.h>

#include <QtCore/QMetaEnum>
#include <QtWidgets/QAction>
#include <QtWidgets/QMenu>

namespace Utils {

namespace {

using MenuBar::ActionGroupId;
using MenuBar::Context;
using MenuBar::ItemType;
using MenuBar::MenuId;
using Kind = MenuHandlerFactory::Kind;

// This only writes the log entry; the caller has to skip the connection itself, as
// createCommsContactHandler() does.
void logNullReceiver(const char *receiver)
{
    LOG_ERROR << receiver << " failed. "
              << "\"Signal receiver must not be NULL because it causes a crash.\"";
}

// The id of a layout item as the population log shows it.
QString itemIdText(const Menu::LayoutItem &item)
{
    switch (item.getType()) {
    case ItemType::EProviderAction:
        return QStringLiteral("Providers::MenuActionId (%1)").arg(item.getId());
    case ItemType::ECommsWindowAction:
        // valueToKey() gives null for a number that is no ActionType, and the log then shows an
        // empty id.
        return QLatin1String(
            QMetaEnum::fromType<Actions::CommunicationsWindowMenuActions::ActionType>().valueToKey(
                item.getId()));
    case ItemType::ESeparator:
    case ItemType::EInvalid:
        return QStringLiteral("no id");
    default:
        // The range rests on the order of the ItemType enumerators; a type outside it that has no
        // case above is logged with an empty id.
        return item.getType() >= ItemType::EKelvoAction && item.getType() <= ItemType::EText
            ? MenuActionStore::idToString(item.getId())
            : QString();
    }
}

// A parentless menu that goes when the model goes.
QMenu *createTemporaryMenu(Menu::MenuModel *menu)
{
    auto *qMenu = new QMenu();
    // A QMenu can only have a widget as its parent and the model is none, so the model's destroyed
    // signal does the work of ownership. deleteLater() also takes the QMenu's child menus and
    // actions with it.
    CONNECT(menu, &QObject::destroyed, qMenu, &QObject::deleteLater);
    return qMenu;
}

} // namespace

MenuPopulator::MenuPopulator(MenuActionStore &store)
    : m_Store(store)
{ }

void MenuPopulator::populate(Menu::MenuItem *menuItem, const Menu::LayoutItem &layoutItem)
{
    CHECK_RETURN(menuItem);
    CHECK_RETURN(layoutItem.getType() == MenuBar::ItemType::EMenu);
    LOG_DEBUG << "Menu: " << menuItem->getText()
              << " id: " << MenuActionStore::idToString(layoutItem.getId());
    Menu::MenuModel *menu = menuItem->getCreateMenuModel(false);
    // Each sub-item goes through the type switch again, so a menu nested in the layout becomes a
    // model nested under its row.
    for (const Menu::LayoutItem &item : layoutItem.getSubItems())
        populate(menu, item);
}

void MenuPopulator::populate(Menu::MenuModel *menu, const Menu::LayoutItem &item)
{
    LOG_DEBUG << "Item: " << MenuBar::enumToString(item.getType()) << " id: " << itemIdText(item);
    CHECK_RETURN(menu);
    switch (item.getType()) {
    case ItemType::EKelvoAction:
    case ItemType::EProviderAction:
    case ItemType::EMenuBarAction:
    case ItemType::ECommsWindowAction:
        appendRow(menu, item);
        break;
    case ItemType::EMenu:
        // These two menus take their content from the default-call provider and the presence
        // helper, so the layout's sub-items are not walked for them.
        if (item.getId() == MenuId::EDefaultCallType) {
            populateDefaultCallType(menu, item);
        } else if (item.getId() == MenuId::EAvailability) {
            populateAvailability(menu);
        } else if (Menu::MenuItem *menuItem = m_Store.createMenuItem(item, menu)) {
            // The sub-model is filled before its row is inserted: MenuModel::addMenuItem()
            // connects the triggers of a sub-model only if the row has one by then, and views hear
            // of the row when it is complete.
            populate(menuItem, item);
            menu->addMenuItem(menuItem, -1);
        }
        break;
    case ItemType::EText:
        if (Menu::MenuItem *menuItem = m_Store.createMenuItem(item, menu))
            menu->addMenuItem(menuItem, -1);
        break;
    case ItemType::ESeparator:
        menu->addMenuItem(Menu::MenuItem::fromLayoutItem(item, menu), -1);
        break;
    case ItemType::ELayout:
        populateContext(menu, item);
        break;
    case ItemType::EActionGroup:
        populateActionGroup(menu, item);
        break;
    default:
        LOG_ERROR << "invalid type: " << MenuBar::enumToString(item.getType());
        CHECK(false);
        break;
    }
}

void MenuPopulator::appendRow(Menu::MenuModel *menu, const Menu::LayoutItem &item)
{
    Menu::MenuItem *menuItem = m_Store.createMenuItem(item, menu);
    if (!menuItem)
        return;
    // Bound before insertion, so that the row is already wired when the model announces it and
    // counts its state in the vote. A null from the store above just leaves the action out of the
    // menu.
    MenuActionBinder(m_Store).connect(menuItem);
    menu->addMenuItem(menuItem, -1);
}

// The dialing-service menu exists only with two or more call actions.
void MenuPopulator::populateDefaultCallType(Menu::MenuModel *menu, const Menu::LayoutItem &item)
{
    Providers::DefaultCallActionProvider *provider = m_Store.getDefaultCallProvider();
    if (!MenuRecipeTable::require(provider, "provider"))
        return;
    QMenu *dialingService = provider->getMenu();
    if (!dialingService)
        return;
    // Asked for only after the provider and its menu are known to exist, so that no row is made
    // and then left out of the menu.
    Menu::MenuItem *menuItem = m_Store.createMenuItem(item, menu);
    if (!menuItem)
        return;
    new Menu::MenuItemAdapter(menuItem, dialingService);
    menu->addMenuItem(menuItem, -1);
}

// The presence helper's availability row; its rows follow the presence
// sub-session through this store's watchers.
void MenuPopulator::populateAvailability(Menu::MenuModel *menu)
{
    if (!MenuRecipeTable::require(m_Store.m_ProvidersFactory, "m_ProvidersFactory"))
        return;
    PresenceHelper *helper = m_Store.m_ProvidersFactory->getPresenceHelper();
    if (!MenuRecipeTable::require(helper, "helper"))
        return;
    // Connected before the row is requested, so that a connectItem signal sent during that call
    // would reach the store.
    CONNECT(helper, &PresenceHelper::connectItem, &m_Store,
            &MenuActionStore::connectSessionStateWatcher);
    Menu::MenuItem *availability = helper->getPresenceMenuItem();
    if (!availability)
        return;
    menu->addMenuItem(availability, -1);
    helper->connectEnablersForAvailabilityMenu();
}

// A context layout is flattened into the menu that includes it; its handler
// is made once per store however often the context is included.
void MenuPopulator::populateContext(Menu::MenuModel *menu, const Menu::LayoutItem &item)
{
    const auto context = static_cast<Context::Value>(item.getId());
    MenuBarLayout layout(item.getWindowContext(), context);
    // Filtering comes first, so that the rows and the handler below work from the same layout.
    MenuBarLayoutFilter::filterLayout(m_Store.getConfiguration(), layout);
    // A context layout never includes itself.
    if (layout.countItems(item.getType(), item.getId()) != 0)
        LOG_ERROR << "layout.countItems( item.getType(), item.getId() ) == 0"
                  << " failed";
    for (const Menu::LayoutItem &subItem : layout.getSubItems())
        populate(menu, subItem);
    // The rows above are added on each inclusion, while the handler is made on the first one only.
    // A second handler for the same store would have the same actions to answer.
    if (m_Store.m_CreatedContexts.contains(context))
        return;
    createContextHandler(menu, context, layout);
    // Recorded even if no handler could be made, so a later inclusion of the context does not try
    // again.
    m_Store.m_CreatedContexts.append(context);
}

void MenuPopulator::createContextHandler(Menu::MenuModel *menu, MenuBar::Context::Value context,
                                         const MenuBarLayout &layout)
{
    MenuHandlerFactory::Arguments arguments;
    arguments.store = &m_Store;
    // This points at a local of populateContext(), so it is valid only during the create() call; a
    // handler that needs the layout later has to copy from it.
    arguments.layout = &layout;
    // The handler serves the whole store, so it is parented there and not to the menu that
    // happened to include the context first.
    arguments.parent = &m_Store;
    switch (context) {
    case Context::ESelectedContactsActions: {
        // Without a handler of selection actions there is nothing to tell
        // of the window.
        QObject *handler = MenuHandlerFactory::create(Kind::SelectionActions, arguments);
        if (!handler)
            break;
        // The handler is known here only as a QObject, so its slot is called by name: renaming
        // onWindowChanged or changing its parameter type still compiles but breaks the call at run
        // time. As the context object, the handler ends the connection when it is destroyed.
        CONNECT(&m_Store, &MenuActionStore::windowChanged, handler,
                [handler](const QObject *window) {
                    QMetaObject::invokeMethod(handler, "onWindowChanged",
                                              Q_ARG(const QObject *, window));
                });
        break;
    }
    case Context::EContactsCommsActions:
        MenuHandlerFactory::create(Kind::ContactsCommsActions, arguments);
        break;
    case Context::EContactsEditActions:
        MenuHandlerFactory::create(Kind::ContactActions, arguments);
        break;
    case Context::EIncomingCall:
        // Without a session manager the factory is not even asked; in both cases the rows already
        // stand in the menu and have to be held back.
        if (!MenuRecipeTable::require(m_Store.m_SessionMgr, "m_SessionMgr")
            || !MenuHandlerFactory::create(Kind::IncomingCall, arguments))
            holdBackRows(layout);
        break;
    case Context::ECommsActions:
        MenuHandlerFactory::create(Kind::CommsActions, arguments);
        break;
    case Context::ECommsContactActions:
        createCommsContactHandler(menu, layout);
        break;
    default:
        LOG_ERROR << "invalid id: " << MenuBar::enumToString(context);
        CHECK(false);
        break;
    }
}

// Rows of a context whose handler is missing answer nothing: they stay hidden
// and disabled (the handler, once there, votes for them itself).
void MenuPopulator::holdBackRows(const MenuBarLayout &layout)
{
    for (const Menu::LayoutItem &item : layout.getFlatItems(true)) {
        // The lookup below takes an ActionId, and only items of this type carry one, so ids of
        // other types must not reach it.
        if (item.getType() != ItemType::EMenuBarAction)
            continue;
        if (Menu::MenuItem *row
            = m_Store.getMenuItem(static_cast<MenuBar::ActionId::Value>(item.getId()))) {
            row->getAggregator()->setVisibleBySender(false, &m_Store);
            row->getAggregator()->setEnabledBySender(false, &m_Store);
        }
    }
}

// The contact actions of a communication act on its contact and show only
// while the session has one that is not a group.
void MenuPopulator::createCommsContactHandler(Menu::MenuModel *menu, const MenuBarLayout &layout)
{
    if (!MenuRecipeTable::require(m_Store.m_SessionMgr, "m_SessionMgr"))
        return;
    // The getter below may run after the session has gone; the guarded pointer then reads as null,
    // where a raw one would dangle.
    QPointer<Kelvo::Controllers::CommunicationSession> session = m_Store.m_Session;
    auto *contactNotifier
        = new PropertyNotifier11(m_Store.m_Session, "contact", QMetaType::QObjectStar, menu);
    // Replaces the plain property read, so that a group session gives no contact. It is set before
    // the first getAsObject() and getAsBool() calls below, which depend on it.
    contactNotifier->setGetAsObject([session]() -> QObject * {
        if (!session || session->isGroup())
            return nullptr;
        return reinterpret_cast<QObject *>(session->getContact());
    });
    // The getter also depends on isGroup, which the contact property does not cover, so a second
    // notifier for it is tied to the first.
    auto *groupNotifier
        = new Kelvo::Utils::PropertyNotifier(m_Store.m_Session, "isGroup", QMetaType::Bool, menu);
    groupNotifier->connectNotifier(contactNotifier);

    MenuHandlerFactory::Arguments arguments;
    arguments.store = &m_Store;
    arguments.layout = &layout;
    arguments.actionSource = contactNotifier->getAsObject();
    arguments.ownSource = true;
    arguments.parent = &m_Store;
    QObject *handler = MenuHandlerFactory::create(Kind::ContactActions, arguments);
    if (!handler) {
        logNullReceiver("(handler)");
    } else {
        // The handler was given the contact of this moment and learns of later ones here. The cast
        // picks the QObject overload of changed; the rows below use the bool overload of the same
        // signal. The notifier is a child of the menu and the handler of the store, and the
        // connection ends with whichever goes first.
        CONNECT(contactNotifier,
                static_cast<void (Kelvo::Utils::PropertyNotifier::*)(QObject *)>(
                    &Kelvo::Utils::PropertyNotifier::changed),
                handler, [handler](QObject *source) {
                    QMetaObject::invokeMethod(handler, "onSourceChanged", Q_ARG(QObject *, source));
                });
    }
    for (const Menu::LayoutItem &item : layout.getSubItems()) {
        auto *menuItem = static_cast<Menu::MenuItem *>(m_Store.getMenuItem(item.getId()));
        if (!MenuRecipeTable::require(menuItem, "menuItem"))
            continue;
        AggregationEnabler *aggregator = menuItem->getAggregator();
        // The signal reports only later changes, so the present state has to be voted here first.
        // The notifier is named as the sender because it also sends those changes. If the session
        // turns into a group, the getter gives null and the row hides.
        aggregator->setVisibleBySender(contactNotifier->getAsBool(), contactNotifier);
        CONNECT(contactNotifier,
                static_cast<void (Kelvo::Utils::PropertyNotifier::*)(bool)>(
                    &Kelvo::Utils::PropertyNotifier::changed),
                (aggregator), &AggregationEnabler::setVisible);
    }
}

void MenuPopulator::populateActionGroup(Menu::MenuModel *menu, const Menu::LayoutItem &item)
{
    MenuHandlerFactory::Arguments arguments;
    arguments.store = &m_Store;
    arguments.menu = menu;
    // Unlike the handlers of contexts, these belong to the menu they fill, so they go with it, and
    // a group included in two menus gets a handler for each.
    arguments.parent = menu;
    switch (item.getId()) {
    case ActionGroupId::EGroups:
        MenuHandlerFactory::create(Kind::Groups, arguments);
        break;
    case ActionGroupId::ECallSettings:
        // The call-settings rows are the main window's call-settings
        // helper's own.
        if (MenuRecipeTable::require(m_Store.getMainWindow(), "mainWindow")) {
            CallSettingsToolbarHelper *helper
                = m_Store.getMainWindow()->getCallSettingsToolbarHelper();
            if (MenuRecipeTable::require(helper, "callSettings"))
                helper->insertMenuItems(menu);
        }
        break;
    case ActionGroupId::ECallPullAndPark:
        populateParkedCalls(menu);
        break;
    case ActionGroupId::ECallAsExecutiveAssistant:
        if (MenuRecipeTable::require(m_Store.getContactsManager(),
                                     "!getContactsManager().isNull()"))
            MenuHandlerFactory::create(Kind::ExecutiveCall, arguments);
        break;
    case ActionGroupId::EVoiceMailCommsActions:
        populateVoiceMailActions(menu, item);
        break;
    case ActionGroupId::EContactListStyle:
        populateContactListStyle(menu);
        break;
    case ActionGroupId::ECurrentCommunications:
        if (MenuRecipeTable::require(m_Store.m_ProvidersFactory && m_Store.m_SessionMgr,
                                     "m_ProvidersFactory && m_SessionMgr"))
            MenuHandlerFactory::create(Kind::CurrentCommunications, arguments);
        break;
    case ActionGroupId::ETransferToExecutive:
        if (MenuRecipeTable::require(m_Store.getContactsManager(), "!contactsMgr.isNull()"))
            MenuHandlerFactory::create(Kind::ExecutiveTransfer, arguments);
        break;
    case ActionGroupId::ETransferToCommunications:
    case ActionGroupId::EConferenceWithCommunications:
        // The order of the two checks matters: ownContact() is called on the contacts manager,
        // which the first check has to find before the second is evaluated.
        if (MenuRecipeTable::require(m_Store.m_ProvidersFactory && m_Store.m_SessionMgr
                                         && m_Store.getContactsManager(),
                                     "m_ProvidersFactory && m_SessionMgr && "
                                     "!m_SessionMgr->contactsManager().isNull()")
            && MenuRecipeTable::require(m_Store.getContactsManager()->ownContact(),
                                        "!ownContact.isNull()")) {
            // One kind of handler serves both groups and this flag tells them apart: true for
            // ETransferToCommunications, false for EConferenceWithCommunications.
            arguments.transfer = item.getId() == ActionGroupId::ETransferToCommunications;
            MenuHandlerFactory::create(Kind::TransferConference, arguments);
        }
        break;
    case ActionGroupId::ECommsParticipants:
        if (MenuRecipeTable::require(m_Store.m_SessionMgr, "m_SessionMgr")
            && MenuRecipeTable::require(m_Store.getCommsUiData(), "uiData"))
            MenuHandlerFactory::create(Kind::CommsParticipants, arguments);
        break;
    default:
        LOG_ERROR << "invalid id: " << MenuActionStore::idToString(item.getId());
        CHECK(false);
        break;
    }
}

// Pull call stands where the retrieve row stands; the retrieve row shows the
// parked-call actions as its sub-menu, or is hidden without any.
void MenuPopulator::populateParkedCalls(Menu::MenuModel *menu)
{
    if (!MenuRecipeTable::require(m_Store.m_MenuActionProvider, "m_MenuActionProvider"))
        return;
    QMenu *qMenu = createTemporaryMenu(menu);
    auto *subQMenu = new QMenu(qMenu);
    m_Store.m_MenuActionProvider->addCallActions(qMenu, subQMenu);
    // A copy of the list, so the removals below leave the QMenu itself unchanged. What remains in
    // it at the end becomes plain rows.
    QList<QAction *> qActions = qMenu->actions();
    Menu::MenuItem *retrieveItem = m_Store.getMenuItem(MenuId::ERetrieveParkedCall);

    if (QAction *act
        = m_Store.m_MenuActionProvider->getAction(Providers::MenuActionId::ActionCallPull)) {
        // Taken out of the list so that the loop at the end does not add the action a second time;
        // the sub-menu's own action is removed below for the same reason.
        CHECK(qActions.removeAll(act) > 0);
        Menu::MenuItem *pullItem = menu->createMenuItem(QString());
        new Menu::MenuItemAdapter(pullItem, act);
        // With the retrieve row at 4, the pull row goes in at 4 and moves the other to 5. If this
        // menu has no retrieve row, indexOf() gives -1 and addMenuItem() appends.
        menu->addMenuItem(pullItem, menu->indexOf(retrieveItem));
    }
    if (retrieveItem) {
        if (!subQMenu->isEmpty()) {
            CHECK(qActions.removeAll(subQMenu->menuAction()) > 0);
            new Menu::MenuItemAdapter(retrieveItem, subQMenu);
        } else {
            retrieveItem->getAggregator()->setVisibleBySender(false, subQMenu);
        }
    }
    // Removing the entries above can leave a separator with nothing after it: a pull action
    // followed by a separator shrinks to the separator alone, which is dropped here so that no row
    // is made for it.
    if (!qActions.isEmpty() && qActions.last()->isSeparator())
        qActions.removeLast();
    for (QAction *action : qAsConst(qActions)) {
        Menu::MenuItem *actionItem = menu->createMenuItem(QString());
        new Menu::MenuItemAdapter(actionItem, action);
        menu->addMenuItem(actionItem, -1);
    }
}

void MenuPopulator::populateContactListStyle(Menu::MenuModel *menu)
{
    if (!MenuRecipeTable::require(m_Store.m_MenuActionProvider, "m_MenuActionProvider"))
        return;
    QMenu *qMenu = createTemporaryMenu(menu);
    m_Store.m_MenuActionProvider->getSortContactsMenu(qMenu, nullptr);
    // The adapter gets the model itself here and not a row, so this method inserts nothing. The
    // QMenu has to last as long as the model, which createTemporaryMenu() sees to.
    new Menu::MenuItemAdapter(menu, qMenu);
}

// A handler of its own holds the voice-mail rows, which act on the
// voice-mail contact and take their texts through their context.
void MenuPopulator::populateVoiceMailActions(Menu::MenuModel *menu, const Menu::LayoutItem &item)
{
    MenuBarLayout layout(item.getWindowContext(), Context::EVoiceMailCommsActions);
    MenuBarLayoutFilter::filterLayout(m_Store.getConfiguration(), layout);
    // This context does not go through populateContext(), so it is not entered in the store's
    // created contexts, and each inclusion gets a handler of its own, owned by the menu.
    auto *nested = new MenuBarHandler(layout, nullptr, nullptr, menu);
    nested->createActions(menu);
    Providers::Factory *factory = m_Store.getProvidersFactory();
    // The rows are already in the menu at this point; a missing factory or window manager costs
    // only the contact handler below.
    if (!MenuRecipeTable::require(factory, "factory")
        || !MenuRecipeTable::require(factory->getCommunicationsWindowManager(), "commsWinMgr"))
        return;
    MenuHandlerFactory::Arguments arguments;
    // The nested handler serves as the store here, so the contact handler works with the
    // voice-mail rows made above and not with those of the outer store. Being its child as well,
    // it goes when the nested handler goes.
    arguments.store = nested;
    arguments.layout = &layout;
    arguments.ownSource = true;
    arguments.parent = nested;
    MenuHandlerFactory::create(Kind::ContactActions, arguments);
}

} // namespace Utils
