#pragma once

#include "Dialogs/message_window_prompts.h"
#include "Utils/Services/client_services.h"
#include "Utils/Windows/window_manager.h"

#include <kelvo/sessions/session_manager_base.h>
#include <kelvo/utils/key_storage.h>

#include <qtsingleapplication/qtsingleapplication.h>

#include <QtCore/QPointer>
#include <QtCore/QUrl>
#include <QtGui/QWindow>

class ApplicationEmergencyAddress;
class ApplicationLaunchLinks;
class ApplicationLogging;
class ApplicationPreferences;
class ApplicationPrompts;
class ApplicationSession;
class ApplicationSessionSetup;
class ApplicationStartup;
class ApplicationTranslators;
class ApplicationUpdates;
class ApplicationWindows;
class QSessionManager;
namespace Dialogs {
class MessageWindow;
}
class Tray;

namespace Kelvo {
class Client;
namespace ApiProvider {
class Controller;
}
namespace Configuration {
class Config;
}
namespace Services {
class ShortcutDialController;
}
namespace Utils {
class ConferenceRoomHelper;
class NativeEventObserver;
} // namespace Utils
} // namespace Kelvo

namespace Preferences {
class Watcher;
}
namespace Providers {
class DefaultCallActionProvider;
class Factory;
class MenuActionProvider;
} // namespace Providers
namespace QML {
class LoginWindow;
class MainWindow;
class PresenceRequestDialog;
} // namespace QML

namespace Utils {
namespace ContactNotification {
class ContactOnlinePlayer;
}
class CommunicationsWindowManager;
class ImageProviderHelper;
class LoginUiHelper;
class ShortcutHandler;
class StringHelper;
namespace Settings {
class SettingsModel;
}
} // namespace Utils

// The one application object of the process. It owns every long-lived
// object of the client and carries the virtual operations in which the
// run-mode variants differ; the start-up, the logging, the translators, the
// prompts, the updates, the session's set-up, the emergency address, the
// settings pages and the launch links are collaborators it hands out to.
class Application : public QtSingleApplication
{
    Q_OBJECT

public:
    Application(int &argc, char **argv, bool forceLogging);
    ~Application() override;

    static Application *instance();

    virtual bool initialize();
    virtual bool isWindowAlwaysOnTop() const;
    virtual QString getLanguage() const;
    virtual Kelvo::Utils::ConferenceRoomHelper *createConferenceRoomHelper();
    virtual Kelvo::Services::ShortcutDialController *createShortcutDialController();
    virtual Utils::Settings::SettingsModel *createSettingsModel();
    virtual bool createInitialWindow() = 0;
    virtual void applicationActivated() = 0;
    virtual void showMainOrLoginWindow() = 0;
    virtual void setupWindowIcon();
    virtual Utils::CommunicationsWindowManager *createCommunicationsWindowManager();
    virtual bool initializeCommunicationsWindowManager();
    virtual void setupCallHelper();
    virtual void setupDefaultCallAction(Kelvo::Sessions::SessionManagerBase &session);
    virtual void showMainWindow();
    virtual void handleProxyInitializerFinished() = 0;
    virtual void registerProductUriHandler(bool enable);
    virtual void registerCustomUriHandler();
    // Meeting links open only in the live-meeting variant; here they are refused.
    virtual void handleVxmeetUrl(const QUrl &url);
    // Writes (enable) or removes the current user's entries of one URL scheme.
    static void registerHandler(bool enable, const QString &name, const QString &scheme);

    Kelvo::Configuration::Config *getConfig() const;
    Providers::MenuActionProvider *getMenuActionProvider() const { return m_MenuActionProvider; }
    Utils::WindowManager *getWindowManager() { return &m_WindowManager; }
    // What the objects below the application are handed.
    Utils::ClientServices *getServices() const { return m_Services; }
    Kelvo::Sessions::SessionManagerBase *getSessionManager() const { return m_CurrentSession; }
    Kelvo::Utils::NativeEventObserver *getNativeEventObserver() const;
    Kelvo::Client *getClient() const { return m_Client; }
    QML::MainWindow *getMainWindow() const;
    Providers::Factory *getProvidersFactory() const;
    Providers::DefaultCallActionProvider *getDefaultCallProvider() const;

    // Installs or reloads the translator of one kind (0 program, 1 Qt,
    // 2 branding catalogue, 3 the core library's branding texts) from
    // folder/name.qm; whether the catalogue loaded.
    bool setTranslator(int kind, const QString &name, const QString &folder);

    // A window that cannot render: the user signs out or the program ends.
    void handleSceneGraphError();
    bool isApiServerMissing() const;
    // Whether a new communication opens in a window of its own: configuration
    // item 5 "always", or "api" when the local API started it.
    bool isBringToFrontAllowed(const QString &policy) const;
    // Logs that an argument of this start (index 0 is the program) is no
    // launch link and is ignored, by its scheme and length only.
    static void logIgnoredArgument(int index, const QString &argument);

signals:
    void basicLoggingEnabled(bool enable);
    void advancedLoggingEnabled(bool enable);
    void clearLogs();
    void customPlexaUrlClicked(QString url);
    void raiseDialogs();
    void aboutToShutdown();
    void updateTriggered();
    void loggingOut();
    void quitting();
    void updateRejected();
    void updateVersionSkipped();
    void versionUpdateDialogClosed();

public slots:
    void enableBasicLogging(bool enable);
    void enableAdvancedLogging(bool enable);
    // Log maintenance for the settings pages.
    void deleteLogFiles();
    void openLogFolder();
    void onMessageReceived(const QString &message);
    virtual void cbSessionOpened(Kelvo::Sessions::SessionManagerBase &session);
    virtual void cbSessionClosed(Kelvo::Sessions::SessionManagerBase &session);
    void cbSessionError(Kelvo::Sessions::SessionManagerBase *session,
                        Kelvo::Sessions::SessionManagerBase::State state,
                        Kelvo::Sessions::SessionManagerBase::Error error);
    void cbQuit();
    void cbActionAbout();
    void cbActionPreferences();
    void cbActionHelp();
    void cbActionUpdateEmergencyAddress();
    void cbAlwaysOnTop();
    // Shows the settings page in the window of the variant.
    virtual void showSettingsWindow();
    virtual void newVersionFound(bool isAlreadyDownloaded, bool mandatory, bool isAutomaticUpdate,
                                 bool triggeredByMenu, QUrl url);
    void onAutomaticUpdateAccepted();
    void onCloseApplication();
    // Prepares the updater hand-over: the updater argument file.
    void formatArgumentsForUpdater();
    // Offers again an update that the session already knows; false when there is none.
    bool triggerAvailableUpdate();
    virtual void startingLogout();
    void onShortcutCallTriggered(QString address, bool &accepted, bool confirmationRequired);
    void handleCommitData(QSessionManager &sessionManager);
    virtual void forceQuit();
    void onProxyInitializerFinished();
    void showSessionDebugWindow();
    // Window and session services for the windows and the session callbacks.
    void showAndActivateWindow();
    void ensureCommunicationControlsAreVisible(int callId);
    void ensureCommunicationControlsAreVisible(int callId, bool accepted);
    void openPreferences(int page, int section = -1, int item = -1);
    void showForcedLogoutDialog(bool isFromQuillon);
    // Launch links.
    void setVxmeetUrl(QUrl url);
    void handleProtocolUrl();
    void showProtocolUriError();
    void cbNimbraLinkClicked(QString link);
    void startDrag(QString mimeType, QByteArray data, QPixmap pixmap);
    void onKeyGenerationError(Kelvo::Utils::KeyStorage::KeyType keyType);
    void cbUpdateEmergencyAddressFailed();

protected:
    static bool isConfigOn(const Kelvo::Sessions::SessionManagerBase &session, int item);
    // Spreads a language change to what does not follow it by itself.
    bool event(QEvent *event) override;

    // The standard sign-in error message of a configuration that cannot be read.
    Dialogs::MessageWindow *showConfigurationError();
    // Creates the session's emergency-address verification when its
    // configuration asks for it.
    void initExternalServiceVerification();
    // The add-in window over the API provider's list of new add-ins, made once
    // the list first has rows.
    void createConnectorNotification();

    // The first window of a variant that has none of its own yet.
    QWindow *createPlainWindow();
    bool isApiInitiatingCommunication() const;
    // Launch links from the arguments and from later-started instances.
    void handleArguments();
    void handleNimbraUrl(const QString &payload);

    Kelvo::Client *m_Client = nullptr;
    QPointer<Kelvo::Sessions::SessionManagerBase> m_CurrentSession;
    // The first window of the conference-room and live-meeting variants.
    QPointer<QWindow> m_InitialWindow;
    QPointer<QML::LoginWindow> m_LoginWindow;
    QPointer<QML::MainWindow> m_MainWindow;
    Providers::MenuActionProvider *m_MenuActionProvider = nullptr;
    Utils::LoginUiHelper *m_LoginUiHelper = nullptr;
    Utils::WindowManager m_WindowManager;
    Dialogs::MessageWindowPrompts m_Prompts;
    Utils::ClientServices *m_Services = nullptr;
    Tray *m_Tray = nullptr;
    Preferences::Watcher *m_PreferencesWatcher = nullptr;
    Kelvo::ApiProvider::Controller *m_ApiProviderController = nullptr;
    Utils::Settings::SettingsModel *m_SettingsModel = nullptr;
    Kelvo::Services::ShortcutDialController *m_ShortcutDialController = nullptr;
    // The update windows; made by initialize.
    ApplicationUpdates *m_Updates = nullptr;
    // The objects of the open session, from its opening to its closing.
    ApplicationSession *m_Session = nullptr;

private:
    bool createClient();
    void connectClientSignals();
    void connectUpdates();
    void openCommunicationsWindowManager(Kelvo::Sessions::SessionManagerBase &session);
    // Calls of a closed session bring nothing up.
    void disconnectCallStarting(Kelvo::Sessions::SessionManagerBase &session);
    // Starts the quit flow as the menu's quit does.
    void triggerQuitAction();
    void createMenuProviderAndActions();
    void createSessionCollaborators();
    // Makes the services record and answers its queries and requests.
    void createServices();
    void createLaunchLinks();
    void finishStartAfterFirstFrame();
    void finishStartBehindFirstWindow();

    ApplicationStartup *m_Startup = nullptr;
    ApplicationLogging *m_Logging = nullptr;
    ApplicationTranslators *m_Translators = nullptr;
    ApplicationPrompts *m_ApplicationPrompts = nullptr;
    ApplicationSessionSetup *m_SessionSetup = nullptr;
    ApplicationEmergencyAddress *m_EmergencyAddress = nullptr;
    ApplicationPreferences *m_Preferences = nullptr;
    ApplicationWindows *m_Windows = nullptr;
    ApplicationLaunchLinks *m_LaunchLinks = nullptr;
    Utils::ImageProviderHelper *m_ImageProviderHelper = nullptr;
    Kelvo::Utils::ConferenceRoomHelper *m_ConferenceRoomHelper = nullptr;
    QPointer<Utils::ShortcutHandler> m_ShortcutHandler;
    bool m_OutlookDefaultImAppMode = false;
    Utils::StringHelper *m_StringHelper = nullptr;
};
