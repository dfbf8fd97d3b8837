#pragma once

#include "Providers/menu_action_id.h"
#include "Utils/Menu/session_state_watcher_enabler.h"
#include "Utils/MenuBar/action_id.h"
#include "Utils/MenuBar/context.h"
#include "Utils/MenuBar/menu_id.h"
#include "Utils/MenuBar/text_id.h"

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>

class QMenu;

namespace Kelvo {
namespace Actions {
class Provider;
}
namespace Configuration {
class Config;
}
namespace Contacts {
class Contacts;
}
namespace Controllers {
class CommunicationSession;
}
namespace Data {
class CommsSessionParticipant;
}
namespace Sessions {
class SessionManagerBase;
}
namespace Webcollab {
class WebcollabNew;
}
} // namespace Kelvo

namespace Providers {
class DefaultCallActionProvider;
class Factory;
class MenuActionProvider;
} // namespace Providers

namespace QML {
class LoginWindow;
class MainWindow;
} // namespace QML

namespace Utils {

class ClientServices;
class CommunicationSessionUiData;
class MenuBarLayout;
class MenuHandler;
class TextFieldActionsHandler;

namespace Actions {
class CommunicationsWindowMenuActions;
class ParticipantMenuActions;
} // namespace Actions

namespace Menu {
class LayoutItem;
class MenuItem;
class MenuModel;
} // namespace Menu

// Keeps the rows of one menu structure by their identifier, builds them from
// layout items (MenuPopulator), binds them to what they do (MenuActionBinder
// after MenuRecipeTable) and names them (MenuRowTexts). Core-library
// action ids (below 42), menu-bar identifiers (42 to 210) and menu action
// ids (from 10000) do not overlap, so one hash holds rows of every kind; an
// id that stands in several menus keeps all its rows.
class MenuActionStore : public QObject
{
    Q_OBJECT

public:
    // What a menu-bar store is made from; every other field stays empty.
    struct Sources
    {
        Providers::MenuActionProvider *menuActionProvider = nullptr;
        Kelvo::Sessions::SessionManagerBase *sessionMgr = nullptr;
        Providers::Factory *providersFactory = nullptr;
        Actions::CommunicationsWindowMenuActions *commsWindowMenuActions = nullptr;
        Actions::ParticipantMenuActions *participantMenuActions = nullptr;
    };

    // A store without a menu bar: the menu of one participant of a
    // communication.
    MenuActionStore(Kelvo::Actions::Provider *actionsProvider,
                    Actions::ParticipantMenuActions *participantMenuActions,
                    Kelvo::Controllers::CommunicationSession *session, bool isCrossLaunchMeeting,
                    QObject *window, QObject *parent);
    ~MenuActionStore() override;

    // The first row stored under the id that still exists, null otherwise.
    Q_INVOKABLE QObject *getMenuItem(int id) const;
    Menu::MenuItem *getMenuItem(MenuBar::ActionId::Value id) const;
    Menu::MenuItem *getMenuItem(MenuBar::MenuId::Value id) const;
    Menu::MenuItem *getMenuItem(MenuBar::TextId::Value id) const;
    Menu::MenuItem *getKelvoActionMenuItem(int kelvoActionId) const;
    // Every row stored under the id that still exists.
    QList<Menu::MenuItem *> getMenuItems(int id) const;
    // The voter of the context object on every row of the id (QML binds its
    // enabled and visible properties); null without a row.
    Q_INVOKABLE QObject *getVoterObject(int id, QObject *context) const;

    // Follows a new handler of the edit rows; rows already bound keep theirs.
    virtual void setTextFieldActionsHandler(TextFieldActionsHandler *handler, bool disconnectOld);

    // Makes, names and stores one row; null for a type that is no row.
    Menu::MenuItem *createMenuItem(const Menu::LayoutItem &item, Menu::MenuModel *parent);
    // Fills the sub-menu of a menu row from the menu's layout item.
    void populateMenu(Menu::MenuItem *menuItem, const Menu::LayoutItem &layoutItem);
    // Appends to the menu what one layout item stands for.
    void populateMenu(Menu::MenuModel *menu, const Menu::LayoutItem &item);
    // Binds a row to its target by its layout item type.
    void connectMenuItem(Menu::MenuItem *menuItem);
    // Binds a menu-bar action row to what it does.
    void connectMenuItem(MenuBar::ActionId::Value id, Menu::MenuItem *menuItem);
    // The row's clicks go to the provider's action with the connection type.
    void connectMenuItem(Menu::MenuItem *menuItem, Providers::MenuActionId::Value id,
                         Qt::ConnectionType connectionType);
    void connectWindowMenuItem(Menu::MenuItem *menuItem, MenuBar::ActionId::Value id);
    void disconnectWindowMenuItem(Menu::MenuItem *menuItem, MenuBar::ActionId::Value id);
    // Volume up or down on the call controller's audio output.
    bool handleVolumeLevelMenuItem(Menu::MenuItem *menuItem, bool up);
    // Cut, copy, paste or select all on the focused text field.
    void connectTextFieldAction(Menu::MenuItem *menuItem, MenuBar::ActionId::Value id);

    // Names the row by its kind: core-library actions, menu-bar actions and
    // menus get their text here; an empty text leaves the row's text alone.
    void setText(Menu::MenuItem *menuItem) const;

    // The translated row texts, empty for an id without one.
    QString getText(int kelvoActionId, MenuBar::Context::Value context) const;
    QString getText(MenuBar::ActionId::Value id) const;
    QString getText(MenuBar::MenuId::Value id) const;
    // The text of a core-library action row in or outside a communications
    // window, while its kind of communication is active or not.
    static QString getText(int kelvoActionId, MenuBar::Context::Value context, bool inCommsWindow,
                           bool active);

    // A text cut to the limit for a row: the maximum length, or with a
    // reserved length the larger of what is left and half the maximum. A
    // longer text keeps limit - 1 characters and ends with "..."; ampersands
    // of the result show as themselves.
    static QString limitText(const QString &text, int maxLength, int reservedLength);
    // The name with each "&" doubled, so that put into a row text it shows
    // as written and marks no mnemonic.
    static QString escapeMnemonics(const QString &name);
    // The log text of a row id: the first menu-bar vocabulary that knows
    // it, else the core library's action name, else empty.
    static QString idToString(int id);

    Kelvo::Actions::Provider *getActionsProvider() const;
    Kelvo::Sessions::SessionManagerBase *getSessionManager() const;
    // The session of a communications window's or a participant's store.
    Kelvo::Controllers::CommunicationSession *getSession() const;
    MenuHandler *getMenuHandler() const;
    Providers::Factory *getProvidersFactory() const;
    // The application's services, through the factory or the participant menus.
    ClientServices *services() const;
    Kelvo::Contacts::Contacts *getContactsManager() const;
    // The session data when the store belongs to a communications window.
    CommunicationSessionUiData *getCommsUiData() const;
    QML::LoginWindow *getLoginWindow() const;
    QML::MainWindow *getMainWindow() const;
    Kelvo::Webcollab::WebcollabNew *getWebCollab() const;
    // The participant when the store is the menu of one participant.
    Kelvo::Data::CommsSessionParticipant *getParticipant() const;

signals:
    void changeVisibilityOfCheckForUpdatesMenu(bool visible);
    void enableCheckForUpdatesMenu(bool enable);
    void windowChanged(const QObject *window);

public slots:
    // The row follows the shared watcher of the sub-session kind: disabled
    // while that sub-session is down or reconnecting.
    void connectSessionStateWatcher(Utils::SessionStateWatcherEnabler::Type type,
                                    Utils::Menu::MenuItem *menuItem);
    void onConfigUpdated();
    void onActiveCallsChanged(bool hasActiveCall);
    void onShareStateChanged(bool isActive);
    // The user's room is (true) or is no longer an external meeting
    // platform's room: the My Room rows are named again.
    void crossLaunchActivationChanged(bool isActive);

protected:
    MenuActionStore(const Sources &sources, QObject *window, QObject *parent);

    bool event(QEvent *event) override;
    bool hasMenuItems() const;
    void setWindowField(QObject *window);

    QPointer<MenuHandler> m_MenuHandler;
    QPointer<Providers::MenuActionProvider> m_MenuActionProvider;
    QPointer<Kelvo::Sessions::SessionManagerBase> m_SessionMgr;
    QPointer<TextFieldActionsHandler> m_TextFieldActionsHandler;
    QPointer<Actions::CommunicationsWindowMenuActions> m_CommsWindowMenuActions;
    Actions::ParticipantMenuActions *m_ParticipantMenuActions = nullptr;
    QPointer<Kelvo::Actions::Provider> m_ActionsProvider;
    QPointer<Providers::Factory> m_ProvidersFactory;
    QPointer<Kelvo::Controllers::CommunicationSession> m_Session;
    QPointer<QObject> m_Window;
    bool m_IsCrossLaunchMeeting = false;

private slots:
    void onTextFieldActionsHandlerDestroyed(QObject *handler);
    void menuItemAboutToBeDestroyed();

private:
    // The collaborators work on the store's rows and fields.
    friend class CommunicationMenuWiring;
    friend class MenuActionBinder;
    friend class MenuPopulator;
    friend class MenuSessionRowBinder;
    friend class MenuWindowRowBinder;

    void init();
    // Whether the communication that the core-library action starts is
    // running in the session of the actions provider.
    bool isCommunicationActive(int kelvoActionId) const;
    // The configuration of the store's session: the session manager's, else
    // the communication's; null in login windows.
    const Kelvo::Configuration::Config *getConfiguration() const;
    // The application's dialing services, null without the application.
    Providers::DefaultCallActionProvider *getDefaultCallProvider() const;

    QList<MenuBar::Context::Value> m_CreatedContexts;
    QHash<int, QList<QPointer<Menu::MenuItem>>> m_MenuItems;
    QHash<int, SessionStateWatcherEnabler *> m_SessionStateWatchers;
    // The session's call and share state as last reported.
    bool m_HasActiveCall = false;
    bool m_IsShareActive = false;
};

} // namespace Utils
