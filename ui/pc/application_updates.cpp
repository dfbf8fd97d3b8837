/*
 * Carries update events between the client, the update windows and the updater. The client's
 * reports go straight to the dialog helper, newVersionFound decides whether the windows open at
 * all, and the user's choices come back as signals, passed on unchanged except for an accepted
 * automatic update, which first prepares the updater's arguments. The update handler is looked up
 * for each use through the current session, so no pointer to it is kept. The helper sits behind a
 * guarded pointer that is tested before the client or a caller reaches it.
 */
#include "application_updates.h"

#include "Utils/Core/checked_connect.h"
#include "Utils/Services/client_services.h"
#include "Utils/VersionUpdate/updater_arguments_file.h"
#include "Utils/VersionUpdate/version_update_ui_helper.h"
#include "application_prompts.h"

#include <kelvo/client.h>
#include <kelvo/configuration/config.h>
#include <kelvo/sessions/session_manager_base.h>
#include <kelvo/utils/path.h>
#include <kelvo/version_update_control/version_update_handler.h>
#include <quor/apache_logger.h>

using Kelvo::Configuration::ConfigItem;

// The prompts are held by reference and must outlive this object. The meeting link is held as a
// function and asked for only when the argument file is written, so the file gets the link of that
// moment.
ApplicationUpdates::ApplicationUpdates(const Utils::ClientServices *services,
                                       const ApplicationPrompts &prompts,
                                       std::function<QUrl()> meetingUrl, QObject *parent)
    : QObject(parent)
    , m_Services(services)
    , m_Prompts(prompts)
    , m_MeetingUrl(std::move(meetingUrl))
    , m_Dialogs(new Utils::VersionUpdateUIHelper)
{
    using Helper = Utils::VersionUpdateUIHelper;
    CONNECT(m_Dialogs.data(), &Helper::automaticUpdateAccepted, this,
            &ApplicationUpdates::onAutomaticUpdateAccepted);
    CONNECT(m_Dialogs.data(), &Helper::closeApplication, this,
            &ApplicationUpdates::closeApplication);
    CONNECT(m_Dialogs.data(), &Helper::updateRejected, this, &ApplicationUpdates::updateRejected);
    CONNECT(m_Dialogs.data(), &Helper::versionUpdateSkipped, this,
            &ApplicationUpdates::updateVersionSkipped);
    CONNECT(m_Dialogs.data(), &Helper::versionUpdateDialogClosed, this,
            &ApplicationUpdates::versionUpdateDialogClosed);
}

ApplicationUpdates::~ApplicationUpdates()
{
    // The helper has no parent, so it is deleted here; if it is already gone, the guarded pointer
    // is null and nothing happens.
    delete m_Dialogs;
}

void ApplicationUpdates::connectClient(Kelvo::Client *client)
{
    using Helper = Utils::VersionUpdateUIHelper;
    if (!m_Dialogs)
        return;
    CONNECT(client, &Kelvo::Client::noNewUpdate, m_Dialogs.data(), &Helper::onNoNewUpdate);
    CONNECT(client, &Kelvo::Client::downloadInProgress, m_Dialogs.data(),
            &Helper::onDownloadInProgress);
    CONNECT(client, &Kelvo::Client::updateDownloadError, m_Dialogs.data(),
            &Helper::onUpdateDownloadError);
    CONNECT(client, &Kelvo::Client::updateDownloadStarted, m_Dialogs.data(),
            &Helper::onUpdateDownloadStarted);
    CONNECT(client, &Kelvo::Client::errorInStartingUpdater, m_Dialogs.data(),
            &Helper::onErrorInStartingUpdater);
}

void ApplicationUpdates::newVersionFound(bool isAlreadyDownloaded, bool mandatory,
                                         bool isAutomaticUpdate, bool triggeredByMenu,
                                         const QUrl &url)
{
    const Kelvo::Configuration::Config *config = m_Services->config();
    // Without a configuration the user counts as not allowed to install, the same as when
    // InstallNeedsAdmin is true.
    const bool allowUserInstall = config && !config->value(ConfigItem::InstallNeedsAdmin).toBool();
    if (m_Dialogs && Utils::VersionUpdateUIHelper::canInstallUpdate(allowUserInstall)) {
        // A dialog that is already open takes over the new details, so a second report does not
        // open a second window.
        if (m_Dialogs->isAnyUpdateDialogPresent())
            m_Dialogs->reinitializeUpdateDialog(isAlreadyDownloaded, mandatory, isAutomaticUpdate,
                                                triggeredByMenu, url);
        else
            m_Dialogs->initialize(isAlreadyDownloaded, mandatory, isAutomaticUpdate,
                                  triggeredByMenu, url);
        return;
    }
    if (!mandatory)
        return;
    LOG_INFO << "The user cannot install the application because user doesn't have write "
                "permission to install directory";
    m_Prompts.showMandatoryUpdateRefused();
    emit quitRequested();
}

void ApplicationUpdates::onAutomaticUpdateAccepted()
{
    // The arguments are prepared before the signal, so whoever starts the updater on
    // updateTriggered finds them in place.
    formatArgumentsForUpdater();
    emit updateTriggered();
}

// Everything the updater needs travels in the argument file: the argument text is empty.
void ApplicationUpdates::formatArgumentsForUpdater()
{
    LOG_INFO << "Formating arguments for updater process";
    writeUpdaterArgumentsFile();
    const QString arguments;
    LOG_INFO << arguments;
    // Without a handler the file is still written, but no argument text is passed on.
    if (Kelvo::VersionUpdateControl::VersionUpdateHandler *handler = versionUpdateHandler())
        handler->setArgumentsForUpdater(arguments);
}

// Application state 0: the updater starts the program again after the install.
void ApplicationUpdates::writeUpdaterArgumentsFile()
{
    const QString folder = Kelvo::Utils::Path::tempPath();
    // An empty folder would turn the path below into a file in the root directory.
    if (folder.isEmpty())
        return;
    const Kelvo::VersionUpdateControl::VersionUpdateHandler *handler = versionUpdateHandler();
    // The last argument is true for state 0 and also when there is no handler to ask; another
    // state gives false.
    Utils::UpdaterArgumentsFile::write(
        folder + QLatin1Char('/') + Utils::UpdaterArgumentsFile::fileName(), m_MeetingUrl(),
        !handler || handler->getApplicationState() == 0);
}

Kelvo::VersionUpdateControl::VersionUpdateHandler *ApplicationUpdates::versionUpdateHandler() const
{
    // Each step of the lookup copes with a null client or session, so callers need to test only
    // the result.
    Kelvo::Client *client = m_Services->client();
    Kelvo::Sessions::SessionManagerBase *session = m_Services->sessionManager()
        ? m_Services->sessionManager()
        : (client ? client->currentSession() : nullptr);
    return session ? session->getVersionUpdateHandler() : nullptr;
}

// The platform's handler has no XML form of an update: every variant checks again.
bool ApplicationUpdates::triggerAvailableUpdate()
{
    Kelvo::VersionUpdateControl::VersionUpdateHandler *handler = versionUpdateHandler();
    // False stands for two cases, no handler and no known update. True says only that a new check
    // was started, not that a window is open.
    if (!handler || !handler->getUpdateAvailable())
        return false;
    handler->checkForUpdate(false, false, 1);
    return true;
}

void ApplicationUpdates::raiseRequestDialog()
{
    if (m_Dialogs)
        m_Dialogs->raiseUpdateRequestDialog();
}

void ApplicationUpdates::sessionClosed()
{
    // The helper itself stays alive with the connections made in the constructor, ready for the
    // next session's updates.
    if (m_Dialogs)
        m_Dialogs->uninitialize();
}
