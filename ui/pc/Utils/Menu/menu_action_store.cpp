/*
 * Files the rows of one menu structure by id, names them and hands them to short-lived binders
 * that work on this store's fields. createMenuItem() makes, names and files a row; binding it is a
 * separate, later call. Which fields are set depends on the constructor, so several getters try
 * more than one source, and some take the store's parent as the sign of what kind of window it
 * serves. A language or cross-launch change walks the filed rows again to renew their texts. Call,
 * share and configuration changes renew the votes on the update check row instead.
 */
#include "menu_action_store.h"

#include "Utils/Actions/participant_menu_actions.h"
#include "Utils/Services/client_services.h"

#include "Providers/factory.h"
#include "Providers/menu_action_provider.h"
#include "Utils/Actions/communications_window_menu_actions.h"
#include "Utils/Communications/communication_session_ui_data.h"
#include "Utils/ContextMenus/menu_handler.h"
#include "Utils/Core/checked_connect.h"
#include "Utils/Core/qobject_language_change.h"
#include "Utils/Menu/aggregation_voter.h"
#include "Utils/Menu/layout_item.h"
#include "Utils/Menu/menu_action_binder.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/Menu/menu_populator.h"
#include "Utils/Menu/menu_row_texts.h"
#include "Utils/Menu/menu_session_row_binder.h"
#include "Utils/Menu/menu_window_row_binder.h"
#include "Utils/MenuBar/enum_to_string.h"
#include "Utils/TextEditing/textfield_actions_handler.h"
#include "libqml/components/login_window.h"
#include "libqml/components/mainwindow.h"

#include <kelvo/actions/action.h>
#include <kelvo/actions/provider.h>
#include <kelvo/configuration/config.h>
#include <kelvo/controllers/communication_session.h>
#include <kelvo/data/comms_session_participant.h>
#include <kelvo/media_engine/call_base_ptr.h>
#include <kelvo/sessions/session_manager_base.h>
#include <kelvo/webcollab/webcollab_new.h>
#include <quor/backtrace.h>
#include <quor/checks.h>

#include <QtWidgets/QWidget>

namespace Utils {

namespace {

using MenuBar::ItemType;

// Rows of other types, ECommsWindowAction among them, can still be created, but they are not found
// by id, not renamed on a language change and not reported when destroyed.
bool isStoredType(ItemType::Value type)
{
    return type == ItemType::EKelvoAction || type == ItemType::EProviderAction
        || type == ItemType::EMenuBarAction || type == ItemType::EMenu || type == ItemType::EText;
}

QString addressText(const void *address)
{
    // Base 16 with a field width of 0, so without padding: address 255 is written as 0xff.
    return QStringLiteral("0x%1").arg(reinterpret_cast<quintptr>(address), 0, 16);
}

// The first enumeration of the vocabulary that has the value names it.
template<typename Value>
bool nameIfValid(int id, QString &text)
{
    // The text is written only on success, which lets idToString() try one enumeration after
    // another with the same string.
    if (!MenuBar::isValid(static_cast<Value>(id)))
        return false;
    text = MenuBar::enumToString(static_cast<Value>(id));
    return true;
}

} // namespace

// The session manager, the menu action provider and the factory stay null here, so
// getConfiguration() falls back on the session and services() on the participant actions.
MenuActionStore::MenuActionStore(Kelvo::Actions::Provider *actionsProvider,
                                 Actions::ParticipantMenuActions *participantMenuActions,
                                 Kelvo::Controllers::CommunicationSession *session,
                                 bool isCrossLaunchMeeting, QObject *window, QObject *parent)
    : QObject(parent)
    , m_ParticipantMenuActions(participantMenuActions)
    , m_ActionsProvider(actionsProvider)
    , m_Session(session)
    , m_Window(window)
    , m_IsCrossLaunchMeeting(isCrossLaunchMeeting)
{
    init();
}

// For derived stores. The menu handler is not among the sources and starts out null. The
// participant actions are held by a plain pointer, unlike the other sources, so they must live as
// long as the store uses them.
MenuActionStore::MenuActionStore(const Sources &sources, QObject *window, QObject *parent)
    : QObject(parent)
    , m_MenuActionProvider(sources.menuActionProvider)
    , m_SessionMgr(sources.sessionMgr)
    , m_CommsWindowMenuActions(sources.commsWindowMenuActions)
    , m_ParticipantMenuActions(sources.participantMenuActions)
    , m_ProvidersFactory(sources.providersFactory)
    , m_Window(window)
{
    init();
}

void MenuActionStore::init()
{
    LOG_DEBUG << "store: " << addressText(this);
    // A QWidget passes a LanguageChange event on to its child objects, so a store with a widget
    // parent receives it anyway. Any other parent does not, and the store has to subscribe itself.
    if (!qobject_cast<QWidget *>(parent()))
        QObjectLanguageChange::Subscribe(this);
}

// Rows that outlive the store are no longer reported.
MenuActionStore::~MenuActionStore()
{
    LOG_DEBUG << "store: " << addressText(this);
    for (const QList<QPointer<Menu::MenuItem>> &items : qAsConst(m_MenuItems))
        for (const QPointer<Menu::MenuItem> &item : items)
            if (item)
                disconnect(item, &Menu::MenuItem::aboutToBeDestroyed, this,
                           &MenuActionStore::menuItemAboutToBeDestroyed);
}

QObject *MenuActionStore::getMenuItem(int id) const
{
    const QList<Menu::MenuItem *> items = getMenuItems(id);
    return items.isEmpty() ? nullptr : items.first();
}

Menu::MenuItem *MenuActionStore::getMenuItem(MenuBar::ActionId::Value id) const
{
    // The downcast holds because getMenuItem(int) takes its result from a hash of MenuItem
    // pointers; the same goes for the overloads below.
    return static_cast<Menu::MenuItem *>(getMenuItem(static_cast<int>(id)));
}

Menu::MenuItem *MenuActionStore::getMenuItem(MenuBar::MenuId::Value id) const
{
    return static_cast<Menu::MenuItem *>(getMenuItem(static_cast<int>(id)));
}

Menu::MenuItem *MenuActionStore::getMenuItem(MenuBar::TextId::Value id) const
{
    return static_cast<Menu::MenuItem *>(getMenuItem(static_cast<int>(id)));
}

Menu::MenuItem *MenuActionStore::getKelvoActionMenuItem(int kelvoActionId) const
{
    return static_cast<Menu::MenuItem *>(getMenuItem(kelvoActionId));
}

QList<Menu::MenuItem *> MenuActionStore::getMenuItems(int id) const
{
    QList<Menu::MenuItem *> items;
    // value() answers an unknown id with an empty list and adds no entry, which hasMenuItems()
    // would otherwise count. Rows come in the order of their creation: of three rows with the
    // second destroyed, the first and third are returned.
    for (const QPointer<Menu::MenuItem> &item : m_MenuItems.value(id))
        if (item)
            items.append(item);
    return items;
}

// The voter belongs to the first row and casts its votes into every other
// row of the id as well, so QML reaches each place the id stands in.
QObject *MenuActionStore::getVoterObject(int id, QObject *context) const
{
    const QList<Menu::MenuItem *> items = getMenuItems(id);
    if (items.isEmpty())
        return nullptr;
    AggregationVoter *voter = items.first()->getCreateVoter(context);
    if (!voter)
        return nullptr;
    // Starts at 1 because the voter was obtained from row 0.
    for (int i = 1; i < items.size(); ++i) {
        // Removing before adding keeps a repeated call for the same context from entering an
        // aggregator twice.
        voter->removeAggregator(items.at(i)->getAggregator());
        voter->addAggregator(items.at(i)->getAggregator(), AggregationVoter::BothFlags);
    }
    return voter;
}

void MenuActionStore::setTextFieldActionsHandler(TextFieldActionsHandler *handler,
                                                 bool disconnectOld)
{
    // Must come before the field is overwritten, since the field is what leads to the old handler.
    // Only connections that end in this store are cut; those between the handler and the rows
    // remain.
    if (m_TextFieldActionsHandler && disconnectOld)
        disconnect(m_TextFieldActionsHandler, nullptr, this, nullptr);
    m_TextFieldActionsHandler = handler;
    // Null is allowed and just clears the field.
    if (m_TextFieldActionsHandler)
        CONNECT(m_TextFieldActionsHandler.data(), &QObject::destroyed, this,
                &MenuActionStore::onTextFieldActionsHandlerDestroyed);
}

void MenuActionStore::onTextFieldActionsHandlerDestroyed(QObject *handler)
{
    // A late report from an older handler must not clear a newer one: if B is stored and A is
    // destroyed, the pointer is neither null nor equal to A, so B stays. The argument is
    // preferred, and sender() stands in when it is null.
    QObject *destroyed = handler ? handler : sender();
    // The guarded pointer is already null while the handler is destroyed.
    if (!m_TextFieldActionsHandler || m_TextFieldActionsHandler == destroyed)
        setTextFieldActionsHandler(nullptr, false);
}

Menu::MenuItem *MenuActionStore::createMenuItem(const Menu::LayoutItem &item,
                                                Menu::MenuModel *parent)
{
    Menu::MenuItem *menuItem = Menu::MenuItem::fromLayoutItem(item, parent);
    if (!menuItem)
        return nullptr;
    // Called for rows of every type; setText() itself leaves alone those that are not named here.
    setText(menuItem);
    if (isStoredType(item.getType())) {
        // operator[] makes the list for the first row of an id. Appending keeps the oldest row in
        // front, which is the one getMenuItem() returns while it exists.
        m_MenuItems[item.getId()].append(menuItem);
        CONNECT(menuItem, &Menu::MenuItem::aboutToBeDestroyed, this,
                &MenuActionStore::menuItemAboutToBeDestroyed);
    }
    return menuItem;
}

QString MenuActionStore::idToString(int id)
{
    QString text;
    // The order matters, as the first enumeration that has the value ends the chain.
    if (nameIfValid<MenuBar::Context::Value>(id, text)
        || nameIfValid<MenuBar::ItemType::Value>(id, text)
        || nameIfValid<MenuBar::MenuId::Value>(id, text)
        || nameIfValid<MenuBar::ActionId::Value>(id, text)
        || nameIfValid<MenuBar::ActionGroupId::Value>(id, text)
        || nameIfValid<MenuBar::TextId::Value>(id, text))
        return text;
    const auto kelvoId = static_cast<Kelvo::Actions::Action::Id>(id);
    // valueToKey() returns null for a number that is no enumerator, so an unknown id ends in the
    // empty string below and never reaches enumToString().
    if (QMetaEnum::fromType<Kelvo::Actions::Action::Id>().valueToKey(kelvoId))
        return Kelvo::Actions::Action::enumToString(kelvoId);
    return QString();
}

Kelvo::Sessions::SessionManagerBase *MenuActionStore::getSessionManager() const
{
    return m_SessionMgr.data();
}

Kelvo::Controllers::CommunicationSession *MenuActionStore::getSession() const
{
    return m_Session.data();
}

Kelvo::Actions::Provider *MenuActionStore::getActionsProvider() const
{
    return m_ActionsProvider;
}

MenuHandler *MenuActionStore::getMenuHandler() const
{
    return m_MenuHandler;
}

Providers::Factory *MenuActionStore::getProvidersFactory() const
{
    // The store's own factory wins over the one the menu handler knows.
    if (m_ProvidersFactory)
        return m_ProvidersFactory;
    return m_MenuHandler ? m_MenuHandler->getProvidersFactory() : nullptr;
}

ClientServices *MenuActionStore::services() const
{
    // Once there is a factory its answer is final, even a null one; the participant actions are
    // asked only without a factory.
    if (const Providers::Factory *factory = getProvidersFactory())
        return factory->services();
    return m_ParticipantMenuActions ? m_ParticipantMenuActions->services() : nullptr;
}

Kelvo::Contacts::Contacts *MenuActionStore::getContactsManager() const
{
    // Here the menu handler comes first and the session manager is the fallback.
    if (m_MenuHandler)
        return m_MenuHandler->getContactsManager();
    return m_SessionMgr ? m_SessionMgr->contactsManager() : nullptr;
}

CommunicationSessionUiData *MenuActionStore::getCommsUiData() const
{
    // The parent decides what kind of store this is. qobject_cast gives null for a parent of
    // another class, so giving the store a new parent would change this answer, and with it the
    // row texts and the quit target.
    return qobject_cast<CommunicationSessionUiData *>(parent());
}

QML::LoginWindow *MenuActionStore::getLoginWindow() const
{
    return qobject_cast<QML::LoginWindow *>(parent());
}

QML::MainWindow *MenuActionStore::getMainWindow() const
{
    // A store that belongs to the main window needs no services; the others look the window up
    // through them.
    if (auto *mainWindow = qobject_cast<QML::MainWindow *>(parent()))
        return mainWindow;
    // The local variable hides the method of the same name, hence the explicit this.
    const ClientServices *services = this->services();
    if (!services) {
        LOG_ERROR << "The application's services are missing";
        return nullptr;
    }
    auto *mainWindow = qobject_cast<QML::MainWindow *>(services->mainWindow());
    CHECK(mainWindow);
    return mainWindow;
}

Providers::DefaultCallActionProvider *MenuActionStore::getDefaultCallProvider() const
{
    const ClientServices *services = this->services();
    return services ? services->defaultCallProvider() : nullptr;
}

const Kelvo::Configuration::Config *MenuActionStore::getConfiguration() const
{
    if (m_SessionMgr)
        return m_SessionMgr->getConfig();
    return m_Session ? m_Session->getConfig() : nullptr;
}

Kelvo::Data::CommsSessionParticipant *MenuActionStore::getParticipant() const
{
    return qobject_cast<Kelvo::Data::CommsSessionParticipant *>(parent());
}

Kelvo::Webcollab::WebcollabNew *MenuActionStore::getWebCollab() const
{
    CHECK_RETURN_VAL(m_Session, nullptr);
    // Null can also mean that the session's object is of another class; unlike a missing session,
    // that does not trip the check.
    return qobject_cast<Kelvo::Webcollab::WebcollabNew *>(m_Session->getWebCollab());
}

void MenuActionStore::setWindowField(QObject *window)
{
    // Only the pointer changes. windowChanged() is not emitted here, so a caller whose listeners
    // must know has to emit it.
    m_Window = window;
}

bool MenuActionStore::event(QEvent *event)
{
    // Entries whose row is gone are skipped; each remaining row is named again in the new
    // language.
    if (event->type() == QEvent::LanguageChange)
        for (const QList<QPointer<Menu::MenuItem>> &items : qAsConst(m_MenuItems))
            for (const QPointer<Menu::MenuItem> &item : items)
                if (item)
                    setText(item);
    // The base class must still see each event: QObject handles queued slot calls, timers and
    // deferred deletion there.
    return QObject::event(event);
}

bool MenuActionStore::hasMenuItems() const
{
    // This counts ids, not living rows: the entry of a destroyed row stays, so the answer can be
    // true with no row left.
    return !m_MenuItems.isEmpty();
}

// A row should not die before its store; its entry stays and answers null.
void MenuActionStore::menuItemAboutToBeDestroyed()
{
    // The cast can fail, so the address is logged from sender() and the text only from a valid
    // row.
    auto *item = qobject_cast<Menu::MenuItem *>(sender());
    LOG_ERROR << "MenuItem (" << addressText(sender()) << ", "
              << (item ? item->getText() : QStringLiteral("NULL"))
              << ") about to be destroyed even though it's still in " << addressText(this);
    // The slot runs while the row is being destroyed, so the stack still shows who deletes it.
    Quor::Core::do_backtrace();
    LOG_ERROR << "void __thiscall Utils::MenuActionStore::menuItemAboutToBeDestroyed(void)"
              << " "
              << "MenuItem destroyed before MenuActionStore containing it was destroyed";
}

void MenuActionStore::populateMenu(Menu::MenuItem *menuItem, const Menu::LayoutItem &layoutItem)
{
    MenuPopulator(*this).populate(menuItem, layoutItem);
}

void MenuActionStore::populateMenu(Menu::MenuModel *menu, const Menu::LayoutItem &item)
{
    MenuPopulator(*this).populate(menu, item);
}

void MenuActionStore::connectMenuItem(Menu::MenuItem *menuItem)
{
    // The binder is gone after this statement, but the connections it made belong to Qt and stay.
    MenuActionBinder(*this).connect(menuItem);
}

void MenuActionStore::connectMenuItem(MenuBar::ActionId::Value id, Menu::MenuItem *menuItem)
{
    MenuActionBinder(*this).connect(id, menuItem);
}

void MenuActionStore::connectMenuItem(Menu::MenuItem *menuItem, Providers::MenuActionId::Value id,
                                      Qt::ConnectionType connectionType)
{
    MenuActionBinder(*this).connectProviderAction(menuItem, id, connectionType);
}

void MenuActionStore::connectWindowMenuItem(Menu::MenuItem *menuItem, MenuBar::ActionId::Value id)
{
    MenuWindowRowBinder(*this).connect(menuItem, id);
}

void MenuActionStore::disconnectWindowMenuItem(Menu::MenuItem *menuItem,
                                               MenuBar::ActionId::Value id)
{
    // Takes the same row and id that connectWindowMenuItem() was given.
    MenuWindowRowBinder(*this).disconnect(menuItem, id);
}

bool MenuActionStore::handleVolumeLevelMenuItem(Menu::MenuItem *menuItem, bool up)
{
    return MenuSessionRowBinder(*this).connectVolume(menuItem, up);
}

void MenuActionStore::connectTextFieldAction(Menu::MenuItem *menuItem, MenuBar::ActionId::Value id)
{
    MenuActionBinder(*this).connectEditRow(menuItem, id);
}

void MenuActionStore::connectSessionStateWatcher(SessionStateWatcherEnabler::Type type,
                                                 Menu::MenuItem *menuItem)
{
    MenuActionBinder(*this).connectSessionStateWatcher(type, menuItem);
}

void MenuActionStore::onConfigUpdated()
{
    // The update check votes need the session manager, so a store without one stops here; the two
    // slots below do the same, before they record anything.
    CHECK_RETURN(m_SessionMgr);
    MenuSessionRowBinder(*this).renewCheckForUpdatesVotes();
}

void MenuActionStore::onActiveCallsChanged(bool hasActiveCall)
{
    CHECK_RETURN(m_SessionMgr);
    // Stored before the votes are renewed, because the row binder is given only the store and no
    // value of its own.
    m_HasActiveCall = hasActiveCall;
    MenuSessionRowBinder(*this).renewCheckForUpdatesVotes();
}

void MenuActionStore::onShareStateChanged(bool isActive)
{
    CHECK_RETURN(m_SessionMgr);
    // The same order as for calls: first the field, then the votes.
    m_IsShareActive = isActive;
    MenuSessionRowBinder(*this).renewCheckForUpdatesVotes();
}

void MenuActionStore::setText(Menu::MenuItem *menuItem) const
{
    CHECK_RETURN(menuItem);
    QString text;
    switch (menuItem->getLayoutItemType()) {
    case ItemType::EKelvoAction:
        // The cast picks the overload: an int means a core-library action, which also needs the
        // row's context, while ActionId and MenuId below lead to the menu-bar texts.
        text = getText(static_cast<int>(menuItem->getLayoutItemId()), menuItem->getContext());
        break;
    case ItemType::EMenuBarAction:
        text = getText(static_cast<MenuBar::ActionId::Value>(menuItem->getLayoutItemId()));
        break;
    case ItemType::EMenu:
        text = getText(static_cast<MenuBar::MenuId::Value>(menuItem->getLayoutItemId()));
        break;
    // These rows are valid but not named here; without their cases they would trip the check in
    // the default.
    case ItemType::EProviderAction:
    case ItemType::ECommsWindowAction:
    case ItemType::EText:
        return;
    default:
        CHECK(false);
        return;
    }
    if (!text.isEmpty())
        menuItem->setText(text);
}

QString MenuActionStore::getText(int kelvoActionId, MenuBar::Context::Value context) const
{
    // Adds the two facts the static overload cannot know: whether the store belongs to a
    // communications window, and whether this action's communication is running.
    return getText(kelvoActionId, context, getCommsUiData() != nullptr,
                   isCommunicationActive(kelvoActionId));
}

QString MenuActionStore::getText(MenuBar::ActionId::Value id) const
{
    return MenuRowTexts::actionText(id, m_IsCrossLaunchMeeting);
}

QString MenuActionStore::getText(MenuBar::MenuId::Value id) const
{
    return MenuRowTexts::menuText(id, m_IsCrossLaunchMeeting);
}

QString MenuActionStore::getText(int kelvoActionId, MenuBar::Context::Value context,
                                 bool inCommsWindow, bool active)
{
    return MenuRowTexts::kelvoActionText(kelvoActionId, context, inCommsWindow, active);
}

QString MenuActionStore::limitText(const QString &text, int maxLength, int reservedLength)
{
    return MenuRowTexts::limitText(text, maxLength, reservedLength);
}

QString MenuActionStore::escapeMnemonics(const QString &name)
{
    return MenuRowTexts::escapeMnemonics(name);
}

bool MenuActionStore::isCommunicationActive(int kelvoActionId) const
{
    if (!m_ActionsProvider)
        return false;
    const auto *session = qobject_cast<Kelvo::Controllers::CommunicationSession *>(
        m_ActionsProvider->getActionSource());
    // The call is fetched only after callActive() has answered true. An action source that is not
    // a communication session counts as inactive.
    if (!session || !session->callActive())
        return false;
    const Kelvo::MediaEngine::CallBasePtr *call = session->getCall();
    // Any active call counts for Call, while the other two also look at its kind. During a call
    // whose video state is not VideoActive, Call gives true and VideoCall false.
    switch (kelvoActionId) {
    case Kelvo::Actions::Action::Call:
        return true;
    case Kelvo::Actions::Action::VideoCall:
        return call->getVideoState() == Kelvo::MediaEngine::CallBasePtr::VideoActive;
    case Kelvo::Actions::Action::JaskCall:
        return Kelvo::MediaEngine::CallBasePtr::isServerControlled(call->getCallType());
    // Other actions have no running state of their own, even during a call.
    default:
        return false;
    }
}

void MenuActionStore::crossLaunchActivationChanged(bool isActive)
{
    // Set before the loop, because setText() reads the flag through getText().
    m_IsCrossLaunchMeeting = isActive;
    // A menu id and an action id stand in one list, so both are cast to int, the key type of the
    // hash. An id without rows gives an empty list and is passed over.
    for (const int id :
         {int(MenuBar::MenuId::EMyRoomInvitations), int(MenuBar::ActionId::EOpenMyRoom)})
        for (Menu::MenuItem *item : getMenuItems(id))
            setText(item);
}

} // namespace Utils
