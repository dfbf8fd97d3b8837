/*
 * Drives the sign-in window from a login handler that it points to but does not delete. The
 * constructor builds the menu bar and connects the handler's signals; activate then loads the QML
 * and asks for the login data, and loginDataUpdated shows the window. State changes decide when
 * the settings page is added and whether it has its login part. The visibility flag of the
 * settings is shared by the QML property, the show and hide slots and the help context.
 */
#include "login_window.h"

#include "Utils/Core/checked_connect.h"
#include "Utils/Core/functor.h"
#include "Utils/Launch/login_ui_helper.h"
#include "Utils/Menu/keyboard_shortcuts.h"
#include "Utils/Menu/menu_bar_handler.h"
#include "Utils/Menu/menu_bar_layout.h"
#include "Utils/MenuBar/window_context.h"
#include "Utils/Settings/settings_config.h"
#include "Utils/Settings/settings_model.h"
#include "Utils/Settings/settings_page.h"
#include "Utils/Web/forgot_password_url.h"
#include "Utils/Windows/window_manager.h"
#include "libqml/utils/style.h"

#include <kelvo/setting/settings.h>
#include <quor/apache_logger.h>

#include <QtCore/QCoreApplication>
#include <QtGui/QDesktopServices>
#include <QtWidgets/QAction>

namespace QML {

namespace {

using Kelvo::LoginHandler;
using Kelvo::Setting::SettingKey;
using Kelvo::Setting::Settings;

const QString kLoginWindowQml = QStringLiteral("qrc:/windows/LoginWindow/LoginWindow.qml");
// Used for the minimum, the maximum and the requested size alike, so only the height varies.
const int kLoginWindowWidth = 285;

Settings loginSettings()
{
    return Settings(SettingKey::ApplicationType);
}

// showSettings and onLoginStateChanged both ask here, so the settings can be opened in the same
// states in which their page is added.
bool allowsSettings(LoginHandler::LoginState state)
{
    return state == LoginHandler::SignedOut || state == LoginHandler::Initializing;
}

} // namespace

LoginWindow::LoginWindow(Kelvo::LoginHandler *loginHandler,
                         Utils::Settings::SettingsModel *settingsModel,
                         Utils::LoginUiHelper *loginUiHelper,
                         Providers::MenuActionProvider *menuActions, QWindow *parent)
    : Window(false, false, false, parent)
    , m_SettingsModel(settingsModel)
    , m_LoginHandler(loginHandler)
    , m_LoginUiHelper(loginUiHelper)
    , m_MenuBarHandler(createMenuBarHandler(menuActions, setTextFieldActionsHandler(nullptr)))
{
    // Registration comes before makeConnections because queued connections look argument types up
    // by name. The enum gets its class-qualified name, className() plus "::LoginState", matching
    // the spelling in the slot's declaration.
    qRegisterMetaType<LoginHandler::LoginState>(
        QByteArray(LoginHandler::staticMetaObject.className()) + "::LoginState");
    qRegisterMetaType<Utils::Settings::SettingsModel *>();
    qRegisterMetaType<Kelvo::LoginHandler *>();
    qRegisterMetaType<Utils::MenuBarHandler *>();
    setTitle(QCoreApplication::applicationName());
    makeConnections();
    if (Settings::isUCaaSVariant())
        addEditAccessCodeShortcut();
}

LoginWindow::~LoginWindow() = default;

// The login window's menu bar, bound to the application's actions (none
// without them, as in a test) and to the window's text fields; the layout is
// not filtered.
Utils::MenuBarHandler *
LoginWindow::createMenuBarHandler(Providers::MenuActionProvider *menuActions,
                                  Utils::TextFieldActionsHandler *textFieldActionsHandler)
{
    auto *handler = new Utils::MenuBarHandler(
        Utils::MenuBarLayout(Utils::MenuBar::WindowContext::ELoginWindow), menuActions,
        textFieldActionsHandler, this);
    handler->createActions();
    return handler;
}

void LoginWindow::makeConnections()
{
    CONNECT(m_LoginHandler, &LoginHandler::loginStateChanged, this,
            &LoginWindow::onLoginStateChanged);
    // Directly connected slots run in the order of connection, so on showLoginUI this raise runs
    // before showAndActivate, which has the last word on the window's place. Passing this as
    // context ends the connection with the window.
    CONNECT(m_LoginHandler, &LoginHandler::showLoginUI, this,
            [this] { Utils::WindowManager::forceRaiseAllWindowsInFront(this); });
    CONNECT(this, &QWindow::activeChanged, this, &LoginWindow::onActiveChanged);
    CONNECT(m_LoginHandler, &LoginHandler::showLoginUI, this, &LoginWindow::showAndActivate);
    CONNECT(m_LoginHandler, &LoginHandler::loginDataUpdated, this,
            &LoginWindow::showAndInitLoginDialog);
    CONNECT(m_LoginHandler, &LoginHandler::signin, this, &LoginWindow::onSignin);
}

void LoginWindow::addEditAccessCodeShortcut()
{
    addShortcut(Utils::KeyboardShortcuts::getShortcut(Utils::KeyboardShortcuts::sEditAccessCode),
                new Utils::Functor([this] { onEditAccessCodeShortcutTriggered(); }, this));
}

bool LoginWindow::activate()
{
    LOG_INFO << "Loading QML";
    if (!loadQML(kLoginWindowQml, true))
        return false;
    // Asked for only after the QML has loaded, so signals raised by the update find the view in
    // place. A failed load returns earlier and leaves the handler alone.
    m_LoginHandler->updateLoginData();
    return true;
}

void LoginWindow::showAndInitLoginDialog(bool showingOnSessionClosed)
{
    // showNormal also brings back a minimized window. When it is shown because a session closed,
    // raise is left out, so no extra request is made to put it above other windows.
    showNormal();
    if (!showingOnSessionClosed)
        raise();
}

void LoginWindow::cbActionSignout()
{
    LOG_TRACE << "cbActionSignout entered";
    // The state changes before the window is shown, so it does not appear with the earlier state
    // first.
    m_LoginHandler->setLoginState(LoginHandler::SigningOut);
    show();
    LOG_TRACE << "cbActionSignout left";
}

void LoginWindow::setPreferencesAction(QAction *action)
{
    // The action is held through a guarded pointer: after its deletion it reads as null and
    // triggerPreferencesAction does nothing. Passing null takes the link away.
    m_PreferencesAction = action;
    emit showPreferencesLinkChanged();
}

bool LoginWindow::showHelpLink() const
{
    return !Settings::KHelpFileUrl.isEmpty();
}

bool LoginWindow::showPreferencesLink() const
{
    return !m_PreferencesAction.isNull();
}

bool LoginWindow::showPwHelpLink() const
{
    // Trimmed so that an address made only of blanks counts as none.
    const QString address = Settings::KForgotPasswordUrl.trimmed();
    LOG_TRACE << "Pwd help link: " << address;
    return !address.isEmpty();
}

void LoginWindow::setSettingsVisible(bool visible)
{
    // Writing the current value back emits nothing, which keeps a two-way QML binding from
    // looping.
    if (m_SettingsVisible == visible)
        return;
    m_SettingsVisible = visible;
    emit settingsVisibleChanged(visible);
}

Utils::Settings::SettingsModel *LoginWindow::settingsModel() const
{
    return m_SettingsModel.data();
}

void LoginWindow::showSettings()
{
    if (!allowsSettings(m_LoginHandler->getLoginState())) {
        LOG_WARNING << "trying to open settings when not logged out";
        return;
    }
    LOG_INFO << "show settings in login window";
    // Emits even when the flag was already true, unlike setSettingsVisible, so each accepted
    // request reaches the view.
    m_SettingsVisible = true;
    emit settingsVisibleChanged(true);
}

void LoginWindow::hideSettings()
{
    LOG_INFO << "hide settings in login window";
    m_SettingsVisible = false;
    emit settingsVisibleChanged(false);
}

void LoginWindow::preferencesChanged()
{
    // Automatic sign-in follows the setting only when there is a password and it is to be
    // remembered; otherwise the handler keeps its present value. A setting that was never stored
    // counts as false.
    if (m_LoginHandler->getPassword().isEmpty() || !m_LoginHandler->getRememberPassword())
        return;
    m_LoginHandler->setAutoLogin(
        loginSettings().value(SettingKey::SignInAutomatically, false).toBool());
}

// Signed out, the General page offers the Login section unless a single
// sign-on service signs the user in.
void LoginWindow::onLoginStateChanged(Kelvo::LoginHandler::LoginState state)
{
    // Initializing passes this check too, but withLogin is false then: the General page comes
    // without its login part until SignedOut arrives. The model is guarded and may be gone by now.
    if (!allowsSettings(state) || !m_SettingsModel)
        return;
    const bool withLogin
        = state == LoginHandler::SignedOut && !m_LoginHandler->getAuthServiceAvailable();
    m_SettingsModel->addPage(Utils::Settings::SettingsConfig(),
                             Utils::Settings::SettingsPageType::General, withLogin);
}

void LoginWindow::onSignin()
{
    // The choice is stored on the handler's signin signal, so ticking the box alone does not write
    // it here.
    loginSettings().setValue(SettingKey::RememberPassword, m_LoginHandler->getRememberPassword());
}

bool LoginWindow::onDesktopVisibleChanged(bool desktopVisible)
{
    // The base class runs first and its result decides: dialogs are asked to raise only when it
    // reports an update.
    const bool updated = Window::onDesktopVisibleChanged(desktopVisible);
    if (updated)
        emit raiseDialogs();
    return updated;
}

void LoginWindow::onEditAccessCodeShortcutTriggered()
{
    // The branding is reset before the signal, so receivers that open the access code editor start
    // from the reset state.
    Style::instance()->resetOnTheFlyBranding();
    emit editAccessCode();
}

void LoginWindow::showPwHelp()
{
    const QUrl url = Utils::getForgotPasswordUrl();
    LOG_INFO << "Opening pw help link: " << url.toString();
    QDesktopServices::openUrl(url);
}

QString LoginWindow::getTranslatedNameFor(int loginMode) const
{
    // The mode comes from QML as a plain int, so these cases must stay in step with the numbers
    // used there. A value outside 0 to 8, such as 9, logs a warning and gives an empty name.
    switch (loginMode) {
    case 0:
        return tr("Corporate ID");
    case 1:
        return tr("Custom IdP 1");
    case 2:
        return tr("Custom IdP 2");
    case 3:
        return tr("Custom IdP 3");
    case 4:
        return tr("Custom IdP 4");
    case 5:
        return tr("Okta");
    case 6:
        return tr("Google");
    case 7:
        return tr("Microsoft");
    case 8:
        return tr("Other");
    default:
        LOG_WARNING << "false"
                    << " failed";
        return QString();
    }
}

QString LoginWindow::getTranslatedStringForIntendedPurpose(const QVariant &intendedPurpose) const
{
    // Without a helper the raw value is shown as text.
    return m_LoginUiHelper ? m_LoginUiHelper->getIntendedPurposeString(intendedPurpose)
                           : intendedPurpose.toString();
}

void LoginWindow::triggerPreferencesAction()
{
    if (m_PreferencesAction)
        m_PreferencesAction->trigger();
}

void LoginWindow::resizeLoginWindow(bool pivLoginSize)
{
    resize(kLoginWindowWidth, pivLoginSize ? 585 : 425);
}

bool LoginWindow::handleClose()
{
    // Emitted before the method returns, so directly connected receivers run while the window
    // still exists.
    emit windowClosed();
    return true;
}

QSize LoginWindow::minimumSize() const
{
    return QSize(kLoginWindowWidth, 445);
}

QSize LoginWindow::maximumSize() const
{
    return QSize(kLoginWindowWidth, 635);
}

QString LoginWindow::getHelpContext() const
{
    // While the settings are shown, the active page names its own help topic. A missing model, no
    // active page or an empty context falls through to the window's general topic.
    if (m_SettingsVisible && m_SettingsModel) {
        if (const Utils::Settings::SettingsPage *page = m_SettingsModel->getActivePage()) {
            const QString context = page->getHelpContext();
            if (!context.isEmpty())
                return context;
        }
    }
    return QStringLiteral("loginWindow");
}

} // namespace QML
