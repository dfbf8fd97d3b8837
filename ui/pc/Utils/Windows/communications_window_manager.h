#pragma once

#include <QtCore/QFlags>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtCore/QUuid>

#include "Models/creation_ui_modes.h"
#include "Providers/session_windows.h"

#include <kelvo/controllers/communication_session.h>
#include <kelvo/utils/contact_card_modes.h>

class NotificationManager;

namespace Kelvo {
namespace Actions {
class Provider;
}
namespace Contacts {
class Contacts;
class IContact;
} // namespace Contacts
namespace Sessions {
class SessionManagerBase;
}
} // namespace Kelvo
namespace Models {
class CommunicationsModel;
class TabbedCommunicationsModel;
} // namespace Models
namespace Preferences {
class Watcher;
}
namespace Providers {
class Factory;
}
namespace QML {
class CommunicationsWindow;
class MainWindow;
} // namespace QML

namespace Utils {

class ClientServices;
class CommunicationSessionUiData;
class CreationUiData;
class TabData;
class WebTabData;
class WindowManagerCallHelper;
class WindowManagerChatHelper;

namespace Actions {
class CommunicationsWindowMenuActions;
}
namespace Communications {
class SessionToasts;
class WebTabs;
} // namespace Communications

// Owns the user interface of every communication session of the signed-in
// user: one UI data per session of the core library, from its creation
// until the session is destroyed. A new session is shown at once (a tab of
// the main window, or a window of its own), announced by a toast, or its
// toast waits until the desktop is visible again. It owns the list of all
// sessions, the tabs of the main window's communication area and the call
// and chat helpers.
class CommunicationsWindowManager : public Providers::SessionWindows
{
    Q_OBJECT

public:
    using SessionSubStates = Kelvo::Controllers::CommunicationSession::SessionSubStates;

    CommunicationsWindowManager(NotificationManager *notificationManager,
                                Kelvo::Contacts::Contacts *contactsManager,
                                Preferences::Watcher *pw, ClientServices *services = nullptr);
    ~CommunicationsWindowManager() override;

    // False, and nothing else done, without a session.
    bool Initialize(Kelvo::Sessions::SessionManagerBase *session, Providers::Factory *factory);

    CommunicationSessionUiData *
    getCommsUiDataForSession(Kelvo::Controllers::CommunicationSession *session) const;
    CommunicationSessionUiData *getCommsUiDataForCallId(int callId) const;
    QList<CommunicationSessionUiData *> getAllCommsUiData() const;
    Actions::CommunicationsWindowMenuActions *
    getCommsWindowMenuActions(Kelvo::Controllers::CommunicationSession *session) const;
    QML::CommunicationsWindow *
    findWindowForSession(Kelvo::Controllers::CommunicationSession *session) const;
    bool isCallUiVisible(int callId) const;
    // The first session UI shown in full screen: its own window in full
    // screen, or the current tab of a full-screen main window.
    CommunicationSessionUiData *getUiDataForFullScreenSession() const;
    // Whether the call's controls are (activate: can be brought) in view;
    // with activate a shown UI comes to the front.
    bool ensureCommunicationControlsAreVisible(int callId, bool activate);
    // Opens the dial pad of the call's shown window or tab.
    bool activateDialpad(int callId);
    // Every window that alerted the user is shown and stops alerting.
    void showCommsWindowsWithPendingAlert();
    // Whether new windows and dialogs of the session must stay on top: the
    // user's always-on-top choice, or a shown window that stays on top.
    bool isWindowAlwaysOnTop() const override;
    // This manager, for the factory that knows it only as the session's windows.
    CommunicationsWindowManager *communicationsWindowManager() override;

    Models::CommunicationsModel *getCommunicationsModel() const;
    Models::TabbedCommunicationsModel *getTabbedCommunicationsModel() const;
    WindowManagerCallHelper *getCallHelper() const;
    WindowManagerChatHelper *getChatHelper() const;
    Kelvo::Contacts::IContact *getVoiceMailContact() const;
    // Opens a "New..." tab in mode as the first and current tab.
    CreationUiData *createUiDataForCreationUi(Models::CreationUiModes::Mode mode);

    // Web tabs (Communications::WebTabs): a new web tab
    // of the address, first and current; it goes when it closes itself.
    WebTabData *openTabWebView(const QString &url);

public slots:
    // Shows the session's UI: in its own window when it has one or the
    // configuration asks for windows, else as the current tab of the main window.
    void showCommsUi(Kelvo::Controllers::CommunicationSession *session, bool forceShowWindow);
    // showCommsUi for the session of the sending UI data.
    void showCommsUiForUiData(bool forceShowWindow);
    // Dials voice mail: nothing until the voice-mail number is known.
    void checkVoiceMails();
    // Web tabs of add-ins (through the local API): only web pages (http,
    // https) open; tabId is the tab's uuid as QUuid::toString writes it.
    void onOpenWebTab(const QString &clientId, const QString &url, const QString &name);
    void onUpdateWebTab(const QString &tabId, const QString &url, const QString &name);
    void onCloseWebTab(const QString &tabId);

signals:
    // Relayed from the main window to every session UI data.
    void primarySortFieldChanged();
    // Relayed from any session UI data: a settings page is to open.
    void openPreferences(int page, int section, int item);
    // A call part was added to a session shown in a window that is not minimised.
    void handleCallAddedToDisableMinimize(const QString &jid);
    // An add-in's web tab opened.
    void webTabOpened(const QString &clientId, const QUuid &tab, const QString &url);

protected slots:
    void sessionCreated(Kelvo::Controllers::CommunicationSession *session, bool incoming,
                        Kelvo::Utils::ContactCardModes::Mode mode);
    void sessionStateChanged(Kelvo::Controllers::CommunicationSession *session, uint oldState,
                             uint newState, bool incoming, bool transferred);
    // The session's own window, made when it has none, shown and activated.
    // New-communication tabs come with their own subsystem: creationUiData
    // is not shown yet.
    QML::CommunicationsWindow *createAndShowCommsWindow(CommunicationSessionUiData *uiData,
                                                        CreationUiData *creationUiData,
                                                        bool forceShowWindow);
    void comWindowDestroyed();
    void sessionDestroyed();
    void onDetachTab();
    void onCommsTabAttached(Utils::TabData *tab);
    void onPlayIncomingMessageSound(Utils::CommunicationSessionUiData *uiData);
    void displayGuestNotification(Kelvo::Controllers::CommunicationSession *session,
                                  Kelvo::Contacts::IContact *contact, bool isGuest);
    void destroyGuestNotification(Kelvo::Controllers::CommunicationSession *session,
                                  Kelvo::Contacts::IContact *contact);

private slots:
    // The creation tabs: a chat with the sender's recipients and its first
    // message; a tab that went leaves the tab list.
    void onStartChat(const QString &message);
    void onCreationUiDataDestroyed(QObject *uiData);
    void onUiShowModeChanged();
    void onChangePlexaVisibility(Kelvo::Controllers::CommunicationSession *session, bool visible);
    // The contact that dials the voice-mail number, once the number is known.
    void initMWI();
    void onStyleChanged();

private:
    QML::MainWindow *mainWindow() const;
    void createCommsUiData(Kelvo::Controllers::CommunicationSession *session,
                           Kelvo::Utils::ContactCardModes::Mode mode);
    void connectUiData(CommunicationSessionUiData *uiData,
                       Kelvo::Controllers::CommunicationSession *session);
    bool shouldShowOutgoing(Kelvo::Controllers::CommunicationSession *session,
                            Kelvo::Utils::ContactCardModes::Mode mode) const;
    void showOutgoing(Kelvo::Controllers::CommunicationSession *session);
    void onCallAdded(CommunicationSessionUiData *uiData,
                     Kelvo::Controllers::CommunicationSession *session, bool incoming);
    void showInTab(CommunicationSessionUiData *uiData);
    QString configText(int item) const;
    bool configBool(int item) const;

    Models::CommunicationsModel *m_CommsModel;
    Models::TabbedCommunicationsModel *m_TabbedCommsModel;
    QList<QPointer<QML::CommunicationsWindow>> m_CommsWindows;
    QHash<const QObject *, CommunicationSessionUiData *> m_SessionUiData;
    QPointer<Providers::Factory> m_ProvidersFactory;
    QPointer<NotificationManager> m_NotificationManager;
    Kelvo::Contacts::IContact *m_VoiceMailContact = nullptr;
    QPointer<Kelvo::Sessions::SessionManagerBase> m_Session;
    QPointer<Kelvo::Contacts::Contacts> m_ContactsManager;
    WindowManagerChatHelper *m_ChatHelper;
    WindowManagerCallHelper *m_CallHelper;
    Communications::SessionToasts *const m_Toasts;
    Communications::WebTabs *const m_WebTabs;
    QPointer<ClientServices> m_Services;
    Kelvo::Actions::Provider *m_VoiceMailActionsProvider = nullptr;
};

} // namespace Utils
