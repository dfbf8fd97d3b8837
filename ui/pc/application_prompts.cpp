/*
 * Builds the texts of the program's message windows and shows them through Dialogs::MessageWindow,
 * each with the always-on-top state of that moment. showSessionError and showErrorWarning return
 * the window they open, so that the caller can keep hold of it, and askAfterSceneGraphError
 * returns an answer; the other prompts only inform. Comments that begin with a colon are read by
 * Qt's translation tools and must stay directly ahead of their tr() call.
 */
#include "application_prompts.h"

#include "Dialogs/message_window.h"
#include "Utils/Communications/session_error_text.h"
#include "Utils/Services/client_services.h"

#include <quor/apache_logger.h>

#include <QtCore/QDir>

ApplicationPrompts::ApplicationPrompts(const Utils::ClientServices *services,
                                       std::function<void()> setupWindowIcon)
    : m_Services(services)
    , m_SetupWindowIcon(std::move(setupWindowIcon))
{ }

bool ApplicationPrompts::alwaysOnTop() const
{
    // Asked anew for each window, so a changed setting applies to the next prompt. m_Services is
    // not tested here and must be valid whenever a prompt is shown.
    return m_Services->isWindowAlwaysOnTop();
}

void ApplicationPrompts::showStartError(const QString &text) const
{
    // The icon is set up before the window is made, so the window can already use it. The callback
    // must hold a function, since calling an empty std::function throws.
    m_SetupWindowIcon();
    const QString title = QCoreApplication::applicationName()
        + QStringLiteral(": ")
        //: ERROR TITLE for Initialization of the application failed!
        + tr("Initialization Error");
    Dialogs::MessageWindow::critical(title, text, alwaysOnTop(), QDialogButtonBox::Ok);
}

void ApplicationPrompts::showSetAsideCredentials(const QStringList &files) const
{
    // With no files there is no prompt, so callers can pass their list without testing it.
    if (files.isEmpty())
        return;
    m_SetupWindowIcon();
    QStringList names;
    // Paths are shown in the platform's own form: on Windows "C:/data/a" becomes "C:\data\a".
    for (const QString &file : files)
        names.append(QDir::toNativeSeparators(file));
    const QString title = QCoreApplication::applicationName()
        + QStringLiteral(": ")
        //: WARNING TITLE saved sign-in data could not be read
        + tr("Saved Sign-in Data Damaged");
    //: WARNING DESCRIPTION %1 lists files, each kept with the suffix .corrupt
    const QString text = tr("The saved sign-in data could not be read and was set aside with the "
                            "suffix \".corrupt\": %1. Please sign in again.")
                             .arg(names.join(QStringLiteral(", ")));
    LOG_WARNING << "Told the user that these credential files were set aside: " << names;
    Dialogs::MessageWindow::asynch_warning(title, text, alwaysOnTop());
}

Dialogs::MessageWindow *
ApplicationPrompts::showSessionError(const Utils::SessionErrorText &message) const
{
    // Only a failed authentication gets the critical window; other session errors take the same
    // warning path as showErrorWarning.
    if (message.authenticationFailure)
        return Dialogs::MessageWindow::asynch_critical(message.title, message.text, alwaysOnTop());
    return showErrorWarning(message);
}

Dialogs::MessageWindow *
ApplicationPrompts::showErrorWarning(const Utils::SessionErrorText &message) const
{
    return Dialogs::MessageWindow::asynch_warning(message.title, message.text, alwaysOnTop());
}

void ApplicationPrompts::showForcedLogout(bool isFromQuillon) const
{
    const QString text = isFromQuillon
        ? tr("You have been signed out due to signing in from another %1 client.")
              .arg(QCoreApplication::applicationName())
        //: DO NOT TRANSLATE
        : tr("expiredUserError");
    Dialogs::MessageWindow::asynch_information(tr("Forced Logout"), text, alwaysOnTop(), 0,
                                               QDialogButtonBox::Ok);
}

void ApplicationPrompts::showKeyGenerationError(Kelvo::Utils::KeyStorage::KeyType keyType) const
{
    QString text;
    // The three key types listed each have a text saying what was lost. Another type returns from
    // the default branch without a window, so a new key type stays silent until it has a case
    // here.
    switch (keyType) {
    case Kelvo::Utils::KeyStorage::ExtensionConfigurationKey:
        //: ERROR DESCRIPTION Extension configuration data lost, please go to Options to
        //: re-configure.
        text = tr("Extension configuration data lost, please go to Options to re-configure.");
        break;
    case Kelvo::Utils::KeyStorage::ChatHistoryKey:
        //: ERROR DESCRIPTION Chat history lost, due to "key storage" corruption.
        text = tr("Chat history lost, due to \"key storage\" corruption.");
        break;
    case Kelvo::Utils::KeyStorage::OptionsKey:
        //: ERROR DESCRIPTION Saved options lost, please re-configure.
        text = tr("Saved options lost, please re-configure.");
        break;
    default:
        return;
    }
    Dialogs::MessageWindow::asynch_warning(QCoreApplication::applicationName(), text,
                                           alwaysOnTop());
}

void ApplicationPrompts::showMandatoryUpdateRefused() const
{
    Dialogs::MessageWindow::information(
        tr("New Mandatory Version Available"),
        tr("Version upgrade required for login. Please contact your service provider."),
        alwaysOnTop());
}

bool ApplicationPrompts::askAfterSceneGraphError(bool signedIn) const
{
    // The text announces a logout when signed in and an exit otherwise. Neither is done here: the
    // caller must pass the matching signedIn and carry out what was announced.
    const QString text = signedIn
        ? tr("The client was unable to display any content. The client will logout. Please sign "
             "in again and if the problem persists contact your system administrator.")
        : tr("The client was unable to display any content. The client will exit. Restart the "
             "client and if the problem persists contact your system administrator.");
    // The result of the critical window is handed on as a bool for the caller to act on.
    return Dialogs::MessageWindow::critical(tr("Unable to Show Content"), text, alwaysOnTop());
}
