#pragma once

#include "Utils/ContextMenus/active_comms_popup_rows.h"
#include "Utils/ContextMenus/contact_popup_rows.h"
#include "Utils/ContextMenus/history_popup_rows.h"
#include "Utils/ContextMenus/room_popup_rows.h"

#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPoint>
#include <QtCore/QPointer>
#include <QtCore/QVariant>

class QAction;
class QMenu;

namespace Kelvo {
namespace Actions {
class ActionData;
class Provider;
class Source;
class SourceComposite;
} // namespace Actions
namespace Configuration {
class Config;
}
namespace Contacts {
class Contacts;
class IContact;
} // namespace Contacts
namespace Controllers {
class CommsSessionController;
class CommunicationSession;
} // namespace Controllers
namespace Sessions {
class SessionManagerBase;
}
} // namespace Kelvo

namespace Providers {
class Factory;
class MenuActionProvider;
} // namespace Providers

namespace Utils {

class ActionsHelper;
class ChatRoomActions;
class CommunicationsWindowManager;
class TextFieldActionsHandler;

namespace Menu {
class MenuModel;
}

// Builds the popup menus of the main window's lists and buttons: points its
// one core actions provider at what was clicked, lets the actions helper turn
// the actions into a menu, adds rows of its own and hands the menu to the
// window through openMenu (the window deletes it when it closes). The rows
// that come from no core action are its collaborators': the active
// communication's window rows, the room rows, the contact rows and the
// history rows.
class MenuHandler : public QObject
{
    Q_OBJECT

public:
    MenuHandler(Kelvo::Sessions::SessionManagerBase *session, Providers::Factory *providersFactory,
                Providers::MenuActionProvider *menuActionProvider,
                const Kelvo::Configuration::Config *configuration,
                Kelvo::Actions::SourceComposite *activeCommsSource,
                Kelvo::Actions::SourceComposite *contactsSource, ChatRoomActions *chatRoomActions,
                CommunicationsWindowManager *commsWindowManager, QObject *parent);

    Kelvo::Sessions::SessionManagerBase *getSessionManager() const;
    Providers::Factory *getProvidersFactory() const;
    Kelvo::Contacts::Contacts *getContactsManager() const;
    Kelvo::Actions::SourceComposite *getContactsSource() const;
    Kelvo::Actions::SourceComposite *getActiveCommsSource() const;
    Providers::MenuActionProvider *getMenuActionProvider() const;
    // Cut, copy and paste of the main window's text fields.
    TextFieldActionsHandler *getTextFieldActionsHandler() const;

    // Makes the application action of that Providers::MenuActionId checkable
    // and sets its checked state.
    void setActionChecked(int id, bool checked);

    Q_INVOKABLE void showPopupMenu(bool forHistoryEntry = false, bool newComms = false,
                                   const QPoint &pos = QPoint());
    Q_INVOKABLE void showActiveCommsPopupMenu(bool moreButtonClicked = false,
                                              const QPoint &pos = QPoint());
    Q_INVOKABLE void popupGroupMenu(const QVariant &v);
    Q_INVOKABLE void openSearchFieldMenu();
    Q_INVOKABLE void showContactsMenu();
    // The call-history and chat-history buttons of the left pane.
    Q_INVOKABLE void showCallHistoryMenu();
    Q_INVOKABLE void showChatHistoryMenu();
    Q_INVOKABLE void showOwnContactMenu(bool showAvailabilityMenu);
    Q_INVOKABLE void showBlfContactMenu(QObject *contact);
    Q_INVOKABLE void showNewTabButtonMenu();
    // The My Room button (forLeftPaneIcon) or the My Room row of the room list.
    Q_INVOKABLE void showMyRoomMenu(bool forLeftPaneIcon = false);
    // A chat room of the room list: join, edit, delete.
    Q_INVOKABLE void showChatRoomMenu(const QString &roomJid, const QString &roomName);
    // Whether a call-control button (transfer 5, conference 7, call park 8)
    // is configured.
    Q_INVOKABLE bool getButtonEnabled(int actionId) const;
    Q_INVOKABLE QObject *getCommsWindowAction(Kelvo::Controllers::CommunicationSession *session,
                                              int actionId) const;
    // The communications an executive's call can be transferred to, as a menu.
    Q_INVOKABLE void
    showExecutiveCallTransferMenu(Kelvo::Controllers::CommunicationSession *session);

    // Fills an "Add to Group" and a "Remove from Group" menu for the contacts:
    // groups that hold every one of them go to removeMenu, the others to
    // addMenu; each menu is enabled exactly when it has rows.
    static void populateAddRemoveGroupMenus(Kelvo::Contacts::Contacts *contactsManager,
                                            Providers::Factory *providersFactory,
                                            const QList<Kelvo::Contacts::IContact *> &contacts,
                                            QMenu *addMenu, QMenu *removeMenu);

signals:
    void aboutToOpenMenu();
    // pos (0, 0): at the cursor.
    void openMenu(QMenu *menu, const QPoint &pos, bool deleteOnClose,
                  Utils::Menu::MenuModel *menuModel);
    void commActionTriggered(const Kelvo::Actions::ActionData &data);
    void menuActionTriggered(const Kelvo::Actions::ActionData &data,
                             Kelvo::Actions::Source *source);
    void startMyRoom();
    void changeAvatarTriggered();
    void clearAvatarTriggered();
    void newChatTriggered();
    void newContactTriggered();
    void addGroupTriggered();
    void addContactsToGroup(int groupId);
    void removeContactsFromGroup(int groupId);
    void removeContactsTriggered();
    void clearMissedCallsAndVoiceMails();
    void clearMissedChats();
    void clearMissedCalls();
    void clearUnreadVoiceMails();
    void deleteVoiceMails();

protected slots:
    void addContactsToGroupTriggered();
    void removeContactsFromGroupTriggered();

private:
    // Its group rows reach the group slots.
    friend class ContactPopupRows;

    void emitSenderGroup(void (MenuHandler::*signal)(int));
    void setAcceptedActions(bool activeComms);
    // Emits aboutToOpenMenu and points the provider at source.
    void prepareProvider(Kelvo::Actions::Source *source, bool activeComms);
    bool isMixedSelection() const;
    void showMixedMenu();
    void emitMenu(QMenu *menu, const QPoint &pos = QPoint());
    bool configured(int item) const;
    QAction *addOwnRow(QMenu *menu, const QString &text, void (MenuHandler::*signal)());
    // Adds the application actions that exist, in this order.
    void addApplicationActions(QMenu *menu, const QList<int> &ids) const;

    QPointer<Kelvo::Sessions::SessionManagerBase> m_Session;
    Kelvo::Actions::Provider *m_ActionsProvider = nullptr;
    QPointer<Kelvo::Contacts::Contacts> m_ContactsManager;
    QPointer<Providers::Factory> m_ProvidersFactory;
    QPointer<Kelvo::Controllers::CommsSessionController> m_CommsController;
    QPointer<const Kelvo::Configuration::Config> m_Configuration;
    QPointer<Kelvo::Actions::SourceComposite> m_ContactsSource;
    QPointer<Kelvo::Actions::SourceComposite> m_ActiveCommsSource;
    TextFieldActionsHandler *m_TextFieldActionsHandler;
    ChatRoomActions *m_ChatRoomActions;
    QPointer<Providers::MenuActionProvider> m_MenuActionProvider;
    QPointer<CommunicationsWindowManager> m_CommsWindowManager;
    // The rows of the popups that come from no core action.
    ActiveCommsPopupRows m_ActiveCommsRows;
    RoomPopupRows m_RoomRows;
    ContactPopupRows m_ContactRows;
    HistoryPopupRows m_HistoryRows;
};

} // namespace Utils
