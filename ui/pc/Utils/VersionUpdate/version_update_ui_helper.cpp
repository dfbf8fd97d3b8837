/*
 * Shows the windows of a version update and turns the user's choices into signals; it downloads
 * and installs nothing itself. initialize() stores the kind of update, then shows the automatic
 * request dialog or the manual helper, whose signals end in slots or signals of this class. Later
 * download events move the dialog's progress bar or replace the request window with a message. The
 * guarded window pointers are the shared state: code that would create a window first looks at its
 * pointer and raises a window that is already there.
 */
#include "version_update_ui_helper.h"

#include "Dialogs/message_window.h"
#include "Utils/Core/checked_connect.h"
#include "Utils/VersionUpdate/manual_update_request_dialog_helper.h"
#include "Utils/VersionUpdate/update_window_closer.h"
#include "libqml/components/auto_update_request_dialog.h"

#include <kelvo/setting/settings.h>
#include <kelvo/utils/system_info.h>
#include <quor/apache_logger.h>

#include <QtCore/QCoreApplication>

namespace Utils {

namespace {

using Kelvo::Setting::SettingKey;
using Kelvo::Utils::SystemInfo;
using KelvoSettings = Kelvo::Setting::Settings;

bool isMeetOrConferenceRoom()
{
    return KelvoSettings::isLiveMeetingVariant() || KelvoSettings::isConferenceRoomVariant();
}

} // namespace

VersionUpdateUIHelper::VersionUpdateUIHelper(QObject *parent)
    : QObject(parent)
{ }

VersionUpdateUIHelper::~VersionUpdateUIHelper()
{
    // The request dialogs are created without this object as parent, so Qt's child cleanup does
    // not reach them.
    uninitialize();
}

bool VersionUpdateUIHelper::canInstallUpdate(bool allowWithoutAdminRights)
{
    const bool admin = SystemInfo::isUserAdmin();
    const KelvoSettings install(SettingKey::InstallType);
    // Either of these install settings makes administrator rights mandatory, and
    // allowWithoutAdminRights is then ignored. An unset value reads as false.
    if (install.value(SettingKey(SettingKey::InstallKey(0)), false).toBool()
        || install.value(SettingKey(SettingKey::InstallKey(1)), false).toBool())
        return admin;
    // An administrator passes at once; for anyone else both the caller and the system must agree.
    return admin || (allowWithoutAdminRights && SystemInfo::canInstallationBeTriggered());
}

void VersionUpdateUIHelper::initialize(bool isAlreadyDownloaded, bool mandatory,
                                       bool isAutomaticUpdate, bool triggeredByMenu,
                                       const QUrl &url)
{
    LOG_INFO << "initializing the version update ui helper";
    // Both flags are stored before a window is made: the request windows are built from
    // m_Mandatory, raiseUpdateRequestDialog() picks its window by m_IsAutomaticUpdate, and the
    // next reinitializeUpdateDialog() compares with both.
    m_Mandatory = mandatory;
    m_IsAutomaticUpdate = isAutomaticUpdate;
    if (isAutomaticUpdate)
        initializeForAutomaticUpdate(isAlreadyDownloaded, triggeredByMenu);
    else
        initializeForManualUpdate(url);
}

// A changed mandatory flag, or a change between a manual and an automatic
// update, replaces the open windows; otherwise the open window is raised.
void VersionUpdateUIHelper::reinitializeUpdateDialog(bool isAlreadyDownloaded, bool mandatory,
                                                     bool isAutomaticUpdate, bool triggeredByMenu,
                                                     const QUrl &url)
{
    LOG_INFO << "re-initializing the version update ui helper";
    // The comparison needs the old flags, so it comes before initialize() overwrites them. If an
    // optional automatic dialog is open and mandatory is now true, the dialog is dropped and
    // initialize() builds a new one; with equal flags initialize() finds the pointer set and only
    // raises the window.
    if (m_Mandatory != mandatory || m_IsAutomaticUpdate != isAutomaticUpdate)
        uninitialize();
    initialize(isAlreadyDownloaded, mandatory, isAutomaticUpdate, triggeredByMenu, url);
}

bool VersionUpdateUIHelper::isAnyUpdateDialogPresent() const
{
    // The manual pointer holds a helper and not a window, so the helper is also asked whether it
    // shows anything.
    return m_AutoUpdateRequestDialog || m_UpdateStatusDialog || m_UpdateFailedDialog
        || m_DownloadInProgressDialog
        || (m_ManualUpdateRequestDialog && m_ManualUpdateRequestDialog->isAnyDialogPresent());
}

void VersionUpdateUIHelper::raiseUpdateRequestDialog()
{
    if (m_IsAutomaticUpdate) {
        if (m_AutoUpdateRequestDialog) {
            LOG_INFO << "Raising already present automatic update dialog";
            m_AutoUpdateRequestDialog->showAndActivate();
        }
    } else if (m_ManualUpdateRequestDialog) {
        LOG_INFO << "Raising already present manual update dialog";
        m_ManualUpdateRequestDialog->raiseDialog();
    }
}

void VersionUpdateUIHelper::initializeForAutomaticUpdate(bool isAlreadyDownloaded,
                                                         bool triggeredByMenu)
{
    // An open dialog keeps the values it was built with; the arguments of this call are not
    // applied to it.
    if (m_AutoUpdateRequestDialog) {
        raiseUpdateRequestDialog();
        return;
    }
    LOG_INFO << "Initializing the automatic update dialog";
    auto *dialog
        = new QML::AutoUpdateRequestDialog(m_Mandatory, isAlreadyDownloaded, triggeredByMenu, true);
    m_AutoUpdateRequestDialog = dialog;
    CONNECT(dialog, &QML::AutoUpdateRequestDialog::accepted, this,
            &VersionUpdateUIHelper::onVersionUpdateAccepted);
    CONNECT(dialog, &QML::AutoUpdateRequestDialog::mandatoryUpdateAccepted, this,
            &VersionUpdateUIHelper::onMandatoryUpdateAccepted);
    CONNECT(dialog, &QML::AutoUpdateRequestDialog::skipThisVersionUpdate, this,
            &VersionUpdateUIHelper::versionUpdateSkipped);
    // The rejection is forwarded without a slot, so it reaches listeners until the connection is
    // cut, as onVersionUpdateAccepted() and dropRequestDialog() do.
    CONNECT(dialog, &QML::AutoUpdateRequestDialog::rejected, this,
            &VersionUpdateUIHelper::updateRejected);
    dialog->showAndActivate();
}

void VersionUpdateUIHelper::initializeForManualUpdate(const QUrl &url)
{
    if (m_ManualUpdateRequestDialog) {
        raiseUpdateRequestDialog();
        return;
    }
    LOG_INFO << "Initializing the manual update dialog helper";
    auto *manual = new ManualUpdateRequestDialogHelper(m_Mandatory, url);
    m_ManualUpdateRequestDialog = manual;
    CONNECT(manual, &ManualUpdateRequestDialogHelper::closeApplication, this,
            &VersionUpdateUIHelper::closeApplication);
    CONNECT(manual, &ManualUpdateRequestDialogHelper::mandatoryVersionUpdateRejected, this,
            &VersionUpdateUIHelper::onMandatoryUpdateRejected);
    CONNECT(manual, &ManualUpdateRequestDialogHelper::updateDialogClosed, this,
            &VersionUpdateUIHelper::versionUpdateDialogClosed);
    manual->showDialog();
}

void VersionUpdateUIHelper::onVersionUpdateAccepted()
{
    LOG_INFO << "Version Recommended update was accepted";
    // With the connections cut first, a dialog that closes after the acceptance cannot also report
    // updateRejected(). The pointer stays set, so download progress still reaches the dialog while
    // it lives.
    if (m_AutoUpdateRequestDialog)
        m_AutoUpdateRequestDialog->disconnect(this);
    emit automaticUpdateAccepted();
}

// The window stays and shows the download; a later close still reports the rejection.
void VersionUpdateUIHelper::onMandatoryUpdateAccepted()
{
    QML::AutoUpdateRequestDialog *dialog = m_AutoUpdateRequestDialog;
    if (!m_IsAutomaticUpdate || !dialog)
        return;
    // Cutting these three keeps a second click from emitting automaticUpdateAccepted() again;
    // rejected stays connected.
    disconnect(dialog, &QML::AutoUpdateRequestDialog::accepted, this, nullptr);
    disconnect(dialog, &QML::AutoUpdateRequestDialog::mandatoryUpdateAccepted, this, nullptr);
    disconnect(dialog, &QML::AutoUpdateRequestDialog::skipThisVersionUpdate, this, nullptr);
    LOG_INFO << "Mandatory update was accepted";
    dialog->showDownloadProgressBar(true);
    emit automaticUpdateAccepted();
}

void VersionUpdateUIHelper::onMandatoryUpdateRejected()
{
    LOG_INFO << "Mandatory update rejected";
    emit closeApplication();
}

void VersionUpdateUIHelper::onNoNewUpdate()
{
    if (m_UpdateStatusDialog) {
        m_UpdateStatusDialog->showAndActivate();
        return;
    }
    dropRequestDialog();
    // The status window uses the same dialog class as the request, but none of its signals are
    // connected, so closing it reports nothing.
    m_UpdateStatusDialog = new QML::AutoUpdateRequestDialog(false, false, false, false);
    m_UpdateStatusDialog->showAndActivate();
}

void VersionUpdateUIHelper::onDownloadInProgress(qint64 received, qint64 total)
{
    if (!m_IsAutomaticUpdate || !m_AutoUpdateRequestDialog)
        return;
    // Whole percent, rounded down: 50 of 200 bytes gives 25. Without a positive total nothing is
    // divided and the total itself is passed on, so 0 stays 0 and Qt's -1 for an unknown size
    // stays -1.
    const qint64 percentage = total > 0 ? received * 100 / total : total;
    m_AutoUpdateRequestDialog->setDownloadProgress(int(percentage));
}

void VersionUpdateUIHelper::onUpdateDownloadError(bool mandatory)
{
    const bool meet = isMeetOrConferenceRoom();
    if (!meet && !mandatory)
        return;
    const char *which = meet ? " update download failed dialog for Meet/conference room"
                             : " update download failed dialog for mandatory update for app "
                               "other than meet/conference room";
    // Tested before showMessage(), which would close this window only to build it again.
    if (m_UpdateFailedDialog) {
        LOG_INFO << "Raising" << which;
        m_UpdateFailedDialog->showAndActivate();
        return;
    }
    LOG_INFO << "Creating" << which;
    const QString name = QCoreApplication::applicationName();
    // The optional text names the menu to open: the application's own on macOS, elsewhere Help, as
    // in "Help > Check for Updates...".
    const QString text = mandatory
        ? tr("Downloading of the update failed. Please restart %1 to try again.").arg(name)
        : tr("There was an issue downloading the update.\nPlease try again at another time by "
             "going to %1 > Check for Updates...")
              .arg(SystemInfo::isMacOs() ? name : tr("Help"));
    m_UpdateFailedDialog = showMessage(tr("Update download Failed"), text);
    if (mandatory)
        CONNECT(m_UpdateFailedDialog.data(), &Dialogs::MessageWindow::accepted, this,
                &VersionUpdateUIHelper::closeApplication);
}

void VersionUpdateUIHelper::onUpdateDownloadStarted()
{
    if (!isMeetOrConferenceRoom())
        return;
    if (m_DownloadInProgressDialog) {
        LOG_INFO << "Raising update in progress dialog";
        m_DownloadInProgressDialog->showAndActivate();
        return;
    }
    LOG_INFO << "Creating update in progress dialog";
    // showMessage() also drops the request dialog, so onDownloadInProgress() has nothing to update
    // until a new one is made.
    m_DownloadInProgressDialog
        = showMessage(tr("Update download in progress..."),
                      tr("Newer version download is in progress. You will be notified once the "
                         "download is complete"));
}

void VersionUpdateUIHelper::onErrorInStartingUpdater()
{
    if (m_UpdaterErrorDialog) {
        LOG_INFO << "Raising Error in starting the updater dialog";
        m_UpdaterErrorDialog->showAndActivate();
        return;
    }
    LOG_INFO << "Creating Error in starting the updater dialog";
    m_UpdaterErrorDialog = showMessage(tr("Error in Updater"), tr("Error in starting the updater"));
}

Dialogs::MessageWindow *VersionUpdateUIHelper::showMessage(const QString &title,
                                                           const QString &text)
{
    // The old windows are closed before the new one exists, and the caller stores the result
    // afterwards; otherwise uninitialize() would close the new message too.
    uninitialize();
    return Dialogs::MessageWindow::asynch_information(title, text, false, 0);
}

void VersionUpdateUIHelper::dropRequestDialog()
{
    if (QML::AutoUpdateRequestDialog *dialog = m_AutoUpdateRequestDialog) {
        // Disconnected first, so that nothing downloadFailed() emits arrives here as a choice of
        // the user.
        dialog->disconnect(this);
        dialog->downloadFailed();
        dialog->deleteLater();
    }
    // deleteLater() leaves the dialog alive until the event loop runs, so the pointer is emptied
    // by hand; otherwise initializeForAutomaticUpdate() could raise a dying window instead of
    // making a new one.
    m_AutoUpdateRequestDialog.clear();
}

void VersionUpdateUIHelper::uninitialize()
{
    LOG_INFO << "Closing all version update dialogs";
    dropRequestDialog();
    if (ManualUpdateRequestDialogHelper *manual = m_ManualUpdateRequestDialog) {
        manual->uninitialize();
        // Deleted at once, so the QPointer empties itself and needs no clear().
        delete manual;
    }
    closeUpdateWindow(m_UpdateStatusDialog, this);
    closeUpdateWindow(m_UpdateFailedDialog, this);
    closeUpdateWindow(m_DownloadInProgressDialog, this);
    closeUpdateWindow(m_UpdaterErrorDialog, this);
}

} // namespace Utils
