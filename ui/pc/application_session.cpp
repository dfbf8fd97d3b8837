/*
 * Builds, connects and takes down the objects that live as long as a signed-in session. The
 * opening runs in steps: setCommWindowManager comes before createProviders, because the factory
 * receives the manager in its constructor, and createProviders comes before addSessionServices,
 * finishOpening and showFirstRunDialogs, which use the factory without checking it. Menus,
 * settings pages and the add-in window are left to ApplicationSessionSetup, and message boxes to
 * ApplicationPrompts. close deletes the session's objects but leaves the default call action,
 * which closeDefaultCallAction removes afterwards.
 */
#include "application_session.h"

#include "Dialogs/message_window.h"
#include "Providers/default_call_action_provider.h"
#include "Providers/factory.h"
#include "Utils/Communications/session_error_text.h"
#include "Utils/ContactNotification/contact_online_player.h"
#include "Utils/Core/checked_connect.h"
#include "Utils/Presence/presence_helper.h"
#include "Utils/Services/client_services.h"
#include "Utils/Windows/communications_window_manager.h"
#include "Utils/Windows/image_provider_helper.h"
#include "Utils/Windows/shortcut_handler.h"
#include "application_prompts.h"
#include "application_session_setup.h"
#include "libqml/components/presence_request_dialog.h"
#include "preferences_watcher.h"

#include <kelvo/client.h>
#include <kelvo/login_handler.h>
#include <kelvo/sessions/session_manager_base.h>
#include <kelvo/setting/settings.h>
#include <quor/apache_logger.h>

ApplicationSession::ApplicationSession(Utils::ClientServices *services,
                                       ApplicationSessionSetup &setup,
                                       Utils::ImageProviderHelper &images,
                                       const ApplicationPrompts &prompts, QObject *parent)
    : QObject(parent)
    , m_Services(services)
    , m_Setup(setup)
    , m_Images(images)
    , m_Prompts(prompts)
{ }

void ApplicationSession::setPresenceRequestDialog(QML::PresenceRequestDialog *dialog)
{
    m_PresenceRequestDialog = dialog;
}

void ApplicationSession::setCommWindowManager(Utils::CommunicationsWindowManager *manager)
{
    m_CommWindowManager = manager;
}

void ApplicationSession::createProviders(Kelvo::Sessions::SessionManagerBase &session, Tray *tray,
                                         Utils::Settings::SettingsModel *settings,
                                         const Kelvo::LoginHandler *loginHandler)
{
    // For another kind of session no player is made, the pointer stays null and the delete in
    // close does nothing. The player is given no parent, so close has to delete it.
    if (session.getSessionKind() == 1)
        m_ContactOnlinePlayer
            = new Utils::ContactNotification::ContactOnlinePlayer(&session, nullptr);
    // The factory is stored before the menus open, because openMenus takes it by reference and
    // gets the presence helper from it.
    m_ProvidersFactory = new Providers::Factory(&session, session.contactsManager(),
                                                m_CommWindowManager, m_Services);
    m_Setup.openMenus(session, *m_ProvidersFactory, tray);
    ApplicationSessionSetup::configureSettings(session, settings, loginHandler);
}

void ApplicationSession::addSessionServices(Kelvo::Sessions::SessionManagerBase &session,
                                            Utils::ShortcutHandler *shortcuts)
{
    // These providers are handed the factory, so close removes them before it deletes the factory.
    m_Images.addSessionImageProviders(m_ProvidersFactory);
    if (shortcuts)
        shortcuts->enableSessionShortcuts(session.getConfig());
    // close leaves this object alive, so one from the previous session may still be here when the
    // next session opens. On the first opening the pointer is null and the delete does nothing.
    delete m_DefaultCallProvider;
    m_DefaultCallProvider = new Providers::DefaultCallActionProvider(parent());
    m_Services->setDefaultCallProvider(m_DefaultCallProvider);
    m_DefaultCallProvider->initialize(m_ProvidersFactory);
}

void ApplicationSession::finishOpening(Kelvo::Sessions::SessionManagerBase &session,
                                       Preferences::Watcher *preferences)
{
    // Qt drops this connection when either object is destroyed, so close has nothing to
    // disconnect.
    CONNECT(preferences, &Preferences::Watcher::preferencesChanged, &session,
            &Kelvo::Sessions::SessionManagerBase::preferencesChanged);
    m_Setup.aggregateCallSettings(*m_ProvidersFactory);
    m_Setup.createConnectorNotification();
}

void ApplicationSession::showFirstRunDialogs(Kelvo::Sessions::SessionManagerBase &session)
{
    m_ProvidersFactory->showOutlookFirstRunDialog();
    if (session.getRegisterCallProtocolHelper())
        m_ProvidersFactory->showCallProtocolFirstRunDialog();
}

void ApplicationSession::reportError(Kelvo::Sessions::SessionManagerBase *session,
                                     Kelvo::Sessions::SessionManagerBase::State state,
                                     Kelvo::Sessions::SessionManagerBase::Error error)
{
    using Kelvo::Sessions::SessionManagerBase;
    // With no current session the report comes from a sign-in that failed, and it is handled
    // whatever session it names. With a current session A, a report about session B ends here, so
    // a leftover session cannot raise a message over the one in use.
    const SessionManagerBase *current = m_Services->sessionManager();
    if (current && session != current)
        return;
    // Leaving here, before the log entry, means that a conference room neither logs nor shows the
    // error, and its stored sign-in settings stay as they are.
    if (Kelvo::Setting::Settings::isConferenceRoomVariant())
        return;
    LOG_ERROR << "state: " << SessionManagerBase::enumToString(state)
              << " error: " << SessionManagerBase::enumToString(error);
    Kelvo::Client *client = m_Services->client();
    Kelvo::LoginHandler *loginHandler = client->getLoginHandler();
    const bool pivLogin = loginHandler && loginHandler->isPivLogin();
    const Utils::SessionErrorText message = Utils::sessionErrorText(error, pivLogin);
    if (message.authenticationFailure) {
        // The password held in memory is cleared together with the two stored flags. Leaving one
        // of them would keep part of a sign-in that was just refused.
        if (loginHandler)
            loginHandler->setPassword(QString());
        Kelvo::Setting::Settings settings(Kelvo::Setting::SettingKey::ApplicationType);
        settings.setValue(Kelvo::Setting::SettingKey::SignInAutomatically, false);
        settings.setValue(Kelvo::Setting::SettingKey::RememberPassword, false);
    }
    Dialogs::MessageWindow *window = m_Prompts.showSessionError(message);
    // The window is the receiver, so if the user closes and destroys it first, the connection goes
    // with it.
    CONNECT(client, &Kelvo::Client::sessionStateChange, window, &QWidget::close);
}

// Both targets are optional: the dialog may not be set, and there is no factory before
// createProviders or after close. This class does not keep the value, so a dialog or factory that
// arrives later has to be told again.
void ApplicationSession::setAlwaysOnTop(bool onTop)
{
    if (m_PresenceRequestDialog)
        m_PresenceRequestDialog->setAlwaysOnTop(onTop);
    if (Utils::PresenceHelper *presence
        = m_ProvidersFactory ? m_ProvidersFactory->getPresenceHelper() : nullptr)
        presence->setAlwaysOnTop(onTop);
}

void ApplicationSession::retranslate()
{
    if (m_DefaultCallProvider)
        m_DefaultCallProvider->retranslate();
}

void ApplicationSession::close(Utils::ShortcutHandler *shortcuts)
{
    if (shortcuts)
        shortcuts->disableSessionShortcuts();
    // Image providers go while the factory they were given still exists.
    m_Images.removeSessionImageProviders();
    delete m_CommWindowManager;
    m_CommWindowManager = nullptr;
    delete m_ProvidersFactory;
    m_ProvidersFactory = nullptr;
    delete m_ContactOnlinePlayer;
    m_ContactOnlinePlayer = nullptr;
    // The services keep the session until the factory and the player, which were both built on it,
    // are gone. After this line reportError has no current session to compare with and treats a
    // report as a failed sign-in.
    m_Services->setSessionManager(nullptr);
    // A guarded pointer clears itself, so it needs no reset here, and if the dialog was already
    // destroyed the delete does nothing.
    delete m_PresenceRequestDialog;
    m_Setup.dropConnectorNotification();
}

void ApplicationSession::closeDefaultCallAction()
{
    // Unregistering comes first, so the services do not point to a deleted provider.
    m_Services->setDefaultCallProvider(nullptr);
    delete m_DefaultCallProvider;
    m_DefaultCallProvider = nullptr;
}
