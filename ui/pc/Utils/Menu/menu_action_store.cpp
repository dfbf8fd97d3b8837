#include "menu_action_store.h"

#include "Utils/Actions/participant_menu_actions.h"
#include "Utils/Services/client_services.h"

#include "Providers/factory.h"
#include "Providers/menu_action_provider.h"
#include "Utils/Actions/communications_window_menu_actions.h"
#include "Utils/Menu/layout_item.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/MenuBar/enum_to_string.h"
#include "Utils/aggregation_voter.h"
#include "Utils/checked_connect.h"
#include "Utils/communication_session_ui_data.h"
#include "Utils/menu_handler.h"
#include "Utils/qobject_language_change.h"
#include "Utils/textfield_actions_handler.h"
#include "libqml/components/login_window.h"
#include "libqml/components/mainwindow.h"

#include <kelvo/actions/action.h>
#include <kelvo/actions/provider.h>
#include <kelvo/controllers/communication_session.h>
#include <kelvo/sessions/session_manager_base.h>
#include <kelvo/webcollab/webcollab_new.h>
#include <quor/backtrace.h>
#include <quor/checks.h>

#include <QtCore/QCoreApplication>
#include <QtWidgets/QWidget>

namespace Utils {

namespace {

using MenuBar::ItemType;

bool isStoredType(ItemType::Value type)
{
    return type == ItemType::EKelvoAction || type == ItemType::EProviderAction
        || type == ItemType::EMenuBarAction || type == ItemType::EMenu || type == ItemType::EText;
}

QString addressText(const void *address)
{
    return QStringLiteral("0x%1").arg(reinterpret_cast<quintptr>(address), 0, 16);
}

// The first enumeration of the vocabulary that has the value names it.
template<typename Value>
bool nameIfValid(int id, QString &text)
{
    if (!MenuBar::isValid(static_cast<Value>(id)))
        return false;
    text = MenuBar::enumToString(static_cast<Value>(id));
    return true;
}

} // namespace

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
    for (int i = 1; i < items.size(); ++i) {
        voter->removeAggregator(items.at(i)->getAggregator());
        voter->addAggregator(items.at(i)->getAggregator(), AggregationVoter::BothFlags);
    }
    return voter;
}

void MenuActionStore::setTextFieldActionsHandler(TextFieldActionsHandler *handler,
                                                 bool disconnectOld)
{
    if (m_TextFieldActionsHandler && disconnectOld)
        disconnect(m_TextFieldActionsHandler, nullptr, this, nullptr);
    m_TextFieldActionsHandler = handler;
    if (m_TextFieldActionsHandler)
        CONNECT(m_TextFieldActionsHandler.data(), &QObject::destroyed, this,
                &MenuActionStore::onTextFieldActionsHandlerDestroyed);
}

void MenuActionStore::onTextFieldActionsHandlerDestroyed(QObject *handler)
{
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
    setText(menuItem);
    if (isStoredType(item.getType())) {
        m_MenuItems[item.getId()].append(menuItem);
        CONNECT(menuItem, &Menu::MenuItem::aboutToBeDestroyed, this,
                &MenuActionStore::menuItemAboutToBeDestroyed);
    }
    return menuItem;
}

QString MenuActionStore::idToString(int id)
{
    QString text;
    if (nameIfValid<MenuBar::Context::Value>(id, text)
        || nameIfValid<MenuBar::ItemType::Value>(id, text)
        || nameIfValid<MenuBar::MenuId::Value>(id, text)
        || nameIfValid<MenuBar::ActionId::Value>(id, text)
        || nameIfValid<MenuBar::ActionGroupId::Value>(id, text)
        || nameIfValid<MenuBar::TextId::Value>(id, text))
        return text;
    const auto kelvoId = static_cast<Kelvo::Actions::Action::Id>(id);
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
    if (m_ProvidersFactory)
        return m_ProvidersFactory;
    return m_MenuHandler ? m_MenuHandler->getProvidersFactory() : nullptr;
}

ClientServices *MenuActionStore::services() const
{
    if (const Providers::Factory *factory = getProvidersFactory())
        return factory->services();
    return m_ParticipantMenuActions ? m_ParticipantMenuActions->services() : nullptr;
}

Kelvo::Contacts::Contacts *MenuActionStore::getContactsManager() const
{
    if (m_MenuHandler)
        return m_MenuHandler->getContactsManager();
    return m_SessionMgr ? m_SessionMgr->contactsManager() : nullptr;
}

CommunicationSessionUiData *MenuActionStore::getCommsUiData() const
{
    return qobject_cast<CommunicationSessionUiData *>(parent());
}

QML::LoginWindow *MenuActionStore::getLoginWindow() const
{
    return qobject_cast<QML::LoginWindow *>(parent());
}

QML::MainWindow *MenuActionStore::getMainWindow() const
{
    if (auto *mainWindow = qobject_cast<QML::MainWindow *>(parent()))
        return mainWindow;
    const ClientServices *services = this->services();
    if (!services) {
        LOG_ERROR << "The application's services are missing";
        return nullptr;
    }
    auto *mainWindow = qobject_cast<QML::MainWindow *>(services->mainWindow());
    CHECK(mainWindow);
    return mainWindow;
}

Kelvo::Webcollab::WebcollabNew *MenuActionStore::getWebCollab() const
{
    CHECK_RETURN_VAL(m_Session, nullptr);
    return qobject_cast<Kelvo::Webcollab::WebcollabNew *>(m_Session->getWebCollab());
}

void MenuActionStore::setWindowField(QObject *window)
{
    m_Window = window;
}

bool MenuActionStore::event(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        for (const QList<QPointer<Menu::MenuItem>> &items : qAsConst(m_MenuItems))
            for (const QPointer<Menu::MenuItem> &item : items)
                if (item)
                    setText(item);
    return QObject::event(event);
}

bool MenuActionStore::hasMenuItems() const
{
    return !m_MenuItems.isEmpty();
}

// A row should not die before its store; its entry stays and answers null.
void MenuActionStore::menuItemAboutToBeDestroyed()
{
    auto *item = qobject_cast<Menu::MenuItem *>(sender());
    LOG_ERROR << "MenuItem (" << addressText(sender()) << ", "
              << (item ? item->getText() : QStringLiteral("NULL"))
              << ") about to be destroyed even though it's still in " << addressText(this);
    Quor::Core::do_backtrace();
    LOG_ERROR << "void __thiscall Utils::MenuActionStore::menuItemAboutToBeDestroyed(void)"
              << " "
              << "MenuItem destroyed before MenuActionStore containing it was destroyed";
}

} // namespace Utils
