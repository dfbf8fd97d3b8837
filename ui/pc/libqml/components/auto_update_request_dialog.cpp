/*
 * Runs the window that offers an update, shows its download or reports that the program is up to
 * date. The flags given at construction, together with the progress flag, select the title, the
 * texts and the button label. The user's answer leaves as signals, and rejected comes out of the
 * close event instead of reject itself. So accept, skipVersion and downloadFailed set their flags
 * before they call close, because the event handler reads them to tell an answer from a refusal.
 */
#include "auto_update_request_dialog.h"

#include <quor/apache_logger.h>

#include <QtCore/QCoreApplication>

namespace QML {

namespace {

const char s_UpdateRequestQmlSource[] = "qrc:/windows/UpdateRequestDialog/UpdateRequestDialog.qml";

constexpr int kUpdateRequestWidth = 565;
constexpr int kUpdateRequestHeight = 125;

} // namespace

AutoUpdateRequestDialog::AutoUpdateRequestDialog(bool mandatory, bool isAlreadyDownloaded,
                                                 bool triggeredByMenu, bool updateAvailable)
    : Window(true, false, true, nullptr)
    , m_Mandatory(mandatory)
    , m_IsAlreadyDownloaded(isAlreadyDownloaded)
    , m_TriggeredByMenu(triggeredByMenu)
    , m_UpdateAvailable(updateAvailable)
{
    LOG_INFO << "Update request dialog created";
    loadQML(QString::fromLatin1(s_UpdateRequestQmlSource), true);
    // An application-modal window blocks the program's other windows until the mandatory update is
    // dealt with.
    if (mandatory)
        setModality(Qt::ApplicationModal);
    updateTitle();
}

QSize AutoUpdateRequestDialog::minimumSize() const
{
    return QSize(kUpdateRequestWidth, kUpdateRequestHeight);
}

QSize AutoUpdateRequestDialog::maximumSize() const
{
    return minimumSize();
}

void AutoUpdateRequestDialog::updateTitle()
{
    // A running download outranks the other cases, so a mandatory update changes from "Mandatory
    // Update Available" to "Updating" once the bar shows.
    if (m_ShowProgressBar)
        setTitle(tr("Updating %1").arg(QCoreApplication::applicationName()));
    else if (!m_UpdateAvailable)
        setTitle(tr("Update Status"));
    else
        setTitle(m_Mandatory ? tr("Mandatory Update Available") : tr("Update Available"));
}

// Each text takes the first rule that applies. Every update has an accept
// label: one not downloaded yet offers to download it.
void AutoUpdateRequestDialog::updateTexts()
{
    QString title;
    QString content;
    QString button;
    if (!m_UpdateAvailable) {
        title = tr("You're up-to-date.");
        content
            = tr("%1 version %2 is the latest version.")
                  .arg(QCoreApplication::applicationName(), QCoreApplication::applicationVersion());
        button = tr("OK");
    } else {
        // A mandatory update not yet downloaded starts with the title "ready to download" and the
        // button "Download and Install"; when the bar shows, the title becomes "Downloading..."
        // and the content below stays empty.
        if (!m_Mandatory)
            title = tr("A new update is ready to install.");
        else if (m_IsAlreadyDownloaded)
            title = tr("A new mandatory update is ready to install.");
        else if (m_ShowProgressBar)
            title = tr("Downloading...");
        else
            title = tr("A new mandatory update is ready to download.");

        // An optional update opened from the menu gets no content, as the text would point to the
        // menu item the user has just chosen.
        if (!m_Mandatory && !m_TriggeredByMenu)
            content = tr("New update is ready to install. You can update now or update later by "
                         "selecting the menu item \"Check for Updates\". ");
        else if (m_Mandatory && m_IsAlreadyDownloaded)
            content = tr("You must install the update to continue.");
        else if (m_Mandatory && !m_ShowProgressBar)
            content = tr("You should download and install the latest version to continue.");

        button = m_IsAlreadyDownloaded ? tr("Update Now") : tr("Download and Install");
    }
    setText(m_ContentTextTitle, title, &AutoUpdateRequestDialog::contentTextTitleChanged);
    setText(m_ContentText, content, &AutoUpdateRequestDialog::contentTextChanged);
    setText(m_ButtonText, button, &AutoUpdateRequestDialog::buttonTextChanged);
}

// The pointer to the signal lets one function serve all three texts; an unchanged text emits
// nothing.
void AutoUpdateRequestDialog::setText(QString &field, const QString &text,
                                      void (AutoUpdateRequestDialog::*changed)())
{
    if (field == text)
        return;
    field = text;
    emit(this->*changed)();
}

void AutoUpdateRequestDialog::showAndActivate()
{
    // The constructor does not fill the texts, so they are brought up to date before the window
    // appears.
    updateTexts();
    setAlwaysOnTop(false);
    Window::showAndActivate();
}

void AutoUpdateRequestDialog::showDownloadProgressBar(bool show)
{
    if (show == m_ShowProgressBar)
        return;
    m_ShowProgressBar = show;
    emit showDownloadProgressChanged(show);
    if (!show)
        return;
    LOG_INFO << "Showing progress bar";
    updateTitle();
    updateTexts();
}

void AutoUpdateRequestDialog::setDownloadProgress(int percentage)
{
    const float progress = float(percentage);
    // A repeated percentage emits nothing; whole percentages differ by enough for the fuzzy
    // comparison to tell them apart.
    if (qFuzzyCompare(progress, m_DownloadProgress))
        return;
    m_DownloadProgress = progress;
    emit downloadProgressChanged(progress);
}

// A mandatory update that still has to be downloaded keeps the window for its progress.
void AutoUpdateRequestDialog::accept()
{
    if (m_UpdateAvailable) {
        if (m_Mandatory)
            emit mandatoryUpdateAccepted();
        else
            emit accepted();
        // Leaves m_RejectOnClose as it was, so accepting does not stop a later close during the
        // download from counting as a rejection.
        if (m_Mandatory && !m_IsAlreadyDownloaded)
            return;
    }
    m_RejectOnClose = false;
    close();
}

void AutoUpdateRequestDialog::reject()
{
    close();
}

void AutoUpdateRequestDialog::skipVersion()
{
    // For a mandatory update this is a plain close, which the close event can report as a
    // rejection.
    if (!m_Mandatory) {
        m_VersionSkipped = true;
        emit skipThisVersionUpdate();
    }
    close();
}

void AutoUpdateRequestDialog::downloadFailed()
{
    // A failed download is not the user's refusal, so rejected must not be emitted for it.
    m_RejectOnClose = false;
    close();
}

bool AutoUpdateRequestDialog::event(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        updateTitle();
        updateTexts();
    } else if (event->type() == QEvent::Close && !m_Closed) {
        // A window can get more than one close event; the flag keeps rejected from being emitted
        // twice.
        m_Closed = true;
        if (m_RejectOnClose && !m_VersionSkipped)
            emit rejected();
        hide();
    }
    // The base class sees the event in every case, including the ones handled above.
    return Window::event(event);
}

} // namespace QML
