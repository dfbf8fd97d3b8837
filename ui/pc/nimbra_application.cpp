/*
 * Runs the client as an exchange of two windows: a login window while signed out, a main window
 * while a session is open. createInitialWindow builds the login window unshown, and
 * handleProxyInitializerFinished later leads to showing it, at once or after a wait for branding.
 * showMainWindow replaces it with the main window; startLogout goes the other way and ends in a
 * quitting or loggingOut signal, on which the window manager and the notifications act. The menu's
 * requests pass through startingLogout, which may first ask about running communications, while
 * forceQuit and the update dialog call startLogout directly.
 */
#include "nimbra_application.h"

#include "Dialogs/message_window.h"
#include "Dialogs/password_change_notification.h"
#include "Providers/default_call_action_provider.h"
#include "Providers/factory.h"
#include "Providers/menu_action_provider.h"
#include "Utils/Communications/communication_session_ui_data.h"
#include "Utils/Core/checked_connect.h"
#include "Utils/Launch/login_ui_helper.h"
#include "Utils/Settings/settings_config.h"
#include "Utils/Settings/settings_model.h"
#include "Utils/Windows/communications_window_manager.h"
#include "application_session.h"
#include "application_updates.h"
#include "libqml/components/login_window.h"
#include "libqml/components/mainwindow.h"
#include "libqml/components/presence_request_dialog.h"
#include "notificationmanager.h"
#include "preferences_watcher.h"
#include "tray.h"

#include <kelvo/client.h>
#include <kelvo/configuration/config.h>
#include <kelvo/contacts/contacts.h>
#include <kelvo/login_handler.h>
#include <kelvo/my_room/controller.h>
#include <kelvo/services/shortcut_dial_controller.h>
#include <kelvo/utils/credentials/credentials_manager.h>
#include <kelvo/utils/on_the_fly_branding_parser.h>
#include <quor/apache_logger.h>
#include <quor/trace_scope.h>

#include <QtGui/QDesktopServices>
#include <QtWidgets/QAction>
#include <QtWidgets/QDialog>
#include <QtWidgets/QPushButton>

using Kelvo::Configuration::ConfigItem;

using Providers::MenuActionId;

namespace {

// The contacts manager's model of pending requests to see the availability.
constexpr int s_PresenceRequestsModel = 132;

} // namespace

NimbraApplication::NimbraApplication(int &argc, char **argv)
    : Application(argc, argv, false)
{ }

// The notification manager is made without a parent in createInitialWindow, so it is deleted here;
// if startup failed before that, the delete meets a null pointer and does nothing. A question
// about active communications may still be open and is closed before it is deleted.
NimbraApplication::~NimbraApplication()
{
    delete m_NotificationManager;
    if (m_ActiveCommsDialog) {
        m_ActiveCommsDialog->close();
        delete m_ActiveCommsDialog;
    }
}

bool NimbraApplication::createInitialWindow()
{
    // Queued, so the window manager's clean-up runs from the event loop after startLogout, which
    // emits these signals as its last step, has returned.
    CONNECT(this, &Application::loggingOut, &m_WindowManager, &Utils::WindowManager::cbSigningOut,
            Qt::QueuedConnection);
    CONNECT(this, &Application::quitting, &m_WindowManager, &Utils::WindowManager::cbSigningOut,
            Qt::QueuedConnection);
    createConnectorNotification();
    m_LoginWindow = createLoginWindow();
    if (m_LoginWindow) {
        // Wired once here and not in createLoginWindow, because client and application outlive
        // each login window: repeating it for every new window would make one client signal open
        // its prompt several times.
        connectSignInPrompts();
        m_NotificationManager = new NotificationManager;
        // Notifications belong to a session, so they are cleared whether it closes by itself, the
        // user signs out or the application quits.
        CONNECT(m_Client, &Kelvo::Client::sessionClosed, m_NotificationManager,
                &NotificationManager::removeNotifications);
        CONNECT(this, &Application::loggingOut, m_NotificationManager,
                &NotificationManager::removeNotifications);
        CONNECT(this, &Application::quitting, m_NotificationManager,
                &NotificationManager::removeNotifications);
        return true;
    }
    // Reached only without a client, the one case in which createLoginWindow returns null. The
    // user gets the message first; the false result then tells the caller that startup failed.
    const QString title
        = QCoreApplication::applicationName() + QStringLiteral(": ") + tr("Initialization error");
    Dialogs::MessageWindow::critical(title, tr("Unable to initialize login window!"),
                                     isWindowAlwaysOnTop(), QDialogButtonBox::Ok);
    LOG_FATAL << "Unable to initialize login window!";
    return false;
}

// A new login window over the login handler, wired to the application; not
// shown yet. The settings pages return to the signed-out state with it.
QML::LoginWindow *NimbraApplication::createLoginWindow()
{
    if (!m_Client) {
        LOG_ERROR << "m_Client"
                  << " "
                  << "failed. Returning from failed assertion with return value";
        return nullptr;
    }
    if (m_SettingsModel)
        m_SettingsModel->configure(Utils::Settings::SettingsConfig(), false);
    Kelvo::LoginHandler *loginHandler = m_Client->getLoginHandler();
    auto *window = new QML::LoginWindow(loginHandler, m_SettingsModel, m_LoginUiHelper,
                                        m_MenuActionProvider);
    window->activate();
    // Closing the login window does not end the process directly: the client decides in maybeQuit.
    CONNECT(window, &QML::LoginWindow::windowClosed, m_Client, &Kelvo::Client::maybeQuit);
    CONNECT(window, &QML::LoginWindow::showHelpClicked, this, &Application::cbActionHelp);
    // The sender is the client's login handler, not the window, so this connection does not go
    // away when the login window is deleted.
    CONNECT(loginHandler, &Kelvo::LoginHandler::failedToFetchLoginToken, this,
            &NimbraApplication::onFailedToFetchLoginToken);
    CONNECT(window, &QML::LoginWindow::raiseDialogs, this, &Application::raiseDialogs);
    if (m_PreferencesWatcher)
        CONNECT(m_PreferencesWatcher, &Preferences::Watcher::preferencesChanged, window,
                &QML::LoginWindow::preferencesChanged);
    return window;
}

// Gives the login window the same preferences action that the menus use. Without a login window,
// or if the provider has no such action, nothing happens, so callers need not check first.
void NimbraApplication::handOverPreferencesAction()
{
    QAction *preferences = m_MenuActionProvider->getAction(MenuActionId::ActionPreferences);
    if (preferences && m_LoginWindow)
        m_LoginWindow->setPreferencesAction(preferences);
}

// createInitialWindow leaves the login window unshown; this starts the path that shows it. The
// arguments mark a start of the application, in contrast to showMainOrLoginWindow, which passes
// false and true after a session has closed.
void NimbraApplication::handleProxyInitializerFinished()
{
    if (m_LoginWindow)
        showAndInitLoginWindow(true, false);
}

// Shows the login window now, or once the first screen's branding images
// are in or the server discovery has failed, whichever comes first.
void NimbraApplication::showAndInitLoginWindow(bool atStartup, bool afterSessionClosed)
{
    if (!m_LoginWindow) {
        LOG_ERROR << "m_LoginWindow is null";
        return;
    }
    // Done before the decision below, so the window has its preferences action whether it is shown
    // now or from a signal later.
    handOverPreferencesAction();
    Kelvo::LoginHandler *loginHandler = m_Client->getLoginHandler();
    if (loginHandler->canShowLoginWindow(atStartup, afterSessionClosed)) {
        LOG_INFO << "Showing login window. Either we not waiting for any responses or network is "
                    "not available";
        onLoginInitializationFinished();
        return;
    }
    LOG_INFO << "Login window will be shown when image downloading is finished or kiro "
                "discovery is failed";
    // From here on the window stays hidden until one of the two signals arrives; both lead to the
    // same slot as the direct call above, so that slot has to cope with being run more than once.
    CONNECT(Kelvo::Utils::OnTheFlyBrandingParser::instance(),
            &Kelvo::Utils::OnTheFlyBrandingParser::imageDownloadingFinished, this,
            &NimbraApplication::onLoginInitializationFinished);
    CONNECT(loginHandler, &Kelvo::LoginHandler::kiroDiscoverFailed, this,
            &NimbraApplication::onLoginInitializationFinished);
}

void NimbraApplication::onLoginInitializationFinished()
{
    // When the parser's signal brought control here, its connection is cut, so images downloaded
    // later do not bring up the login dialog again. On the direct call from
    // showAndInitLoginWindow, or after a failed discovery, the sender is not the parser, the cast
    // gives null and nothing is disconnected.
    if (auto *parser = qobject_cast<Kelvo::Utils::OnTheFlyBrandingParser *>(sender()))
        disconnect(parser, &Kelvo::Utils::OnTheFlyBrandingParser::imageDownloadingFinished, this,
                   &NimbraApplication::onLoginInitializationFinished);
    // The signal can come after showMainWindow has deleted the login window; then there is nothing
    // left to show.
    if (!m_LoginWindow)
        return;
    // A window already on screen is not activated again, which would take the focus, but its login
    // dialog is set up in both cases.
    if (!m_LoginWindow->isVisible())
        m_LoginWindow->showAndActivate();
    m_LoginWindow->showAndInitLoginDialog(false);
}

// A login window counts only while visible. One still waiting for its branding is not forced onto
// the screen by an activation; the main window, if there is one, comes forward instead.
void NimbraApplication::applicationActivated()
{
    if (m_LoginWindow && m_LoginWindow->isVisible())
        m_LoginWindow->showAndActivate();
    else if (m_MainWindow)
        m_MainWindow->showAndActivate();
}

// With a login window present, only the preferences action is refreshed and the window is not
// raised. Otherwise a new one is made and goes through the same wait as at startup.
// createLoginWindow may return null, which showAndInitLoginWindow logs and survives.
void NimbraApplication::showMainOrLoginWindow()
{
    if (m_LoginWindow) {
        handOverPreferencesAction();
        return;
    }
    m_LoginWindow = createLoginWindow();
    showAndInitLoginWindow(false, true);
}

// Without a current session the manager is built with a null contacts manager.
Utils::CommunicationsWindowManager *NimbraApplication::createCommunicationsWindowManager()
{
    return new Utils::CommunicationsWindowManager(
        m_NotificationManager, m_CurrentSession ? m_CurrentSession->contactsManager() : nullptr,
        m_PreferencesWatcher, m_Services);
}

bool NimbraApplication::initializeCommunicationsWindowManager()
{
    // The notification manager dates from createInitialWindow, before the session's providers were
    // at hand, so it receives the factory now.
    if (m_NotificationManager)
        m_NotificationManager->setProvidersFactory(m_Session->providersFactory());
    // False if there is no window manager or if its initialization fails; the check on the left
    // keeps Initialize from being called on null.
    return m_Session->commWindowManager()
        && m_Session->commWindowManager()->Initialize(m_CurrentSession,
                                                      m_Session->providersFactory());
}

void NimbraApplication::setupDefaultCallAction(Kelvo::Sessions::SessionManagerBase &session)
{
    Q_UNUSED(session)
    Providers::DefaultCallActionProvider *provider = m_Session->defaultCallProvider();
    CONNECT(provider, &Providers::DefaultCallActionProvider::defaultCallActionChanged,
            m_MainWindow.data(), &QML::MainWindow::setDefaultCallAction);
    // The signal reports changes only, so the action selected at this moment has to be passed on
    // once by hand. Without this the main window would not learn of it until the user picked
    // another one.
    const Kelvo::Actions::Action::Id selected = provider->getSelectedAction();
    if (m_MainWindow)
        m_MainWindow->setDefaultCallAction(selected);
    // The provider's menu may be null, and then the tray gets none. startLogout takes the
    // session's menus out of the tray again with clearMenus.
    if (m_Tray)
        if (QMenu *menu = provider->getMenu())
            m_Tray->addMenu(menu);
}

// The session is open: the login window gives way to the main window.
void NimbraApplication::showMainWindow()
{
    // Later code tells signed in from signed out by this pointer: showMainOrLoginWindow and
    // startLogout create a new login window only if it reads null, so it must not keep its old
    // value after the delete.
    delete m_LoginWindow;
    createAndShowMainWindow();
    if (m_Updates)
        m_Updates->raiseRequestDialog();
    Kelvo::Contacts::Contacts *contacts
        = m_CurrentSession ? m_CurrentSession->contactsManager() : nullptr;
    // Without a session or its contacts manager the dialog is still created, with a null model.
    m_Session->setPresenceRequestDialog(new QML::PresenceRequestDialog(
        m_CurrentSession, contacts ? contacts->getModel(s_PresenceRequestsModel) : nullptr,
        m_Services));
}

void NimbraApplication::createAndShowMainWindow()
{
    m_MainWindow
        = new QML::MainWindow(*m_Client, m_Session->providersFactory(), m_MenuActionProvider,
                              m_Session->commWindowManager(), m_SettingsModel,
                              isWindowAlwaysOnTop(), m_Session->defaultCallProvider());
    QML::MainWindow *window = m_MainWindow;
    // The services get the window before their signals are connected to it below.
    m_Services->setMainWindow(window);
    CONNECT(m_Services, &Utils::ClientServices::contactListRequested, window,
            &QML::MainWindow::showContactList);
    CONNECT(m_Services, &Utils::ClientServices::autoMinimizeSuspended, window,
            &QML::MainWindow::disableAutoMinimize);
    CONNECT(m_ShortcutDialController, &Kelvo::Services::ShortcutDialController::callToAddress,
            window, &QML::MainWindow::onShortcutCallTriggered);
    CONNECT(window, &QML::MainWindow::openSettingsPage, this,
            qOverload<int, int, int>(&Application::openPreferences));
    CONNECT(window, &QML::MainWindow::nimbraLinkClicked, this, &Application::cbNimbraLinkClicked);
    CONNECT(m_PreferencesWatcher, &Preferences::Watcher::preferencesChanged, window,
            &QML::MainWindow::preferencesChanged);
    if (Kelvo::Contacts::Contacts *contacts
        = m_CurrentSession ? m_CurrentSession->contactsManager() : nullptr) {
        CONNECT(contacts, &Kelvo::Contacts::Contacts::groupRemoved, window,
                &QML::MainWindow::hasGroupsChanged);
    }
    CONNECT(this, &Application::customPlexaUrlClicked, window,
            &QML::MainWindow::customPlexaUrlClicked);
    if (Kelvo::MyRoom::Controller *myRoom
        = m_CurrentSession ? m_CurrentSession->myroomController() : nullptr)
        CONNECT(myRoom, &Kelvo::MyRoom::Controller::myRoomReady, window,
                &QML::MainWindow::myRoomReady);
    CONNECT(m_Client, &Kelvo::Client::sessionClosed, window, &QML::MainWindow::cbSessionClosed);
    // Unique because both ends outlive the main window: a second sign-in would otherwise add a
    // second connection, and one signal would call the slot twice. The other connections here have
    // the window as sender or receiver and vanish when startLogout deletes it.
    UNIQUE_CONNECT(m_Client, &Kelvo::Client::showConfigureUpdateDialog, this,
                   &NimbraApplication::showConfigureUpdateDialog);
    window->activate();
    // In this windowing model the main window is fully built, wired and activated, but not shown
    // here.
    if (m_CurrentSession && m_CurrentSession->isSfbWindowingModelEnabled())
        return;
    if (isConfigOn(*m_CurrentSession, ConfigItem::StartMinimized))
        window->showMinimized();
    else
        window->show();
}

// Sign Out and Quit: asks first while communications would be cut off.
void NimbraApplication::startingLogout()
{
    TRACE_SCOPE("NimbraApplication::startingLogout");
    // The Quit action is recognized as the sender of the signal being handled. Any other sender,
    // or a plain call, counts as a request to sign out.
    const bool quitting = sender() == m_MenuActionProvider->getAction(MenuActionId::ActionQuit);
    Kelvo::Sessions::SessionManagerBase *session = m_Client->currentSession();
    // Signing out needs a session; the shortcut reaches here signed out too.
    if (!quitting && !session) {
        LOG_INFO << "Sign out requested while no session is open: nothing to do";
        return;
    }
    // The order of the operands matters: when quitting, the session may be null and is not
    // touched; when signing out, the return above has ruled null out. After a forced logout or an
    // expired session the user is not asked, as there is no choice left to confirm.
    const bool afterForcedLogout = !quitting && session->isForcedLogoutOrSessionExpired();
    if (afterForcedLogout || communicationsAllowLeaving())
        startLogout(quitting);
    else
        showActiveCommsDialog(quitting);
}

// One communication that needs confirmation is enough for false: with three open and only one of
// them refusing, the dialog appears. No window manager, or an empty list, gives true, and
// startingLogout goes ahead without a question.
bool NimbraApplication::communicationsAllowLeaving() const
{
    if (!m_Session->commWindowManager())
        return true;
    const QList<Utils::CommunicationSessionUiData *> sessions
        = m_Session->commWindowManager()->getAllCommsUiData();
    return std::all_of(sessions.cbegin(), sessions.cend(),
                       [](const Utils::CommunicationSessionUiData *data) {
                           return data->canCloseWithoutConfirmation();
                       });
}

void NimbraApplication::showActiveCommsDialog(bool isQuitting)
{
    LOG_INFO << "Showing dialog about active comms sessions on logout"
             << (isQuitting ? " when quitting" : "");
    // A closed question may wait for its deletion; only a shown one is raised.
    if (m_ActiveCommsDialog && m_ActiveCommsDialog->isVisible()) {
        m_ActiveCommsDialog->raise();
        return;
    }
    const QString title = isQuitting ? tr("Exit") : tr("Sign Out");
    const QString text = isQuitting
        ? tr("Are you sure you want to exit? All active communications will stop on this device.")
        : tr("Are you sure you want to sign out? All active communications will stop on this "
             "device.");
    // The question does not block: this method returns while it is open, and leaving goes on only
    // from the click handler below. It is created without standard buttons so that the accepting
    // one can carry the title, "Exit" or "Sign Out".
    m_ActiveCommsDialog
        = Dialogs::MessageWindow::asynch_question(title, text, true, QDialogButtonBox::NoButton);
    m_ActiveCommsDialog->addButton(tr("Close"), QDialogButtonBox::RejectRole, false);
    QPushButton *acceptButton
        = m_ActiveCommsDialog->addButton(title, QDialogButtonBox::AcceptRole, false);
    // isQuitting is captured by value, since the click comes long after this call has ended. The
    // Close button has no handler here, so rejecting leaves the session as it is.
    CONNECT(acceptButton, &QPushButton::clicked, this, [=]() { startLogout(isQuitting); });
}

// Leaves the signed-in windows behind: a login window takes the main
// window's place and the core library signs out or quits.
void NimbraApplication::startLogout(bool isQuitting)
{
    LOG_INFO << "Starting logout. quitting: " << (isQuitting ? "yes" : "no");
    if (m_Tray)
        m_Tray->clearMenus();
    // Session actions are switched off before the main window goes.
    m_MenuActionProvider->setSessionActive(false);
    // Quitting from the login screen finds no main window, and deleting null is harmless.
    // applicationActivated tests this pointer later, so it must read null from here on.
    delete m_MainWindow;
    Kelvo::LoginHandler *loginHandler = m_Client->getLoginHandler();
    loginHandler->resetUiData();
    // Noted before a window is created below, because the login handler is told whether one was
    // there already. Quitting from the main window gives false, as showMainWindow deleted the
    // login window; quitting from the login screen gives true.
    const bool loginWindowExisted = m_LoginWindow;
    if (!loginWindowExisted)
        m_LoginWindow = createLoginWindow();
    if (isQuitting) {
        loginHandler->onActionQuit(loginWindowExisted);
        emit quitting();
    } else {
        // Creating the login window can fail. Its sign-out step is then skipped, but loggingOut is
        // still emitted so that notifications and windows are cleaned up.
        if (m_LoginWindow)
            m_LoginWindow->cbActionSignout();
        emit loggingOut();
    }
}

void NimbraApplication::onFailedToFetchLoginToken()
{
    showConfigurationError();
}

// Goes past startingLogout, so running communications are cut off without a question. The normal
// teardown comes first, and the base class then ends the application.
void NimbraApplication::forceQuit()
{
    LOG_INFO << "Force quitting the application";
    startLogout(true);
    Application::forceQuit();
}

void NimbraApplication::connectSignInPrompts()
{
    CONNECT(m_Client, &Kelvo::Client::credentialsUpdateNeeded, this,
            &NimbraApplication::checkIfPasswordUpdateNeeded);
    // Queued, so the client's emit returns before onShowDisclaimerDialog blocks on its question.
    // The answer travels back through the two signals connected below instead of a return value.
    CONNECT(m_Client, &Kelvo::Client::showDisclaimerDialog, this,
            &NimbraApplication::onShowDisclaimerDialog, Qt::QueuedConnection);
    CONNECT(this, &NimbraApplication::disclaimerAccepted, m_Client,
            &Kelvo::Client::disclaimerAccepted);
    CONNECT(this, &NimbraApplication::disclaimerRejected, m_Client,
            &Kelvo::Client::disclaimerRejected);
}

void NimbraApplication::checkIfPasswordUpdateNeeded(int days, bool onlyNotify)
{
    const Kelvo::Configuration::Config *config = getConfig();
    // A missing configuration and an empty profile path are treated alike: logged, and no dialog.
    if (!config || config->value(ConfigItem::JaskProfilePath).toString().isEmpty()) {
        LOG_ERROR << "Jask profile path not configured";
        return;
    }
    Kelvo::Utils::Credentials::CredentialsManager *credentialsManager
        = m_Client->getCredentialsManager();
    if (!credentialsManager)
        return;
    // At most one password dialog exists. A further request brings it forward as it stands; the
    // new days and onlyNotify values have no effect on it.
    if (m_PwdChangeDialog) {
        m_PwdChangeDialog->showAndActivate();
        return;
    }
    m_PwdChangeDialog = new Dialogs::PasswordChangeNotification(
        m_Client->getUserCredentials(), Kelvo::Utils::Credentials::SignInCredentials,
        m_CurrentSession, isWindowAlwaysOnTop(), false);
    connectPasswordDialog(m_PwdChangeDialog);
    CONNECT(m_PwdChangeDialog.data(), &Dialogs::PasswordChangeNotification::saveCredentials,
            credentialsManager, &Kelvo::Utils::Credentials::CredentialsManager::addCredentials);
    // The form opens only for a negative number of days without onlyNotify. So 5 and false gives
    // the notice, -1 and true also the notice, and -1 and false the form.
    if (onlyNotify || days >= 0)
        m_PwdChangeDialog->showExpiryNotice();
    else
        m_PwdChangeDialog->showPasswordForm();
}

// Wires both directions: the dialog sends the new credentials and its outcome to the client, and
// the client reports the server-side result or a network error back to the dialog. Saving the
// credentials is connected by the caller, which holds the credentials manager.
void NimbraApplication::connectPasswordDialog(Dialogs::PasswordChangeNotification *dialog)
{
    using Dialogs::PasswordChangeNotification;
    CONNECT(dialog, &PasswordChangeNotification::sendCredentials, m_Client,
            &Kelvo::Client::sendCredentials);
    CONNECT(dialog, &PasswordChangeNotification::pwdUpdateFailedOrCancelled, m_Client,
            &Kelvo::Client::pwdUpdateFailedOrCancelled);
    CONNECT(dialog, &PasswordChangeNotification::pwdUpdateSuccessful, m_Client,
            &Kelvo::Client::pwdUpdateSuccessful);
    CONNECT(dialog, &PasswordChangeNotification::openSettings, this,
            qOverload<int, int, int>(&Application::openPreferences));
    CONNECT(m_Client, &Kelvo::Client::passwordChangeResult, dialog,
            &PasswordChangeNotification::passwordChangeResult);
    CONNECT(m_Client, &Kelvo::Client::pwdUpdateNetworkError, dialog,
            &PasswordChangeNotification::pwdUpdateNetworkError);
}

void NimbraApplication::onShowDisclaimerDialog()
{
    const Kelvo::Configuration::Config *config = getConfig();
    if (!config)
        LOG_INFO << "Config is NULL";
    // A missing configuration gives an empty mode, and with it both buttons, no address to open
    // and a plain rejection. Only the mode "disabled" takes the Cancel button away.
    const QString mode = config ? config->value(ConfigItem::DisclaimerMode).toString() : QString();
    const QDialogButtonBox::StandardButtons buttons = mode == QLatin1String("disabled")
        ? QDialogButtonBox::Ok
        : QDialogButtonBox::Ok | QDialogButtonBox::Cancel;
    // Blocks until answered, so everything below runs with the answer known.
    const int answer = Dialogs::MessageWindow::question(
        tr("E911 Disclosure"),
        tr("WARNING: Do not use your soft phone to dial 911 except from your registered physical "
           "location. Use at a location other than the registered physical location may route 911 "
           "calls to an incorrect 911 dispatch center, potentially delaying or preventing "
           "emergency services. It is recommended that you maintain alternative access to 911 "
           "services."),
        true, isWindowAlwaysOnTop(), buttons);
    if (answer == QDialog::Accepted) {
        emit disclaimerAccepted();
        return;
    }
    // The address comes from the server: only a web page is opened.
    const QUrl address = config ? config->value(ConfigItem::DisclaimerRejectedUrl).toUrl() : QUrl();
    // Other schemes, such as that of a local file, are logged and not opened. An empty address is
    // the normal case of nothing configured and passes silently.
    if (address.scheme() == QLatin1String("http") || address.scheme() == QLatin1String("https"))
        QDesktopServices::openUrl(address);
    else if (!address.isEmpty())
        LOG_ERROR << "Not opening the disclaimer address, it is no web address: "
                  << address.toString();
    // In the mode "exit" a rejection quits the application and the client is not sent
    // disclaimerRejected; in the other modes it is, and the client decides how to go on.
    if (mode == QLatin1String("exit"))
        QCoreApplication::quit();
    else
        emit disclaimerRejected();
}

void NimbraApplication::showConfigureUpdateDialog()
{
    // The client may announce several updates while the question is open; they share one dialog,
    // which is only brought forward.
    if (m_ConfigureUpdateDialog) {
        m_ConfigureUpdateDialog->showAndActivate();
        return;
    }
    m_ConfigureUpdateDialog = Dialogs::MessageWindow::asynch_question(
        tr("Configuration Update"),
        tr("Configuration update is available. Please sign in again to apply changes"), true,
        QDialogButtonBox::NoButton);
    m_ConfigureUpdateDialog->addButton(tr("Ignore"), QDialogButtonBox::RejectRole, false);
    QPushButton *signOut
        = m_ConfigureUpdateDialog->addButton(tr("Sign Out"), QDialogButtonBox::AcceptRole, false);
    // The login handler is marked for reconfiguration before startLogout sets the sign-out going.
    // Calling startLogout directly leaves out the question about active communications; the Ignore
    // button has no handler and changes nothing.
    CONNECT(signOut, &QPushButton::clicked, this, [this] {
        m_Client->getLoginHandler()->setReconfigure(true);
        startLogout(false);
    });
}
