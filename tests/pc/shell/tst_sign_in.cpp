// The full client signing in and out on an X server of its own, as a user
// does it: the login window first, the main window after sign-in, refusals
// and session errors as messages, sign-out and quit with and without active
// communications, the proxy prompt and the second start. One application
// object lives through the test functions, which run in order.
#include "Dialogs/message_window.h"
#include "Providers/menu_action_provider.h"
#include "Utils/Menu/menu_bar_handler.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/Menu/menu_model.h"
#include "event_settle.h"
#include "full_client_session.h"
#include "libqml/components/login_window.h"
#include "libqml/components/mainwindow.h"
#include "nimbra_application.h"
#include "process_entry.h"
#include "window_frames.h"
#include "xvfb_server.h"

#include <kelvo/client.h>
#include <kelvo/controllers/comms_session_controller.h>
#include <kelvo/controllers/communication_session.h>
#include <kelvo/login_handler.h>
#include <kelvo/setting/settings.h>
#include <kelvo/sim/scenario.h>
#include <kelvo/utils/path.h>
#include <quor/log_capture.h>

#include <QtCore/QFileSystemWatcher>
#include <QtCore/QJsonDocument>
#include <QtCore/QRegularExpression>
#include <QtGui/QClipboard>
#include <QtGui/QScreen>
#include <QtQuick/QQuickItem>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QAction>
#include <QtWidgets/QDialog>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

#include <memory>

using Kelvo::LoginHandler;
using Kelvo::Sessions::SessionManagerBase;
using Kelvo::Setting::SettingKey;
using Kelvo::Setting::Settings;
using Quor::Core::Logging::LogCapture;

using namespace FullClientSession;

namespace {

Settings applicationSettings()
{
    return Settings(SettingKey::ApplicationType);
}

// Returns null when there is no login window and also when there are several, so a test that waits
// for it checks at the same time that there is just one.
QML::LoginWindow *loginWindow()
{
    const QList<QML::LoginWindow *> windows = loginWindows();
    return windows.size() == 1 ? windows.first() : nullptr;
}

// Finds an object of the login form by its objectName, hidden ones included. Null means that there
// is no single login window, that its QML has no root yet, or that the name or type does not
// match. The default type is enough for reading properties; focus and geometry need QQuickItem.
template<typename T = QObject>
T *loginItem(const char *name)
{
    QML::LoginWindow *window = loginWindow();
    return window && window->rootObject()
        ? window->rootObject()->findChild<T *>(QLatin1String(name))
        : nullptr;
}

// Tells a missing item and a hidden one alike as not shown, so it can be polled while the form
// changes its state.
bool loginItemShown(const char *name)
{
    auto *item = loginItem<QQuickItem>(name);
    return item && item->isVisible();
}

// Reads the text property by name, so it serves input fields and labels alike. A missing item
// gives an empty string.
QString loginItemText(const char *name)
{
    QObject *item = loginItem(name);
    return item ? item->property("text").toString() : QString();
}

// A copy of what a message window showed, which can still be compared after the window has closed.
struct Message
{
    QString title;
    QString text;
    QStringList buttons;
};

// Lists the shown message windows only. A closed one that has not been deleted yet does not count,
// so tests can wait for the list to become empty right after a close.
QList<Dialogs::MessageWindow *> messageWindows()
{
    QList<Dialogs::MessageWindow *> found;
    const QWidgetList widgets = QApplication::topLevelWidgets();
    for (QWidget *widget : widgets)
        if (auto *message = qobject_cast<Dialogs::MessageWindow *>(widget))
            if (message->isVisible())
                found.append(message);
    return found;
}

// Needs a window that holds the named label and button box, since neither lookup is checked for
// null. The buttons come in the box's own order, so a test with two of them compares by content
// and not by position.
Message describe(Dialogs::MessageWindow *window)
{
    Message message;
    message.title = window->windowTitle();
    message.text = window->findChild<QLabel *>(QStringLiteral("messageText"))->text();
    const QList<QAbstractButton *> buttons
        = window->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))->buttons();
    for (QAbstractButton *button : buttons)
        message.buttons.append(button->text());
    return message;
}

// Compares the whole text of the button, and gives null when none has it.
QAbstractButton *button(Dialogs::MessageWindow *window, const QString &text)
{
    const QList<QAbstractButton *> buttons
        = window->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))->buttons();
    for (QAbstractButton *button : buttons)
        if (button->text() == text)
            return button;
    return nullptr;
}

// Whether a record of the capture holds the text.
// What the program wrote to its log folder so far.
QString logFile()
{
    // A missing folder or an unreadable file adds nothing, so the result is then shorter or empty.
    // Callers can therefore poll until a line they wait for has been written.
    QString text;
    const QDir folder(Kelvo::Utils::Path::writableDataPath() + QStringLiteral("/logs"));
    const QFileInfoList files = folder.entryInfoList({QStringLiteral("*.log")}, QDir::Files);
    for (const QFileInfo &info : files) {
        QFile file(info.filePath());
        if (file.open(QIODevice::ReadOnly))
            text += QString::fromUtf8(file.readAll());
    }
    return text;
}

void closeMessages()
{
    // The list is taken before the first close, as closing changes what messageWindows() returns.
    const QList<Dialogs::MessageWindow *> windows = messageWindows();
    for (Dialogs::MessageWindow *window : windows)
        window->close();
    // Lets the application finish its reaction to the closed windows before the next test function
    // counts messages.
    QVERIFY(settleEvents());
}

void type(QWindow *window, const QString &text)
{
    // Sends one key click per character. A character outside Latin-1 would become 0, so this suits
    // plain text like the user names and passwords used here. The keys go to whichever item has
    // the focus in the window.
    for (const QChar c : text)
        QTest::keyClick(window, c.toLatin1());
}

void saveScreenshot(QWindow *window, const QString &name)
{
    const QString path = QStringLiteral(PELLAM_SCREENSHOT_DIR "/") + name;
    // The name may contain a folder, as in "sign_in/main_window.png", and saving an image does not
    // create it.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QVERIFY(window->screen()->grabWindow(window->winId()).toImage().save(path));
    qInfo("screenshot: %s", qPrintable(path));
}

// The whole journal entries of the requests of that name, oldest first.
QVector<QJsonObject> journalEntries(const Kelvo::Sim::Scenario &scenario, const QString &name)
{
    QVector<QJsonObject> found;
    const QVector<QJsonObject> journal = scenario.journal();
    for (const QJsonObject &entry : journal)
        if (entry.value(QStringLiteral("request")).toString() == name)
            found.append(entry);
    return found;
}

// The bar is a child object of the login window, so it is there only as long as that window is;
// null otherwise.
Utils::MenuBarHandler *loginMenuBar()
{
    QML::LoginWindow *window = loginWindow();
    return window ? window->findChild<Utils::MenuBarHandler *>() : nullptr;
}

// Takes the id of a whole menu as well as that of a single action. Null means no login window, or
// an id whose entry is no MenuItem.
Utils::Menu::MenuItem *loginMenuRow(int id)
{
    Utils::MenuBarHandler *menuBar = loginMenuBar();
    return menuBar ? qobject_cast<Utils::Menu::MenuItem *>(menuBar->getMenuItem(id)) : nullptr;
}

// The rows a menu shows, as the user reads them: text without the mnemonic
// mark, then the shortcut.
QStringList shownRows(const Utils::Menu::MenuItem *menu)
{
    QStringList rows;
    for (const Utils::Menu::MenuItem *item : menu->getMenuModel()->getItems()) {
        // Separators and hidden rows are left out, so a row that shows only in some login states
        // is absent from the result in the others.
        if (!item->isVisible() || item->isSeparator())
            continue;
        QString text = item->getText();
        // Removes each ampersand that is not followed by another: "&File" becomes "File", and "A
        // && B" becomes "A & B", because the first of the pair stays.
        text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
        const QString shortcut = item->property("shortcutText").toString();
        // A row with a shortcut reads like "Cut", a tab, "Ctrl+X"; one without has no tab at all.
        rows.append(shortcut.isEmpty() ? text : text + QLatin1Char('\t') + shortcut);
    }
    return rows;
}

} // namespace
// The functions hand the login state on to each other. The first ones work on the login window and
// leave the client signed out; demoUserSignsIn() opens a session, which
// secondStartRaisesTheMainWindow() uses and signOutReturnsToTheLoginWindow() ends. Later functions
// that need a session open one with signInAndWait() and are signed out again when they finish.
// Quitting comes last. Input goes through real key events, menu actions or the login handler, and
// what the client asked of the server is read from the scenario's journal. A function moved
// elsewhere may find the wrong state.
class tst_SignIn : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void firstWindowIsTheLoginWindow();
    void typingInTheFormWritesNoSettings();
    void wrongPasswordIsRefused();
    void sessionErrorsShowTheirMessage_data();
    void sessionErrorsShowTheirMessage();
    void demoUserSignsIn();
    void secondStartRaisesTheMainWindow();
    void signOutReturnsToTheLoginWindow();
    void signOutWhileSignedOutDoesNothing();
    void activeCommunicationAsksBeforeLeaving();
    void configurationDecidesHowTheSessionIsShown();
    void proxyAsksOnceForCredentials();
    void loginMenuBarShowsItsRows_data();
    void loginMenuBarShowsItsRows();
    void editMenuActsOnTheFocusedField();
    void quitFromTheLoginWindowQuitsAtOnce();

private:
    // Signs in through the login handler, as the form does, and waits for the main window.
    void signInAndWait();
    void signOutAndWait();

    // Works on the application's client, so it must not outlive the application; the entry point
    // destroys the test object first.
    std::unique_ptr<Kelvo::Sim::Scenario> m_Scenario;
};

void tst_SignIn::initTestCase()
{
    // The tests read window hints with xprop and grab the screen, which needs a real X11 platform
    // and not an offscreen one.
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    // The first-run question about the default calling application was answered before.
    applicationSettings().setValue(SettingKey::DefaultCallingApplicationAnswer, true);
    QVERIFY(application()->initialize());
    // Made after initialize(), since it takes the client by reference.
    m_Scenario = std::make_unique<Kelvo::Sim::Scenario>(*application()->getClient());
    // Requests are answered without delay by default. A test that has to see a state in between,
    // such as "Signing In...", sets a delay for that one request and takes it back.
    m_Scenario->setLatency(0);
}

void tst_SignIn::cleanup()
{
    // QtTest runs this after each function and each data row, failed ones included. Tests that
    // expect exactly one message rely on it, since a message left open would be counted with
    // theirs.
    closeMessages();
}

void tst_SignIn::signInAndWait()
{
    // A sign-out of the previous step may still be running, so the start waits until the handler
    // is ready for a new attempt.
    QTRY_COMPARE(handler()->getLoginState(), LoginHandler::SignedOut);
    handler()->setUsername(kDemoUser);
    handler()->setPassword(kDemoPassword);
    handler()->beginSignin();
    // The main window is the sign that the application has taken the session over. A sign-in that
    // is meant to bring no main window cannot use this method.
    QTRY_VERIFY(application()->getMainWindow());
}

// Works for a session without active communications; with one, the same action would first ask a
// question and the waits below would run out.
void tst_SignIn::signOutAndWait()
{
    application()
        ->getMenuActionProvider()
        ->getAction(Providers::MenuActionId::ActionSignOut)
        ->trigger();
    QTRY_COMPARE(handler()->getLoginState(), LoginHandler::SignedOut);
    // The login state and the application's session manager are waited for separately, so that
    // neither is assumed to follow from the other.
    QTRY_VERIFY(!application()->getSessionManager());
}

void tst_SignIn::firstWindowIsTheLoginWindow()
{
    QTRY_VERIFY(loginWindow() && loginWindow()->isExposed());
    QML::LoginWindow *window = loginWindow();
    QCOMPARE(window->title(), QStringLiteral("Pellam"));
    QVERIFY(!application()->getMainWindow());
    // The hints are read back from the X server, which gets them some time after the window is
    // shown. Minimum and maximum share the width of 285, so the window can only be resized in
    // height, between 445 and 635.
    QTRY_VERIFY(xprop(*window, QStringLiteral("WM_NORMAL_HINTS"))
                    .contains(QStringLiteral("program specified minimum size: 285 by 445")));
    QVERIFY(xprop(*window, QStringLiteral("WM_NORMAL_HINTS"))
                .contains(QStringLiteral("program specified maximum size: 285 by 635")));
    const QString log = logFile();
    QVERIFY(log.contains(QStringLiteral("Loading QML")));
    QTRY_VERIFY(
        logFile().contains(QStringLiteral("Showing login window. Either we not waiting "
                                          "for any responses or network is not available")));
    QTRY_VERIFY(loginItemShown("usernameField"));
    saveScreenshot(window, QStringLiteral("sign_in/login_window_signed_out.png"));
}

// Typing a user name key by key leaves the application's settings file as
// it was; the form's values are written when it is submitted.
void tst_SignIn::typingInTheFormWritesNoSettings()
{
    const QString path
        = Kelvo::Utils::Path::writableDataPath() + QStringLiteral("/application_settings.ini");
    // The file has to exist before it can be watched or its time taken.
    QTRY_VERIFY(QFileInfo::exists(path));
    const QDateTime written = QFileInfo(path).lastModified();
    // Two independent signs of a write are used: the watcher reports a rewrite even if the time
    // stamp looks the same, and the time stamp does not depend on a notification arriving.
    QFileSystemWatcher watcher({path});
    QSignalSpy rewrites(&watcher, &QFileSystemWatcher::fileChanged);
    QML::LoginWindow *window = loginWindow();
    QVERIFY(window);
    window->requestActivate();
    QTRY_VERIFY(loginItem<QQuickItem>("usernameField")->hasActiveFocus());
    type(window, kDemoUser);
    QCOMPARE(loginItemText("usernameField"), kDemoUser);
    QTest::keyClick(window, Qt::Key_Tab);
    type(window, QStringLiteral("typed"));
    // The password reaches the handler as it is typed, before the form is submitted, so an empty
    // form state is not the reason that nothing is written.
    QCOMPARE(handler()->getPassword(), QStringLiteral("typed"));
    // A delayed write, or the watcher's notice of one, gets its chance to arrive before the count
    // is read.
    QVERIFY(settleEvents());
    QCOMPARE(rewrites.count(), 0);
    QCOMPARE(QFileInfo(path).lastModified(), written);
    // Five steps for the five letters of "typed". The name is erased in the same way, so that
    // wrongPasswordIsRefused() can type into empty fields.
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(window, Qt::Key_Backspace);
    QTest::keyClick(window, Qt::Key_Backtab);
    for (int i = 0; i < kDemoUser.size(); ++i)
        QTest::keyClick(window, Qt::Key_Backspace);
    QCOMPARE(loginItemText("usernameField"), QString());
    QVERIFY(settleEvents());
    QCOMPARE(rewrites.count(), 0);
    QCOMPARE(QFileInfo(path).lastModified(), written);
}

void tst_SignIn::wrongPasswordIsRefused()
{
    // Both settings are switched on first, so that finding them off further down is the work of
    // the refusal and not their earlier value.
    applicationSettings().setValue(SettingKey::SignInAutomatically, true);
    applicationSettings().setValue(SettingKey::RememberPassword, true);
    LogCapture capture;
    QML::LoginWindow *window = loginWindow();
    QVERIFY(window);
    window->requestActivate();
    QTRY_VERIFY(loginItem<QQuickItem>("usernameField")->hasActiveFocus());
    type(window, kDemoUser);
    QTest::keyClick(window, Qt::Key_Tab);
    type(window, QStringLiteral("not-the-password"));
    QTest::keyClick(window, Qt::Key_Return);

    QTRY_COMPARE(messageWindows().size(), 1);
    const Message message = describe(messageWindows().first());
    QCOMPARE(message.title, QStringLiteral("Unable to login"));
    QCOMPARE(message.text, QStringLiteral("You've entered an incorrect username or password."));
    QCOMPARE(message.buttons, QStringList{QStringLiteral("OK")});
    QCOMPARE(handler()->getLoginState(), LoginHandler::SignedOut);
    // The refusal keeps the user name in the form, so that only the password has to be typed
    // again.
    QCOMPARE(loginItemText("usernameField"), kDemoUser);
    QCOMPARE(applicationSettings().value(SettingKey::SignInAutomatically).toBool(), false);
    QCOMPARE(applicationSettings().value(SettingKey::RememberPassword).toBool(), false);
    QVERIFY(logged(capture, QStringLiteral("state: ")));
    QVERIFY(logged(capture, QStringLiteral("error: ")));
    // The capture must show the state and the error, but not what was typed as the password.
    QVERIFY(!logged(capture, QStringLiteral("not-the-password")));
    saveScreenshot(window, QStringLiteral("sign_in/login_window_refused.png"));

    // The message goes at the next change of the session state.
    handler()->setLoginState(LoginHandler::SigningOut);
    QTRY_VERIFY(messageWindows().isEmpty());
    // The state was moved by hand to make the message go. It has to return to SignedOut, because
    // later functions wait for that before they sign in.
    handler()->setLoginState(LoginHandler::SignedOut);
}

void tst_SignIn::sessionErrorsShowTheirMessage_data()
{
    QTest::addColumn<int>("error");
    // The same error can need a different text: error 2 speaks of the card when one is in use, and
    // of a wrong user name or password otherwise.
    QTest::addColumn<bool>("pivCard");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    const QString connection = QStringLiteral("Connection to server failed. Try again later. If "
                                              "the problem persists please contact your service "
                                              "provider.");
    QTest::newRow("1") << 1 << false << "Connection Error"
                       << "Client is unable to connect to the server. Check your internet "
                          "connection. If the problem persists please contact your service "
                          "provider.";
    QTest::newRow("2 with a card") << 2 << true << "Sign in Failed"
                                   << "Could not authenticate your PIV Card. Contact your "
                                      "administrator.";
    QTest::newRow("2") << 2 << false << "Unable to login"
                       << "You've entered an incorrect username or password.";
    QTest::newRow("3") << 3 << false << "Connection Error" << connection;
    QTest::newRow("4") << 4 << false << "Connection Error" << connection;
    QTest::newRow("6") << 6 << false << "Unable to login"
                       << "expiredUserError";
    QTest::newRow("8") << 8 << false << "Failed to retrieve configuration"
                       << "This device is not properly registered. Please contact your system "
                          "administrator.";
    QTest::newRow("7") << 7 << false << "Login Failed"
                       << "Configuration error, please contact your service provider.";
}

void tst_SignIn::sessionErrorsShowTheirMessage()
{
    QFETCH(int, error);
    QFETCH(bool, pivCard);
    QFETCH(QString, title);
    QFETCH(QString, text);
    QTRY_COMPARE(handler()->getLoginState(), LoginHandler::SignedOut);
    // The failure is arranged before the sign-in starts. The credentials that follow are the right
    // ones, so the message can only come from the arranged error.
    m_Scenario->signInFails(SessionManagerBase::Error(error), pivCard);
    QVERIFY(settleEvents());
    handler()->setUsername(kDemoUser);
    handler()->setPassword(kDemoPassword);
    handler()->beginSignin();
    QTRY_COMPARE(messageWindows().size(), 1);
    const Message message = describe(messageWindows().first());
    QCOMPARE(message.title, title);
    QCOMPARE(message.text, text);
    // A failed attempt leaves the user at the login window. The message stays open here, and
    // cleanup() closes it before the next row.
    QVERIFY(!application()->getMainWindow());
    QVERIFY(loginWindow());
}

void tst_SignIn::demoUserSignsIn()
{
    // Earlier attempts are in the journal too; without them the single sign-in below can be
    // counted.
    m_Scenario->clearJournal();
    // Holds the answer back for 100 ms, so that the progress text can be read before the main
    // window replaces the form.
    m_Scenario->setRequestDelay(QStringLiteral("signIn"), 100);
    QML::LoginWindow *window = loginWindow();
    QVERIFY(window);
    QObject *rememberBox = loginItem("rememberPassword");
    QVERIFY(rememberBox);
    // The rows of the previous test left a user name behind, and typing would be added to it.
    handler()->setUsername(QString());
    window->requestActivate();
    QTRY_VERIFY(loginItem<QQuickItem>("usernameField")->hasActiveFocus());
    type(window, kDemoUser);
    QTest::keyClick(window, Qt::Key_Tab);
    // Over what an earlier attempt left in the field.
    QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
    type(window, kDemoPassword);
    // Read before Return is pressed, because the check box goes away with the login window. The
    // stored setting is compared with it after the sign-in.
    const bool remember = rememberBox->property("checked").toBool();
    QTest::keyClick(window, Qt::Key_Return);
    // Compared without a retry: the form has to show progress as soon as the key press has been
    // handled.
    QCOMPARE(loginItemText("progressText"), QStringLiteral("Signing In..."));

    QTRY_VERIFY(application()->getMainWindow());
    QML::MainWindow *main = application()->getMainWindow();
    QTRY_VERIFY(main->isExposed());
    // One of the two windows at a time.
    QTRY_VERIFY(loginWindows().isEmpty());
    QCOMPARE(applicationSettings().value(SettingKey::RememberPassword).toBool(), remember);
    const QVector<QJsonObject> signIns = journalEntries(*m_Scenario, QStringLiteral("signIn"));
    QCOMPARE(signIns.size(), 1);
    const QJsonObject args = signIns.first().value(QStringLiteral("args")).toObject();
    QCOMPARE(args.value(QStringLiteral("username")).toString(), kDemoUser);
    // The request must not carry the password in the form in which it was typed.
    QVERIFY(args.value(QStringLiteral("password")).toString() != kDemoPassword);
    m_Scenario->setRequestDelay(QStringLiteral("signIn"), 0);
    // The picture is taken only when the window has stopped changing, so it does not catch a
    // half-drawn state.
    QVERIFY(waitUntilStill(main));
    saveScreenshot(main, QStringLiteral("sign_in/main_window.png"));
}

void tst_SignIn::secondStartRaisesTheMainWindow()
{
    QML::MainWindow *main = application()->getMainWindow();
    QVERIFY(main);
    main->showMinimized();
    QTRY_VERIFY(main->windowStates() & Qt::WindowMinimized);
    // No second process is started: the message is handed straight to the receiving method. The
    // minimised window has to come back and be visible.
    application()->onMessageReceived(QStringLiteral("activate!"));
    QTRY_VERIFY(!(main->windowStates() & Qt::WindowMinimized));
    QVERIFY(main->isVisible());
}

void tst_SignIn::signOutReturnsToTheLoginWindow()
{
    QML::MainWindow *main = application()->getMainWindow();
    QVERIFY(main);
    LogCapture capture;
    // A sign-out of 200 ms leaves the retrying checks time to find the "Signing Out..." text.
    m_Scenario->setRequestDelay(QStringLiteral("signOut"), 200);
    main->requestActivate();
    // A shortcut works only in the active window, and the X server grants activation some time
    // after it is requested.
    QTRY_VERIFY(main->isActive());
    // The window goes once the shortcut has run: no key release follows into it.
    QTest::keyPress(main, Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier);
    QTRY_VERIFY(!application()->getMainWindow());
    QTRY_VERIFY(loginWindow() && loginWindow()->isVisible());
    QTRY_COMPARE(loginItemText("progressText"), QStringLiteral("Signing Out..."));
    QTRY_COMPARE(handler()->getLoginState(), LoginHandler::SignedOut);
    QTRY_VERIFY(loginItemShown("usernameField"));
    // The user name is kept: what is left to type is the password.
    QCOMPARE(loginItemText("usernameField"), kDemoUser);
    QTRY_VERIFY(loginItem<QQuickItem>("passwordField")->hasActiveFocus());
    // The same log line ends in "yes" when the user quits, as quitFromTheLoginWindowQuitsAtOnce()
    // expects.
    QVERIFY(logged(capture, QStringLiteral("Starting logout. quitting: no")));
    QTRY_VERIFY(logged(capture, QStringLiteral("Session closed")));
    QCOMPARE(loginWindows().size(), 1);
    m_Scenario->setRequestDelay(QStringLiteral("signOut"), 0);
}

// The sign-out shortcut of every widget window reaches the action signed out too.
void tst_SignIn::signOutWhileSignedOutDoesNothing()
{
    // The pointer is kept to show at the end that the very same window is still there and was not
    // replaced.
    QML::LoginWindow *window = loginWindow();
    QVERIFY(window);
    LogCapture capture;
    application()
        ->getMenuActionProvider()
        ->getAction(Providers::MenuActionId::ActionSignOut)
        ->trigger();
    // The log line proves that the action was handled. Without it, an action that was never
    // delivered would look just like one that rightly did nothing.
    QTRY_VERIFY(logged(capture, QStringLiteral("Sign out requested while no session is open")));
    QVERIFY(!logged(capture, QStringLiteral("Starting logout")));
    QCOMPARE(loginWindow(), window);
    QCOMPARE(handler()->getLoginState(), LoginHandler::SignedOut);
}

void tst_SignIn::activeCommunicationAsksBeforeLeaving()
{
    signInAndWait();
    // Belongs to the session just opened, and is not used again after the sign-out at the end.
    Kelvo::Controllers::CommsSessionController *calls
        = application()->getSessionManager()->commsSessionController();
    QVERIFY(calls->createCall(QStringLiteral("lars.berg"), false));
    QTRY_COMPARE(calls->sessions().size(), 1);
    m_Scenario->callAnswered();
    // The question is about active communications, so the call must be answered before Quit is
    // tried.
    QTRY_VERIFY(calls->sessions().first()->callActive());
    QAction *quit
        = application()->getMenuActionProvider()->getAction(Providers::MenuActionId::ActionQuit);
    quit->trigger();
    QTRY_COMPARE(messageWindows().size(), 1);
    Message message = describe(messageWindows().first());
    QCOMPARE(message.title, QStringLiteral("Exit"));
    QCOMPARE(message.text,
             QStringLiteral("Are you sure you want to exit? All active "
                            "communications will stop on this device."));
    QCOMPARE(message.buttons.size(), 2);
    QVERIFY(message.buttons.contains(QStringLiteral("Close")));
    QVERIFY(message.buttons.contains(QStringLiteral("Exit")));
    // A second Quit only raises the question.
    quit->trigger();
    // A second window would need some time to appear, so the queue is emptied before the count is
    // repeated.
    QVERIFY(settleEvents());
    QCOMPARE(messageWindows().size(), 1);
    // "Close" declines the question: the session and the main window must both survive it, and the
    // call with them is what makes the sign-out below ask again.
    button(messageWindows().first(), QStringLiteral("Close"))->click();
    QTRY_VERIFY(messageWindows().isEmpty());
    QVERIFY(application()->getSessionManager());
    QVERIFY(application()->getMainWindow());

    application()
        ->getMenuActionProvider()
        ->getAction(Providers::MenuActionId::ActionSignOut)
        ->trigger();
    QTRY_COMPARE(messageWindows().size(), 1);
    message = describe(messageWindows().first());
    QCOMPARE(message.title, QStringLiteral("Sign Out"));
    QCOMPARE(message.text,
             QStringLiteral("Are you sure you want to sign out? All active "
                            "communications will stop on this device."));
    // Signing out asks with its own title and text. This time the user agrees, which ends the
    // session in spite of the call.
    button(messageWindows().first(), QStringLiteral("Sign Out"))->click();
    QTRY_VERIFY(!application()->getSessionManager());
    QTRY_COMPARE(handler()->getLoginState(), LoginHandler::SignedOut);
    QVERIFY(!application()->getMainWindow());
}

// A changed configuration reaches the client at the next sign-in that asks for it.
void tst_SignIn::configurationDecidesHowTheSessionIsShown()
{
    signInAndWait();
    m_Scenario->configurationChange({{4, true}});
    signOutAndWait();
    // Set before each sign-in that is to fetch the changed configuration.
    handler()->setReconfigure(true);
    signInAndWait();
    QML::MainWindow *main = application()->getMainWindow();
    // With item 4 on, the main window still comes, but minimised.
    QTRY_VERIFY(main->windowStates() & Qt::WindowMinimized);

    // Item 4 is taken back together with switching item 0 on, so that the next sign-in shows the
    // effect of item 0 alone.
    m_Scenario->configurationChange({{0, true}, {4, false}});
    signOutAndWait();
    handler()->setReconfigure(true);
    QTRY_VERIFY(loginWindow());
    // The steps of signInAndWait() are written out, because its wait for a main window would fail:
    // with item 0 on there is none.
    handler()->setUsername(kDemoUser);
    handler()->setPassword(kDemoPassword);
    handler()->beginSignin();
    QTRY_VERIFY(application()->getClient()->currentSession());
    // Not taken over: the login window closes and no main window comes.
    QTRY_VERIFY(loginWindows().isEmpty());
    // The client has a session here, but the application has no manager for it. That separates a
    // session that is not taken over from a sign-in that failed.
    QVERIFY(!application()->getMainWindow());
    QVERIFY(!application()->getSessionManager());
    // Item 0 is switched off again and the next sign-in told to fetch the configuration, so that
    // it does not meet this state.
    m_Scenario->configurationChange({{0, false}});
    handler()->setReconfigure(true);
    // The application holds no session that its sign-out action could close, so the client is told
    // directly.
    application()->getClient()->cbActionSignout();
    QTRY_VERIFY(loginWindow() && loginWindow()->isVisible());
}

// The shown prompts: windows that hold the credentials form.
QList<QWidget *> credentialsDialogs()
{
    QList<QWidget *> found;
    const QWidgetList widgets = QApplication::topLevelWidgets();
    // The form is looked for among the children of each top-level window, so the result is the
    // window around the form and not the form itself.
    for (QWidget *widget : widgets)
        if (widget->isVisible()
            && widget->findChild<QDialog *>(QStringLiteral("credentialsDialog")))
            found.append(widget);
    return found;
}

// The prompt runs modally: it is read and answered from inside its own loop.
void tst_SignIn::proxyAsksOnceForCredentials()
{
    m_Scenario->clearJournal();
    // Stays at -1 if the timer never found a prompt, which the comparison with 1 then tells apart
    // from a wrong number of windows.
    int prompts = -1;
    QString title;
    QStringList texts;
    QTimer answerer;
    int ticksSeen = 0;
    answerer.setInterval(100);
    connect(&answerer, &QTimer::timeout, this, [&] {
        const QList<QWidget *> dialogs = credentialsDialogs();
        // A tick after the first prompt appeared, so that the second request is in too.
        if (dialogs.isEmpty() || ++ticksSeen < 2)
            return;
        // Stopped before anything is answered, so that no further tick can fill in a prompt again.
        answerer.stop();
        prompts = dialogs.size();
        QWidget *dialog = dialogs.first();
        title = dialog->windowTitle();
        const QList<QLabel *> labels = dialog->findChildren<QLabel *>();
        for (const QLabel *label : labels)
            texts.append(label->text());
        // The two fields are told apart by their echo mode: the one that hides its text gets the
        // password, the other the user name.
        const QList<QLineEdit *> fields = dialog->findChildren<QLineEdit *>();
        for (QLineEdit *field : fields)
            field->setText(field->echoMode() == QLineEdit::Password
                               ? QStringLiteral("Proxy-Secret-7")
                               : QStringLiteral("proxyuser"));
        // A second pass, so that both fields are filled before Return in the password field
        // submits the form.
        for (QLineEdit *field : fields)
            if (field->echoMode() == QLineEdit::Password)
                QTest::keyClick(field, Qt::Key_Return);
    });
    // Must run before the requests are made: once the prompt's own loop has started, only the
    // timer gets to act on it.
    answerer.start();
    m_Scenario->proxyCredentialsRequest(QStringLiteral("proxy.orvik.example"));
    m_Scenario->proxyCredentialsRequest(QStringLiteral("proxy.orvik.example"));
    // Two requests for the same server lead to one prompt but two answers, so neither request is
    // left waiting.
    QTRY_COMPARE(journalEntries(*m_Scenario, QStringLiteral("proxyCredentials")).size(), 2);
    QCOMPARE(prompts, 1);
    QCOMPARE(title, QStringLiteral("Proxy Authentication"));
    QVERIFY(texts.contains(
        QStringLiteral("Proxy authentication required for server: proxy.orvik.example:8080")));
    // The request that came while the prompt was open got no credentials of its own.
    QString answers;
    const QVector<QJsonObject> handedBack
        = journalEntries(*m_Scenario, QStringLiteral("proxyCredentials"));
    for (const QJsonObject &entry : handedBack)
        answers += QString::fromUtf8(QJsonDocument(entry).toJson());
    // The answers are searched as one text: the user name has to be in them, while the password
    // must not appear as it was typed.
    QVERIFY(answers.contains(QStringLiteral("proxyuser")));
    QVERIFY(!answers.contains(QStringLiteral("Proxy-Secret-7")));
    QTRY_VERIFY(credentialsDialogs().isEmpty());
}

// The login window's menu bar: File, Edit and Help show, Window (only
// separators) does not; cancelling shows only while signing in runs.
void tst_SignIn::loginMenuBarShowsItsRows_data()
{
    QTest::addColumn<int>("menu");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("file") << int(Utils::MenuBar::MenuId::EFileOrAppName) << true
                          << QStringList{"About Pellam", "Options...", "Sign In",
                                         "Exit Pellam\tCtrl+Shift+Q"};
    QTest::newRow("edit") << int(Utils::MenuBar::MenuId::EEdit) << true
                          << QStringList{"Cut\tCtrl+X", "Copy\tCtrl+C", "Paste\tCtrl+V",
                                         "Select All\tCtrl+A"};
    // The list of rows stays empty and is not compared, as the test reads rows only for a menu
    // that shows.
    QTest::newRow("window") << int(Utils::MenuBar::MenuId::EWindow) << false << QStringList();
    QTest::newRow("help") << int(Utils::MenuBar::MenuId::EHelp) << true << QStringList{"Help\tF1"};
}

void tst_SignIn::loginMenuBarShowsItsRows()
{
    QFETCH(int, menu);
    QFETCH(bool, visible);
    QFETCH(QStringList, rows);
    QTRY_COMPARE(handler()->getLoginState(), LoginHandler::SignedOut);
    Utils::Menu::MenuItem *item = loginMenuRow(menu);
    QVERIFY(item);
    QCOMPARE(item->isVisible(), visible);
    if (visible)
        QCOMPARE(shownRows(item), rows);
    Utils::Menu::MenuItem *cancel = loginMenuRow(Utils::MenuBar::ActionId::ECancelSignIn);
    QVERIFY(!cancel->isVisible());
    // The state is set by hand, so nothing is really signing in. The rows must follow at once, and
    // the checks below do not retry: cancelling takes the place of signing in, and goes again when
    // the state is SignedOut.
    handler()->setLoginState(LoginHandler::SigningIn);
    QVERIFY(cancel->isVisible());
    QVERIFY(!loginMenuRow(Utils::MenuBar::ActionId::ESignIn)->isVisible());
    handler()->setLoginState(LoginHandler::SignedOut);
    QVERIFY(!cancel->isVisible());
}

// Edit > Copy copies the selection only; Paste takes what another program
// put on the clipboard, and the sign-in that follows uses it.
void tst_SignIn::editMenuActsOnTheFocusedField()
{
    using Utils::MenuBar::ActionId;
    QML::LoginWindow *window = loginWindow();
    QVERIFY(window);
    window->requestActivate();
    QTRY_VERIFY(window->isActive());
    // A filled user name leaves the focus on the password: a click goes back.
    auto *field = loginItem<QQuickItem>("usernameField");
    // Clicks the middle of the field. Its own coordinates are turned into those of the scene,
    // which are the window's.
    QTest::mouseClick(
        window, Qt::LeftButton, Qt::NoModifier,
        field->mapToScene(QPointF(field->width() / 2, field->height() / 2)).toPoint());
    QTRY_VERIFY(field->hasActiveFocus());
    QClipboard *clipboard = QGuiApplication::clipboard();
    // A marker: if Copy wrongly acted without a selection, this text would be replaced.
    clipboard->setText(QStringLiteral("before"));
    Utils::Menu::MenuItem *copy = loginMenuRow(ActionId::ECopy);
    Utils::Menu::MenuItem *cut = loginMenuRow(ActionId::ECut);
    Utils::Menu::MenuItem *selectAll = loginMenuRow(ActionId::ESelectAll);
    Utils::Menu::MenuItem *paste = loginMenuRow(ActionId::EPaste);

    selectAll->trigger();
    // Typing over the selection replaces what the field held and leaves nothing selected, which is
    // the state the next checks need.
    type(window, QStringLiteral("kim@orvik.example"));
    QCOMPARE(loginItemText("usernameField"), QStringLiteral("kim@orvik.example"));
    QVERIFY(!copy->isEnabled());
    QVERIFY(!cut->isEnabled());
    QVERIFY(selectAll->isEnabled());
    // Triggered although the row is disabled: the clipboard has to stay as it was even then.
    copy->trigger();
    QCOMPARE(clipboard->text(), QStringLiteral("before"));

    selectAll->trigger();
    // With the text selected, Copy and Cut become available, and the clipboard changes from
    // "before" to the user name.
    QTRY_VERIFY(copy->isEnabled());
    QVERIFY(cut->isEnabled());
    copy->trigger();
    QTRY_COMPARE(clipboard->text(), QStringLiteral("kim@orvik.example"));

    clipboard->setText(QStringLiteral("lee@orvik.example"));
    // The row follows the clipboard's content, and the notice of a change may take a moment.
    QTRY_VERIFY(paste->isEnabled());
    selectAll->trigger();
    paste->trigger();
    QTRY_COMPARE(loginItemText("usernameField"), QStringLiteral("lee@orvik.example"));
    QTest::keyClick(window, Qt::Key_Tab);
    // The wrong password makes sure that no session is opened, while the request still shows which
    // user name was sent.
    type(window, QStringLiteral("not-the-password"));
    QTest::keyClick(window, Qt::Key_Return);
    QTRY_COMPARE(messageWindows().size(), 1);
    const QVector<QJsonObject> signIns = journalEntries(*m_Scenario, QStringLiteral("signIn"));
    // The journal was not cleared here and holds earlier sign-ins, so the latest entry is the one
    // that counts.
    QCOMPARE(signIns.last()
                 .value(QStringLiteral("args"))
                 .toObject()
                 .value(QStringLiteral("username"))
                 .toString(),
             QStringLiteral("lee@orvik.example"));
    handler()->setLoginState(LoginHandler::SigningOut);
    QTRY_VERIFY(messageWindows().isEmpty());
    handler()->setLoginState(LoginHandler::SignedOut);

    // The File menu opened from the keyboard, for people to look at.
    window->requestActivate();
    QTRY_VERIFY(window->isActive());
    QTest::keyClick(window, Qt::Key_F, Qt::AltModifier);
    QVERIFY(waitForPopupDrawn(window));
    QVERIFY(waitUntilStill(window));
    // An open menu can reach beyond the login window, so the area is widened by 120 pixels to the
    // right: a frame 285 wide gives a picture 405 wide. It is cut from the whole screen, because a
    // grab of the login window could leave the menu out.
    const QRect area = window->frameGeometry().adjusted(0, 0, 120, 0);
    const QString path = QStringLiteral(PELLAM_SCREENSHOT_DIR "/sign_in/login_menu_bar.png");
    QVERIFY(window->screen()
                ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
                .toImage()
                .save(path));
    qInfo("screenshot: %s", qPrintable(path));
    // Closes the menu, so that it does not take the shortcut that the next function sends.
    QTest::keyClick(window, Qt::Key_Escape);
}

void tst_SignIn::quitFromTheLoginWindowQuitsAtOnce()
{
    QML::LoginWindow *window = loginWindow();
    QVERIFY(window);
    // Watches the client's quit signal, so the request to quit can be counted without the test
    // process ending.
    QSignalSpy quit(application()->getClient(), &Kelvo::Client::quit);
    LogCapture capture;
    window->requestActivate();
    QTRY_VERIFY(window->isActive());
    QTest::keyClick(window, Qt::Key_Q, Qt::ControlModifier | Qt::ShiftModifier);
    QTRY_COMPARE(quit.count(), 1);
    QVERIFY(logged(capture, QStringLiteral("Starting logout. quitting: yes")));
    // Nobody is in a call and no session is open, so there is nothing to ask about before leaving.
    QVERIFY(messageWindows().isEmpty());
}

// The server is declared first and is thus destroyed last, after the application has closed its
// windows on it. If it does not start, the process ends with 1 before any Qt application exists.
// The renderer is set up before the application, because it must be settled when the first Qt
// Quick window is made.
PELLAM_TEST_ENTRY(int argc, char *argv[])
{
    XvfbServer server;
    if (!server.startForThisProcess())
        return 1;
    // The program's renderer: the software one unless "--opengl" is given.
    ProcessEntry::configureRenderer(ProcessEntry::argumentList(argc, argv));
    ProcessEntry::applySceneGraphBackend();
    NimbraApplication application(argc, argv);
    tst_SignIn test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_sign_in.moc"
