/*
 * Declares the application object of the full client. The overrides and slots cover start-up, the
 * change between login and main window, logout and quitting, while the members hold the toast
 * manager and the dialogs that may be open at the time.
 */
#pragma once

#include "application.h"

#include <QtCore/QPointer>

// A declaration is enough for the pointer member, so a change to notificationmanager.h does not
// recompile the users of this header.
class NotificationManager;
namespace Dialogs {
class PasswordChangeNotification;
}

// The full client: a login window before sign-in, the main window after it;
// exactly one of the two exists while the program runs normally.
class NimbraApplication : public Application
{
    Q_OBJECT

public:
    // Qt keeps the reference to argc, so the caller's variable and argv must outlive this object.
    NimbraApplication(int &argc, char **argv);
    ~NimbraApplication() override;

    bool createInitialWindow() override;
    void applicationActivated() override;
    void showMainOrLoginWindow() override;
    Utils::CommunicationsWindowManager *createCommunicationsWindowManager() override;
    bool initializeCommunicationsWindowManager() override;
    void setupDefaultCallAction(Kelvo::Sessions::SessionManagerBase &session) override;
    void showMainWindow() override;
    void handleProxyInitializerFinished() override;

public slots:
    void startingLogout() override;
    void forceQuit() override;
    void startLogout(bool isQuitting);
    void onFailedToFetchLoginToken();
    void onLoginInitializationFinished();
    // The prompts the core library asks for around sign-in.
    void checkIfPasswordUpdateNeeded(int days, bool onlyNotify);
    void onShowDisclaimerDialog();
    void showConfigureUpdateDialog();

signals:
    void disclaimerAccepted();
    void disclaimerRejected();

private:
    void connectSignInPrompts();
    void connectPasswordDialog(Dialogs::PasswordChangeNotification *dialog);
    QML::LoginWindow *createLoginWindow();
    void showAndInitLoginWindow(bool atStartup, bool afterSessionClosed);
    void handOverPreferencesAction();
    void createAndShowMainWindow();
    void showActiveCommsDialog(bool isQuitting);
    bool communicationsAllowLeaving() const;

    // Null until assigned; unlike the QPointers below, it does not turn null by itself when the
    // object is destroyed.
    NotificationManager *m_NotificationManager = nullptr;
    // A QPointer turns null once its dialog is destroyed, so test it before each use.
    QPointer<Dialogs::MessageWindow> m_ActiveCommsDialog;
    QPointer<Dialogs::PasswordChangeNotification> m_PwdChangeDialog;
    QPointer<Dialogs::MessageWindow> m_ConfigureUpdateDialog;
};
