/*
 * Builds menu rows from a tree of layout items, binds them to actions and gives them translated
 * texts. populateMenu walks the tree: createMenuItem makes, names and stores a row,
 * connectMenuItem binds it where it triggers something, and the row is then appended to the menu
 * model; a sub-menu recurses through the other populateMenu overload. The hash filled on the way
 * serves the lookups by id and the renaming of rows on a language change. It holds guarded
 * pointers and does not own the rows, so code that uses an entry must allow for null.
 */
#include "menu_action_store.h"

#include "Providers/menu_action_provider.h"
#include "Utils/Menu/layout_item.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/Menu/menu_item_adapter.h"
#include "Utils/Menu/menu_model.h"
#include "Utils/MenuBar/enum_to_string.h"
#include "Utils/aggregation_voter.h"
#include "Utils/checked_connect.h"
#include "Utils/qobject_language_change.h"
#include "Utils/text_field_actions_handler.h"

#include <quor/checks.h>

#include <QtCore/QCoreApplication>
#include <QtWidgets/QAction>
#include <QtWidgets/QWidget>

namespace Utils {

namespace {

using MenuBar::ActionId;
using MenuBar::ItemType;
using MenuBar::MenuId;

// Rows of these types can be found by id later; separators, action groups, layouts and
// ECommsWindowAction rows stay out of the hash.
bool isStoredType(ItemType::Value type)
{
    return type == ItemType::EKelvoAction || type == ItemType::EProviderAction
        || type == ItemType::EMenuBarAction || type == ItemType::EMenu || type == ItemType::EText;
}

// Hexadecimal without padding: address 255 gives "0xff". quintptr is wide enough for a pointer on
// 32-bit and 64-bit builds alike.
QString addressText(const void *address)
{
    return QStringLiteral("0x%1").arg(reinterpret_cast<quintptr>(address), 0, 16);
}

} // namespace

MenuActionStore::MenuActionStore(Providers::MenuActionProvider *menuActionProvider, QObject *window,
                                 QObject *parent)
    : QObject(parent)
    , m_MenuActionProvider(menuActionProvider)
    , m_Window(window)
{
    LOG_DEBUG << "store: " << addressText(this);
    // event() can rename the rows only if LanguageChange events reach the store. A store whose
    // parent is no widget, a null parent included, subscribes for them here.
    if (!qobject_cast<QWidget *>(parent))
        QObjectLanguageChange::Subscribe(this);
}

// Rows that outlive the store are no longer reported.
MenuActionStore::~MenuActionStore()
{
    LOG_DEBUG << "store: " << addressText(this);
    // Entries of rows that died earlier are null, and a null sender is no valid argument for
    // disconnect().
    for (const QPointer<Menu::MenuItem> &item : qAsConst(m_MenuItems))
        if (item)
            disconnect(item, &Menu::MenuItem::aboutToBeDestroyed, this,
                       &MenuActionStore::menuItemAboutToBeDestroyed);
}

QObject *MenuActionStore::getMenuItem(int id) const
{
    return m_MenuItems.value(id);
}

QObject *MenuActionStore::getVoterObject(int id, QObject *context) const
{
    // An unknown id and a row that has died both come out as null, because value() returns a
    // default, null QPointer for a missing key.
    Menu::MenuItem *item = m_MenuItems.value(id);
    return item ? item->getCreateVoter(context) : nullptr;
}

void MenuActionStore::setTextFieldActionsHandler(TextFieldActionsHandler *handler,
                                                 bool disconnectOld)
{
    // Must come before the pointer is replaced, as the old handler is not known afterwards. The
    // null signal and slot cut all connections from the old handler to this store, but none in the
    // other direction.
    if (disconnectOld && m_TextFieldActionsHandler)
        disconnect(m_TextFieldActionsHandler, nullptr, this, nullptr);
    m_TextFieldActionsHandler = handler;
}

Menu::MenuItem *MenuActionStore::createMenuItem(const Menu::LayoutItem &item,
                                                Menu::MenuModel *parent)
{
    Menu::MenuItem *menuItem = Menu::MenuItem::fromLayoutItem(item, parent);
    if (!menuItem)
        return nullptr;
    setText(menuItem);
    if (isStoredType(item.getType())) {
        // insert() replaces an entry with the same id, so of two rows that share one, only the
        // later can be looked up.
        m_MenuItems.insert(item.getId(), menuItem);
        CONNECT(menuItem, &Menu::MenuItem::aboutToBeDestroyed, this,
                &MenuActionStore::menuItemAboutToBeDestroyed);
    }
    return menuItem;
}

void MenuActionStore::populateMenu(Menu::MenuItem *menuItem, const Menu::LayoutItem &layoutItem)
{
    CHECK_RETURN(menuItem);
    CHECK_RETURN(layoutItem.getType() == MenuBar::ItemType::EMenu);
    Menu::MenuModel *menu = menuItem->getCreateMenuModel(false);
    // The two overloads call each other, so nested menus are filled to whatever depth the layout
    // has.
    for (const Menu::LayoutItem &item : layoutItem.getSubItems())
        populateMenu(menu, item);
}

// Action groups and context layouts are filled by handlers that come with
// the windows that have them; until then such an item adds no rows.
void MenuActionStore::populateMenu(Menu::MenuModel *menu, const Menu::LayoutItem &item)
{
    CHECK_RETURN(menu);
    switch (item.getType()) {
    case ItemType::EKelvoAction:
    case ItemType::EProviderAction:
    case ItemType::EMenuBarAction:
    case ItemType::ECommsWindowAction:
        if (Menu::MenuItem *menuItem = createMenuItem(item, menu)) {
            // Bound before it is appended, so the model does not receive a row whose binding is
            // still pending.
            connectMenuItem(menuItem);
            menu->addMenuItem(menuItem, -1);
        }
        break;
    case ItemType::EMenu:
        if (Menu::MenuItem *menuItem = createMenuItem(item, menu)) {
            // The sub-menu is filled first, so the parent model receives its row complete.
            populateMenu(menuItem, item);
            menu->addMenuItem(menuItem, -1);
        }
        break;
    case ItemType::EText:
        if (Menu::MenuItem *menuItem = createMenuItem(item, menu))
            menu->addMenuItem(menuItem, -1);
        break;
    case ItemType::ESeparator:
        // A separator has nothing to name, bind or look up, so it bypasses createMenuItem.
        menu->addMenuItem(Menu::MenuItem::fromLayoutItem(item, menu), -1);
        break;
    case ItemType::EActionGroup:
    case ItemType::ELayout:
        LOG_INFO << "no handler yet for " << MenuBar::enumToString(item.getType()) << " "
                 << item.getId() << ": no rows";
        break;
    default:
        LOG_ERROR << "invalid type: " << MenuBar::enumToString(item.getType());
        CHECK(false);
        break;
    }
}

void MenuActionStore::connectMenuItem(Menu::MenuItem *menuItem)
{
    CHECK_RETURN(menuItem);
    switch (menuItem->getLayoutItemType()) {
    // Stays unbound here; the row is in the hash, so it can be fetched with getMenuItem and bound
    // from outside.
    case ItemType::EKelvoAction:
        break;
    case ItemType::EProviderAction: {
        CHECK_RETURN(m_MenuActionProvider);
        const auto id = static_cast<Providers::MenuActionId::Value>(menuItem->getLayoutItemId());
        // An id for which the provider has no action leaves the row unbound but still in the menu.
        if (QAction *action = m_MenuActionProvider->getAction(id))
            new Menu::MenuItemAdapter(menuItem, action);
        break;
    }
    case ItemType::EMenuBarAction:
        connectMenuBarAction(menuItem);
        break;
    default:
        LOG_ERROR << "invalid type: " << MenuBar::enumToString(menuItem->getLayoutItemType());
        CHECK(false);
        break;
    }
}

// Sign out and quit reach the application's actions after the menu closed;
// the other rows of the menu bar are bound by the windows that offer them.
void MenuActionStore::connectMenuBarAction(Menu::MenuItem *menuItem)
{
    const int id = static_cast<int>(menuItem->getLayoutItemId());
    if (id != ActionId::EQuit && id != ActionId::ESignOut)
        return;
    CHECK_RETURN(m_MenuActionProvider);
    QAction *pa = m_MenuActionProvider->getAction(id == ActionId::EQuit
                                                      ? Providers::MenuActionId::ActionQuit
                                                      : Providers::MenuActionId::ActionSignOut);
    // Signal to signal: whatever listens to the action's triggered() hears the row as well. Queued
    // delivery waits for the event loop, so the listeners run after the row's own emission has
    // returned.
    CONNECT(menuItem, &Menu::MenuItem::triggered, pa, &QAction::triggered, Qt::QueuedConnection);
}

void MenuActionStore::setText(Menu::MenuItem *menuItem) const
{
    CHECK_RETURN(menuItem);
    QString text;
    // The row's type decides which enum its id is read as, and with it which getText overload
    // answers.
    switch (menuItem->getLayoutItemType()) {
    case ItemType::EMenuBarAction:
        text = getText(static_cast<ActionId::Value>(menuItem->getLayoutItemId()));
        break;
    case ItemType::EMenu:
        text = getText(static_cast<MenuId::Value>(menuItem->getLayoutItemId()));
        break;
    default:
        return;
    }
    // An empty answer means that the id has no fixed name here; the row then keeps the text it
    // has.
    if (!text.isEmpty())
        menuItem->setText(text);
}

// The second argument of tr() is part of the key by which a translation is looked up, so editing
// it can lose an existing translation.
QString MenuActionStore::getText(MenuBar::ActionId::Value id) const
{
    switch (id) {
    case ActionId::EQuit:
        return tr("&Exit %1", "In File/ menu on Windows platform, %1 is the application name")
            .arg(QCoreApplication::applicationName());
    case ActionId::ESignOut:
        return tr("&Sign Out", "In File/ and application_name/ menus");
    case ActionId::ESignIn:
        return tr("&Sign In", "In File/ and application_name/ menus");
    case ActionId::ECancelSignIn:
        return tr("&Cancel Sign In", "In File/ and application_name/ menus");
    case ActionId::EEditServerAddress:
        return tr("E&dit Server Address", "In File/ and application_name/ menus");
    case ActionId::ECut:
        return tr("&Cut", "In Edit/ menu");
    case ActionId::ECopy:
        // Cut already answers to C, so Copy marks the O; the four Edit rows use C, O, P and S.
        return tr("C&opy", "In Edit/ menu");
    case ActionId::EPaste:
        return tr("&Paste", "In Edit/ menu");
    case ActionId::ESelectAll:
        return tr("&Select All", "In Edit/ menu");
    default:
        return QString();
    }
}

// The marked letters F, E, C, A, O, W and H must stay distinct, because a shared letter would no
// longer open its menu directly.
QString MenuActionStore::getText(MenuBar::MenuId::Value id) const
{
    switch (id) {
    case MenuId::EFileOrAppName:
        return tr("&File", "File menu title");
    case MenuId::EEdit:
        return tr("&Edit", "Edit menu title");
    case MenuId::EContacts:
        return tr("&Contacts", "Contacts menu title");
    case MenuId::ECalls:
        return tr("C&alls", "Calls menu title");
    case MenuId::EConversations:
        return tr("C&onversations", "Conversations menu title");
    case MenuId::EWindow:
        return tr("&Window", "Window menu title");
    case MenuId::EHelp:
        return tr("&Help", "Help menu title");
    default:
        return QString();
    }
}

bool MenuActionStore::event(QEvent *event)
{
    // Calling setText again is enough, as tr() searches the translators installed at that moment.
    // Text, core and provider action rows keep their texts, since setText ignores those types.
    if (event->type() == QEvent::LanguageChange)
        for (const QPointer<Menu::MenuItem> &item : qAsConst(m_MenuItems))
            if (item)
                setText(item);
    return QObject::event(event);
}

// Entries are not removed when their rows die, so this stays true once a row has been stored.
bool MenuActionStore::hasMenuItems() const
{
    return !m_MenuItems.isEmpty();
}

// A row should not die before its store; its entry stays and answers null.
void MenuActionStore::menuItemAboutToBeDestroyed()
{
    // The cast yields null if only the QObject part of the row is left when the signal arrives.
    // The log therefore takes the address from sender() and falls back to "NULL" for the text.
    auto *item = qobject_cast<Menu::MenuItem *>(sender());
    LOG_ERROR << "MenuItem (" << addressText(sender()) << ", "
              << (item ? item->getText() : QStringLiteral("NULL"))
              << ") about to be destroyed even though it's still in " << addressText(this);
    LOG_ERROR << "void __thiscall Utils::MenuActionStore::menuItemAboutToBeDestroyed(void)"
              << " MenuItem destroyed before MenuActionStore containing it was destroyed";
}

} // namespace Utils
