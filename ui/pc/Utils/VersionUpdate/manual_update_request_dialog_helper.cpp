/*
 * Leads the user through an update that is downloaded in the web browser. showDialog asks the
 * question; acceptance leads to the instructions window, and accepting that opens the address and
 * emits closeApplication. Refusing the question ends in one of two signals, depending on whether
 * the update is mandatory. The windows work asynchronously, so the steps are linked by signals,
 * and the guarded pointers tell which windows still exist.
 */
#include "manual_update_request_dialog_helper.h"

#include "Dialogs/message_window.h"
#include "Utils/Core/checked_connect.h"
#include "Utils/VersionUpdate/update_window_closer.h"

#include <quor/apache_logger.h>

#include <QtCore/QCoreApplication>
#include <QtGui/QDesktopServices>

namespace Utils {

using Dialogs::MessageWindow;

ManualUpdateRequestDialogHelper::ManualUpdateRequestDialogHelper(bool mandatory, const QUrl &url)
    : m_Mandatory(mandatory)
    , m_Url(url)
{ }

ManualUpdateRequestDialogHelper::~ManualUpdateRequestDialogHelper()
{
    // Detaches and closes windows that are still open. After an earlier uninitialize the pointers
    // are null and only the log entry is repeated.
    uninitialize();
}

void ManualUpdateRequestDialogHelper::showDialog()
{
    LOG_INFO << "Showing manual update dialog";
    // A repeated request brings the open question to the front instead of stacking a second one.
    if (m_NewVersionFoundDialog) {
        raiseDialog();
        return;
    }
    LOG_INFO << "Creating new version found dialog";
    // The mandatory question offers Close where the optional one offers No; the choice of signal
    // is left to onUpdateRejected.
    MessageWindow *question = m_Mandatory
        ? MessageWindow::asynch_question(
            tr("New Mandatory Version Available"),
            tr("New mandatory version available. You have to update in order to continue using "
               "the application."),
            false, QDialogButtonBox::Yes | QDialogButtonBox::Close, false, true)
        : MessageWindow::asynch_question(tr("New Version Available"),
                                         tr("New version available, would you like to upgrade "
                                            "now?"),
                                         false, QDialogButtonBox::Yes | QDialogButtonBox::No);
    m_NewVersionFoundDialog = question;
    CONNECT(question, &MessageWindow::messageAccepted, this,
            &ManualUpdateRequestDialogHelper::onUpdateAccepted);
    CONNECT(question, &MessageWindow::messageRejected, this,
            &ManualUpdateRequestDialogHelper::onUpdateRejected);
    // Closing the window without an answer counts as a refusal, so both signals share one slot.
    CONNECT(question, &MessageWindow::closed, this,
            &ManualUpdateRequestDialogHelper::onUpdateRejected);
}

bool ManualUpdateRequestDialogHelper::isAnyDialogPresent() const
{
    return m_NewVersionFoundDialog || m_AdditionalInfoDialog;
}

void ManualUpdateRequestDialogHelper::raiseDialog()
{
    if (m_NewVersionFoundDialog)
        m_NewVersionFoundDialog->showAndActivate();
}

void ManualUpdateRequestDialogHelper::onUpdateAccepted()
{
    // Disconnected first, so that a closed signal following the acceptance is not taken for a
    // refusal.
    if (m_NewVersionFoundDialog)
        m_NewVersionFoundDialog->disconnect(this);
    LOG_INFO << "Showing additional information before downloading the package externally";
    m_AdditionalInfoDialog = MessageWindow::asynch_information(
        tr("New Version"),
        tr("A new version is available and must be installed to proceed. Select OK to shut down "
           "%1 and download the new version. After the download is complete, please install the "
           "new version.")
            .arg(QCoreApplication::applicationName()),
        false, 0);
    // The browser is opened only from this signal, after the user has accepted the instructions.
    CONNECT(m_AdditionalInfoDialog.data(), &MessageWindow::accepted, this,
            &ManualUpdateRequestDialogHelper::onAdditionalInformationAccepted);
}

void ManualUpdateRequestDialogHelper::onAdditionalInformationAccepted()
{
    // A failure shows the address to the user, but closeApplication is emitted in either case.
    if (!openDownloadAddress()) {
        LOG_ERROR << "Could not start the download of the package externally";
        MessageWindow::information(
            tr("Error Downloading New Version"),
            tr("Failed to launch default web browser with the following address: %1")
                .arg(m_Url.toString()),
            false);
    }
    emit closeApplication();
}

bool ManualUpdateRequestDialogHelper::openDownloadAddress() const
{
    const QString scheme = m_Url.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) {
        LOG_ERROR << "The download address is no web address: " << m_Url.toString();
        return false;
    }
    return QDesktopServices::openUrl(m_Url);
}

void ManualUpdateRequestDialogHelper::onUpdateRejected()
{
    // A window may emit both messageRejected and closed; disconnecting at the first one keeps the
    // refusal from being reported twice.
    if (m_NewVersionFoundDialog)
        m_NewVersionFoundDialog->disconnect(this);
    if (m_Mandatory) {
        LOG_INFO << "Mandatory Update for manual update was rejected or prompt was closed";
        emit mandatoryVersionUpdateRejected();
    } else {
        LOG_INFO << "Version update (non mandatory) was rejected";
        emit updateDialogClosed();
    }
}

void ManualUpdateRequestDialogHelper::uninitialize()
{
    LOG_INFO << "Manual update dialogs was uninitialized";
    // The helper is passed as reporter, so closing the windows here does not run onUpdateRejected.
    closeUpdateWindow(m_NewVersionFoundDialog, this);
    closeUpdateWindow(m_AdditionalInfoDialog, this);
}

} // namespace Utils
