#pragma once

#include "libqml/window/window.h"

#include <kelvo/login_handler.h>

#include <QtCore/QPointer>

class QAction;

namespace Providers {
class MenuActionProvider;
}
namespace Utils {
class LoginUiHelper;
class MenuBarHandler;
class TextFieldActionsHandler;
namespace Settings {
class SettingsModel;
}
} // namespace Utils

namespace QML {

// The sign-in window of the full client. It shows the state of the core
// library's login handler (published to QML as "loginHandler") and forwards
// what the user types to it; it never signs in by itself. While nobody is
// signed in it also shows the General and Advanced settings pages in place of
// the sign-in form.
class LoginWindow : public Window
{
    Q_OBJECT
    Q_PROPERTY(bool showHelpLink READ showHelpLink NOTIFY showHelpLinkChanged)
    Q_PROPERTY(bool showPreferencesLink READ showPreferencesLink NOTIFY showPreferencesLinkChanged)
    Q_PROPERTY(bool showPwHelpLink READ showPwHelpLink CONSTANT)
    Q_PROPERTY(bool settingsVisible READ settingsVisible WRITE setSettingsVisible NOTIFY
                   settingsVisibleChanged)
    Q_PROPERTY(Utils::Settings::SettingsModel *settingsModel READ settingsModel CONSTANT)
    Q_PROPERTY(Kelvo::LoginHandler *loginHandler READ getLoginHandler CONSTANT)
    Q_PROPERTY(Utils::MenuBarHandler *menuBarHandler READ menuBarHandler CONSTANT)

public:
    // menuActions: the application's actions of the menu bar; none when null.
    LoginWindow(Kelvo::LoginHandler *loginHandler, Utils::Settings::SettingsModel *settingsModel,
                Utils::LoginUiHelper *loginUiHelper,
                Providers::MenuActionProvider *menuActions = nullptr, QWindow *parent = nullptr);
    ~LoginWindow() override;

    // Loads the QML and asks the handler for the login data; false when the QML failed.
    bool activate();
    void setPreferencesAction(QAction *action);
    Kelvo::LoginHandler *getLoginHandler() const { return m_LoginHandler; }
    Utils::MenuBarHandler *menuBarHandler() const { return m_MenuBarHandler; }

    bool showHelpLink() const;
    bool showPreferencesLink() const;
    bool showPwHelpLink() const;
    bool settingsVisible() const { return m_SettingsVisible; }
    void setSettingsVisible(bool visible);
    Utils::Settings::SettingsModel *settingsModel() const;

    Q_INVOKABLE QString getTranslatedNameFor(int loginMode) const;
    Q_INVOKABLE QString
    getTranslatedStringForIntendedPurpose(const QVariant &intendedPurpose) const;
    Q_INVOKABLE void triggerPreferencesAction();
    // pivLoginSize: the smart-card certificate list is shown.
    Q_INVOKABLE void resizeLoginWindow(bool pivLoginSize);

    bool handleClose() override;
    QSize minimumSize() const override;
    QSize maximumSize() const override;
    QString getHelpContext() const override;

signals:
    void windowClosed();
    void raiseDialogs();
    void showHelpLinkChanged();
    void showPreferencesLinkChanged();
    void showHelpClicked();
    void settingsVisibleChanged(bool settingsVisible);
    void editAccessCode();

public slots:
    void showAndInitLoginDialog(bool showingOnSessionClosed);
    void cbActionSignout();
    void showSettings();
    void hideSettings();
    void preferencesChanged();
    void onLoginStateChanged(Kelvo::LoginHandler::LoginState state);
    void onSignin();
    bool onDesktopVisibleChanged(bool desktopVisible) override;
    void onEditAccessCodeShortcutTriggered();
    void showPwHelp();

private:
    void makeConnections();
    Utils::MenuBarHandler *
    createMenuBarHandler(Providers::MenuActionProvider *menuActions,
                         Utils::TextFieldActionsHandler *textFieldActionsHandler);
    void addEditAccessCodeShortcut();

    bool m_SettingsVisible = false;
    QPointer<QAction> m_PreferencesAction;
    QPointer<Utils::Settings::SettingsModel> m_SettingsModel;
    Kelvo::LoginHandler *m_LoginHandler;
    Utils::LoginUiHelper *m_LoginUiHelper;
    Utils::MenuBarHandler *m_MenuBarHandler;
};

} // namespace QML
