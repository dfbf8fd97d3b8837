// The login window on a real X server (an Xvfb of the test's own) over a core
// client and its simulated server: what the user types, what the window shows
// while signing in and after a refusal, what it writes and logs.
#include "Providers/branded_image_provider.h"
#include "Utils/Web/forgot_password_url.h"
#include "Utils/Windows/shared_qml_engine_helper.h"
#include "libqml/components/login_window.h"
#include "libqml/items/tool_tip_view.h"
#include "libqml/qml_types.h"
#include "libqml/utils/style.h"
#include "xvfb_server.h"

#include <kelvo/client.h>
#include <kelvo/login_handler.h>
#include <kelvo/setting/settings.h>
#include <kelvo/sim/scenario.h>
#include <kelvo/utils/key_storage.h>
#include <quor/log_capture.h>

#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUrlQuery>
#include <QtGui/QAccessible>
#include <QtGui/QClipboard>
#include <QtGui/QCursor>
#include <QtGui/QScreen>
#include <QtQml/QQmlEngine>
#include <QtQml/QQmlListReference>
#include <QtQuick/QQuickItem>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QAction>
#include <QtWidgets/QApplication>

#include <memory>

using Kelvo::Client;
using Kelvo::LoginHandler;
using Kelvo::Sessions::SessionManagerBase;
using Kelvo::Setting::SettingKey;
using Kelvo::Setting::Settings;

namespace {

// The simulated server accepts this pair, as demoUserSignsInWithTabAndReturn shows by reaching
// SignedIn.
const QString kDemoUser = QStringLiteral("demo@orvik.example");
const QString kDemoPassword = QStringLiteral("Orvik-Demo-2022");

// Saved for people to look at.
void saveScreenshot(const QImage &shot, const QString &name)
{
    // The macro has to be a string literal, since it is joined with the slash at compile time.
    const QString path = QStringLiteral(PELLAM_SCREENSHOT_DIR "/") + name;
    // save() does not create missing folders, so they are made first; mkpath also succeeds when
    // they already exist.
    QDir().mkpath(QFileInfo(path).absolutePath());
    // A failure here marks the running test as failed but returns only from this helper, so the
    // caller goes on.
    QVERIFY(shot.save(path));
    qInfo("screenshot: %s", qPrintable(path));
}

// Works on the location given to setPath() in initTestCase(), so it must not be called before
// that.
Settings applicationSettings()
{
    return Settings(SettingKey::ApplicationType);
}

// A core client signed out on the built-in world, and its login window shown.
class Fixture
{
public:
    // shown: false leaves the loaded window unshown.
    explicit Fixture(const QString &folder, bool shown = true)
        : client(nullptr, nullptr)
        , scenario(client)
    {
        // Replies come without simulated delay. A test that has to observe a state in between
        // slows down a single request with setRequestDelay().
        scenario.setLatency(0);
        // Comes before the removal of the credential files, because fixtures of earlier tests used
        // the same folder and the same file names.
        Kelvo::Utils::KeyStorage::ReleasePlatformResources();
        // Together with the next removal this makes each fixture start without saved credentials;
        // a file that is not there is no error.
        QFile::remove(folder + QStringLiteral("/credentials_encrypted.db"));
        QFile::remove(folder + QStringLiteral("/credentials.dat"));
        const bool initialized
            = client.Initialize(folder + QStringLiteral("/credentials_encrypted.db"),
                                folder + QStringLiteral("/credentials.dat"), nullptr);
        // Connected before the initializer is started. wait() below gives up after its default of
        // five seconds and returns false, which leaves the fixture not ready.
        QSignalSpy proxy(&client, &Client::proxyInitializerFinished);
        client.createProxyInitializer();
        window = std::make_unique<QML::LoginWindow>(handler(), nullptr, nullptr);
        // The order counts: the chain stops at the first failure, so the window is activated only
        // over an initialized client whose proxy setup has finished.
        m_Ready = initialized && proxy.wait() && window->activate();
        if (m_Ready && shown) {
            window->show();
            window->requestActivate();
            // Key events are sent to the window's focused item, and active focus needs an active
            // window, so both waits must succeed before a test types.
            m_Ready = QTest::qWaitForWindowExposed(window.get())
                && QTest::qWaitForWindowActive(window.get());
        }
    }

    // QVERIFY cannot end a test from inside a constructor, so the outcome is kept here. Tests
    // check it first, because the helpers below use the root object without looking.
    bool ready() const { return m_Ready; }
    LoginHandler *handler() const { return client.getLoginHandler(); }

    template<typename T = QObject>
    T *item(const char *name) const
    {
        // Searches the whole tree by objectName and returns null if nothing matches. text() and
        // shown() use the result directly, so they may be given only names that exist.
        return window->rootObject()->findChild<T *>(QLatin1String(name));
    }

    QString text(const char *name) const { return item(name)->property("text").toString(); }
    // Answers for the effective visibility: an item inside a hidden parent counts as not shown.
    bool shown(const char *name) const { return item<QQuickItem>(name)->isVisible(); }

    // Types into the focused user-name box, Tab, the password, Return.
    void signIn(const QString &user, const QString &password)
    {
        // Relies on the user-name box having the focus already, and on Tab leading from there to
        // the password; callers wait for that focus first.
        type(user);
        QTest::keyClick(window.get(), Qt::Key_Tab);
        type(password);
        QTest::keyClick(window.get(), Qt::Key_Return);
    }

    void type(const QString &text)
    {
        // Each character is sent as a Latin-1 key, so the text must stay within that range; others
        // would arrive as a null character.
        for (const QChar c : text)
            QTest::keyClick(window.get(), c.toLatin1());
    }

    // The member order matters: the scenario is built on the client and the window on the client's
    // login handler. Members are destroyed in reverse, so the window goes first and the client
    // last.
    Client client;
    Kelvo::Sim::Scenario scenario;
    std::unique_ptr<QML::LoginWindow> window;

private:
    bool m_Ready = false;
};

} // namespace

// Each test that needs a window builds its own Fixture, so no login state is carried over. Engine,
// style, image provider and settings location are set up once for all of them, and init() and
// cleanup() reset the stored language and the run mode between tests.
class TestLoginWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void windowIsTitledAndSizedForTheWindowManager();
    void menuBarComesAfterTheFirstFrameInTheLineKeptForIt();
    void signedOutFormScreenshot();
    void demoUserSignsInWithTabAndReturn();
    void tabReachesEveryControlOfTheForm();
    void formIsMadeWithoutTheControlLibrary();
    void fieldsShowWhatIsTypedAndName();
    void editMenuActsOnTheField_data();
    void editMenuActsOnTheField();
    void settingsOpenOnlyWhileSignedOutOrInitializing_data();
    void settingsOpenOnlyWhileSignedOutOrInitializing();
    void settingsMenuShowsTheRowsThatApply_data();
    void settingsMenuShowsTheRowsThatApply();
    void settingsButtonTooltipShowsBesideIt();
    void accessCodeIsEditedAndDiscoveryFailureReported_data();
    void accessCodeIsEditedAndDiscoveryFailureReported();
    void loginModesHaveTheirNames_data();
    void loginModesHaveTheirNames();
    void forgotPasswordAddressCarriesTheLanguage_data();
    void forgotPasswordAddressCarriesTheLanguage();
    void closedWindowAsksTheClientAndIsDeleted();

private:
    QString folder() const { return m_Dir.path(); }

    // Holds the settings and the credential files of all tests and is deleted together with this
    // object.
    QTemporaryDir m_Dir;
};

void TestLoginWindow::initTestCase()
{
    // The window title is expected to be this name, see windowIsTitledAndSizedForTheWindowManager.
    QCoreApplication::setApplicationName(QStringLiteral("Pellam"));
    // The tests read X properties and grab X windows, so another platform plugin is refused before
    // any of them starts.
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    // Has to precede every use of the settings, so that tests read and write in the temporary
    // folder.
    Settings::setPath(SettingKey::ApplicationType, m_Dir.filePath(QStringLiteral("settings")));
    // Owned by this object. The engine is reached through the static getter from here on, first of
    // all for the image provider below.
    new Utils::SharedQmlEngineHelper(this);
    QML::registerQmlTypes();
    new QML::Style(true, this);
    // Images are looked up by this id when QML loads them, so the provider must be known to the
    // engine before the first login window is made.
    Utils::SharedQmlEngineHelper::getSharedQmlEngine()->addImageProvider(
        Providers::BrandedImageProvider::providerId, Providers::BrandedImageProvider::instance());
}

void TestLoginWindow::init()
{
    // Later checks compare English labels such as Sign In, and one test stores another language,
    // so the choice is emptied before each test and row.
    applicationSettings().setValue(SettingKey::InterfaceLanguage, QString());
}

void TestLoginWindow::cleanup()
{
    // The access-code test switches the run mode for the whole process. Resetting it here works
    // even when that test stops at a failed check.
    Settings::setRunMode(Settings::FullClient);
}

void TestLoginWindow::windowIsTitledAndSizedForTheWindowManager()
{
    // Started before the fixture, because the Loading QML message is written while the window is
    // being set up.
    Quor::Core::Logging::LogCapture capture;
    Fixture test(folder());
    QVERIFY(test.ready());
    QCOMPARE(test.window->title(), QStringLiteral("Pellam"));
    QVERIFY(capture.messages().join(QLatin1Char('\n')).contains(QStringLiteral("Loading QML")));
    // The hints are read back from the X server, which may receive them a little later, hence the
    // retry. Minimum and maximum share the width of 285, so only the height can change, from 445
    // to 635.
    QTRY_VERIFY(xprop(*test.window, QStringLiteral("WM_NORMAL_HINTS"))
                    .contains(QStringLiteral("program specified minimum size: 285 by 445")));
    // Needs no retry: it is part of the same property that was just seen complete.
    QVERIFY(xprop(*test.window, QStringLiteral("WM_NORMAL_HINTS"))
                .contains(QStringLiteral("program specified maximum size: 285 by 635")));
}

// The window's first frame goes out without the menu bar, whose line is kept
// free; the bar then takes that line, so the form never moves.
void TestLoginWindow::menuBarComesAfterTheFirstFrameInTheLineKeptForIt()
{
    // Left unshown so that the layout can be measured before any frame has been drawn.
    Fixture test(folder(), false);
    QVERIFY(test.ready());
    QObject *root = test.window->rootObject();
    const int line = root->property("menuBarLineHeight").toInt();
    QVERIFY(line >= 20);
    QVERIFY(!root->property("hasMenuBar").toBool());
    // The height is already taken up although no bar exists yet.
    QCOMPARE(root->property("menubarHeight").toInt(), line);
    auto *background = test.item<QQuickItem>("background");
    const qreal formTop = background->mapToScene(QPointF(0, 0)).y();
    QCOMPARE(formTop, qreal(line));

    test.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(test.window.get()));
    QTRY_VERIFY(root->property("hasMenuBar").toBool());
    // Forces one more frame after the bar has appeared, so that a shift caused by the bar would be
    // in place before the positions are compared again.
    QSignalSpy frames(test.window.get(), &QQuickWindow::frameSwapped);
    test.window->update();
    QVERIFY(frames.wait(5000));
    QCOMPARE(root->property("menubarHeight").toInt(), line);
    QCOMPARE(background->mapToScene(QPointF(0, 0)).y(), formTop);
    QObject *bar = root->property("menuBar").value<QObject *>();
    QVERIFY(bar);
    // An empty bar would pass the height checks too, so its menus are counted.
    QVERIFY(QQmlListReference(bar, "menus").count() > 0);
}

void TestLoginWindow::signedOutFormScreenshot()
{
    Fixture test(folder());
    QVERIFY(test.ready());
    QCOMPARE(test.handler()->getLoginState(), LoginHandler::SignedOut);
    QVERIFY(test.shown("usernameField"));
    QCOMPARE(test.item("mainButton")->property("label").toString(), QStringLiteral("Sign In"));
    QVERIFY(test.shown("forgotPasswordLink"));
    QVERIFY(!test.shown("progress"));
    QQuickItem *button = test.item<QQuickItem>("mainButton");
    // Samples halfway across and a quarter of the way down: on a button 200 by 40 that is the
    // point (100, 10).
    const QPoint centre
        = button->mapToScene(QPointF(button->width() / 2, button->height() / 4)).toPoint();
    // Filled inside the polled condition below. Every retry grabs the window from the screen
    // again, and the grab that passed is the one saved. The null check comes first because a
    // failed grab has no pixels to compare.
    QImage shot;
    // The button stands out from the window's background once the form is drawn.
    QTRY_VERIFY_WITH_TIMEOUT(
        (shot = test.window->screen()->grabWindow(test.window->winId()).toImage(),
         !shot.isNull() && shot.pixel(2, 2) != shot.pixel(centre)),
        5000);
    saveScreenshot(shot, QStringLiteral("login_window.png"));
}

void TestLoginWindow::demoUserSignsInWithTabAndReturn()
{
    Fixture test(folder());
    QVERIFY(test.ready());
    // Without this delay the reply could come too soon for the checks of the signing-in state;
    // only this request is slowed down.
    test.scenario.setRequestDelay(QStringLiteral("signIn"), 50);
    QTRY_VERIFY(test.item<QQuickItem>("usernameField")->hasActiveFocus());
    test.signIn(kDemoUser, kDemoPassword);
    // Checked without waiting: the key press has to change the state at once, before any reply.
    QCOMPARE(test.handler()->getLoginState(), LoginHandler::SigningIn);
    QVERIFY(test.shown("progress"));
    QCOMPARE(test.text("progressText"), QStringLiteral("Signing In..."));
    // The same button that starts signing in now cancels it.
    QCOMPARE(test.item("mainButton")->property("label").toString(), QStringLiteral("Cancel"));
    // The retry runs the event loop, which lets the delayed reply arrive.
    QTRY_COMPARE(test.handler()->getLoginState(), LoginHandler::SignedIn);
    QCOMPARE(test.client.currentSession()->getUsername(), kDemoUser);
    QVERIFY(!test.shown("progress"));
    QVERIFY(!test.shown("usernameField"));
}

// Tab from the user name walks through every control a person can act on,
// each shown and enabled, and comes back round; a check box reached so shows
// its focus ring.
void TestLoginWindow::tabReachesEveryControlOfTheForm()
{
    Fixture test(folder());
    QVERIFY(test.ready());
    QTRY_VERIFY(test.item<QQuickItem>("usernameField")->hasActiveFocus());
    test.type(kDemoUser);
    QTest::keyClick(test.window.get(), Qt::Key_Tab);
    // With both boxes filled, the walk starts on the password field, where the focus already is.
    test.type(QStringLiteral("secret"));
    QStringList stops;
    // Six stops are recorded, each before the next Tab: the password field first, and the user
    // name last, which closes the circle.
    for (int step = 0; step < 6; ++step) {
        QQuickItem *focused = test.window->activeFocusItem();
        QVERIFY(focused);
        QVERIFY(focused->isVisible() && focused->isEnabled());
        QString name = focused->objectName();
        // The focus may sit on an unnamed inner part of a control, so the name is taken from the
        // nearest named parent. It stays empty if there is none, and the comparison then fails.
        for (QQuickItem *up = focused; name.isEmpty() && up; up = up->parentItem())
            name = up->objectName();
        stops << name;
        // Taken while the focus rests here, since the Tab below moves it on.
        if (name == QLatin1String("rememberPassword"))
            saveScreenshot(test.window->grabWindow(),
                           QStringLiteral("login_window_check_box_focused.png"));
        QTest::keyClick(test.window.get(), Qt::Key_Tab);
    }
    const QStringList expected{
        QStringLiteral("passwordField"),      QStringLiteral("mainButton"),
        QStringLiteral("forgotPasswordLink"), QStringLiteral("rememberPassword"),
        QStringLiteral("settingsButton"),     QStringLiteral("usernameField")};
    QCOMPARE(stops, expected);
}

// The signed-out form is drawn by plain Qt Quick items: no text field or
// combo box of the control library is made for it.
void TestLoginWindow::formIsMadeWithoutTheControlLibrary()
{
    Fixture test(folder());
    QVERIFY(test.ready());
    QVERIFY(test.shown("usernameField"));
    const QList<QQuickItem *> items = test.window->rootObject()->findChildren<QQuickItem *>();
    for (QQuickItem *item : items) {
        // A type defined in a QML file gets a class name of the file's name, _QMLTYPE and a
        // number, so only the start can be compared.
        const QString type = QLatin1String(item->metaObject()->className());
        QVERIFY2(!type.startsWith(QLatin1String("TextField_QMLTYPE"))
                     && !type.startsWith(QLatin1String("ComboBox_QMLTYPE")),
                 qPrintable(type));
    }
}

// What is typed shows in the user name and as bullets in the password; the
// user name is named to accessibility by its label and text, the password
// says it is one, and a selection made by mouse is kept.
void TestLoginWindow::fieldsShowWhatIsTypedAndName()
{
    Fixture test(folder());
    QVERIFY(test.ready());
    QTRY_VERIFY(test.item<QQuickItem>("usernameField")->hasActiveFocus());
    test.type(QStringLiteral("ann"));
    QTest::keyClick(test.window.get(), Qt::Key_Tab);
    QTRY_VERIFY(test.item<QQuickItem>("passwordField")->hasActiveFocus());
    test.type(QStringLiteral("pw"));
    QCOMPARE(test.text("usernameField"), QStringLiteral("ann"));
    // The text has to reach the login handler as well, not only the box.
    QCOMPARE(test.handler()->username(), QStringLiteral("ann"));
    QCOMPARE(test.text("passwordField"), QStringLiteral("pw"));
    // One bullet for each of the two characters, while the text property keeps the real password.
    QCOMPARE(test.item("passwordField")->property("displayText").toString(),
             QStringLiteral("\u25CF\u25CF"));
    const struct
    {
        const char *field;
        QString name;
        bool password;
    } rows[] = {{"usernameField", QStringLiteral("Username ann"), false},
                // Qt gives accessibility no name of a password field.
                {"passwordField", QString(), true}};
    for (const auto &row : rows) {
        // Asks for what a screen reader would get, so the role, name and password state are
        // checked as they appear to it.
        QAccessibleInterface *accessible
            = QAccessible::queryAccessibleInterface(test.item(row.field));
        QVERIFY(accessible);
        QCOMPARE(accessible->role(), QAccessible::EditableText);
        // For the user name this is the label followed by the typed text.
        QCOMPARE(accessible->text(QAccessible::Name), row.name);
        QCOMPARE(accessible->state().passwordEdit, row.password);
    }
    // A double click on the user name selects its word.
    QQuickItem *user = test.item<QQuickItem>("usernameField");
    // Twelve from the left edge, because the word is short and the middle of the field may lie
    // beyond it.
    const QPoint inside = user->mapToScene(QPointF(12, user->height() / 2)).toPoint();
    QTest::mouseDClick(test.window.get(), Qt::LeftButton, Qt::NoModifier, inside);
    QTRY_COMPARE(user->property("selectedText").toString(), QStringLiteral("ann"));
    // The focus was on the password, so the click must have moved it back too.
    QVERIFY(user->hasActiveFocus());
    saveScreenshot(test.window->grabWindow(), QStringLiteral("login_window_fields_typed.png"));
}

void TestLoginWindow::editMenuActsOnTheField_data()
{
    // The entry to trigger, the text expected to be left in the field, and the clipboard
    // afterwards. Each row starts with ann selected in the field and bob on the clipboard.
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("clipboard");
    QTest::newRow("cut") << QStringLiteral("Cu&t") << QString() << QStringLiteral("ann");
    QTest::newRow("copy") << QStringLiteral("&Copy") << QStringLiteral("ann")
                          << QStringLiteral("ann");
    // Paste replaces the selection: ann goes, bob comes in.
    QTest::newRow("paste") << QStringLiteral("&Paste") << QStringLiteral("bob")
                           << QStringLiteral("bob");
    // Unlike Cut, Delete and Clear empty the field without touching the clipboard.
    QTest::newRow("delete") << QStringLiteral("Delete") << QString() << QStringLiteral("bob");
    QTest::newRow("clear") << QStringLiteral("Clear") << QString() << QStringLiteral("bob");
}

// A right click on the user name opens its edit menu with the entries of a
// text field; each acts on the field's selection.
void TestLoginWindow::editMenuActsOnTheField()
{
    QFETCH(QString, entry);
    QFETCH(QString, left);
    QFETCH(QString, clipboard);
    Fixture test(folder());
    QVERIFY(test.ready());
    QTRY_VERIFY(test.item<QQuickItem>("usernameField")->hasActiveFocus());
    test.type(QStringLiteral("ann"));
    QGuiApplication::clipboard()->setText(QStringLiteral("bob"));
    // Selects the whole text, so that every entry has something to act on.
    QTest::keyClick(test.window.get(), Qt::Key_A, Qt::ControlModifier);
    QQuickItem *user = test.item<QQuickItem>("usernameField");
    QCOMPARE(user->property("selectedText").toString(), QStringLiteral("ann"));
    const QPoint inside
        = user->mapToScene(QPointF(user->width() / 2, user->height() / 2)).toPoint();
    // The right click must leave the selection standing, or Cut and Copy would have nothing to
    // take.
    QTest::mouseClick(test.window.get(), Qt::RightButton, Qt::NoModifier, inside);
    QObject *menu = user->property("editMenu").value<QObject *>();
    QVERIFY(menu);
    QStringList entries;
    QObject *chosen = nullptr;
    // Reads the list property of the QML menu by its name, without needing the menu's C++ type.
    const QQmlListReference rows(menu, "items");
    for (int index = 0; index < rows.count(); ++index) {
        QObject *row = rows.at(index);
        const QString text = row->property("text").toString();
        entries << text;
        if (text == entry)
            chosen = row;
    }
    // Entries are compared with their mnemonic marks, as in Cu&t. The two empty strings are rows
    // without text between the groups.
    QCOMPARE(entries,
             (QStringList{QStringLiteral("&Undo"), QStringLiteral("&Redo"), QString(),
                          QStringLiteral("Cu&t"), QStringLiteral("&Copy"), QStringLiteral("&Paste"),
                          QStringLiteral("Delete"), QStringLiteral("Clear"), QString(),
                          QStringLiteral("Select All")}));
    QVERIFY(chosen);
    QVERIFY(chosen->property("enabled").toBool());
    // Closes the open menu without choosing anything; the entry is then triggered directly, so no
    // click position inside the menu is needed.
    QMetaObject::invokeMethod(menu, "__dismissMenu");
    QVERIFY(QMetaObject::invokeMethod(chosen, "trigger"));
    QTRY_COMPARE(test.text("usernameField"), left);
    // Edits made from the menu have to reach the login handler just like typed ones.
    QCOMPARE(test.handler()->username(), left);
    QCOMPARE(QGuiApplication::clipboard()->text(), clipboard);
}

void TestLoginWindow::settingsOpenOnlyWhileSignedOutOrInitializing_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("opens");
    QTest::newRow("signed out") << int(LoginHandler::SignedOut) << true;
    QTest::newRow("initializing") << int(LoginHandler::Initializing) << true;
    QTest::newRow("signing in") << int(LoginHandler::SigningIn) << false;
    QTest::newRow("signing out") << int(LoginHandler::SigningOut) << false;
}

void TestLoginWindow::settingsOpenOnlyWhileSignedOutOrInitializing()
{
    QFETCH(int, state);
    QFETCH(bool, opens);
    Fixture test(folder());
    QVERIFY(test.ready());
    // Sets the state directly, so no request to the server is needed to get there.
    test.handler()->setLoginState(LoginHandler::LoginState(state));
    QSignalSpy changed(test.window.get(), &QML::LoginWindow::settingsVisibleChanged);
    test.window->showSettings();
    QCOMPARE(test.window->settingsVisible(), opens);
    // A refused request must be silent: one signal if the settings opened, none otherwise.
    QCOMPARE(changed.count(), opens ? 1 : 0);
    QCOMPARE(test.window->getHelpContext(), QStringLiteral("loginWindow"));
    test.window->hideSettings();
    // hideSettings() emits its signal even when the settings were not shown; otherwise last()
    // would have no entry to return in the refused rows.
    QCOMPARE(changed.last().first().toBool(), false);
    test.window->setSettingsVisible(false);
    // Setting false again adds nothing. Where the settings opened the count is 1 + 1 + 0 = 2,
    // where they were refused 0 + 1 + 0 = 1.
    QCOMPARE(changed.count(), opens ? 2 : 1);
}

void TestLoginWindow::settingsMenuShowsTheRowsThatApply_data()
{
    QTest::addColumn<bool>("preferencesAction");
    QTest::addColumn<bool>("settingsShown");
    QTest::addColumn<QStringList>("rows");
    // The Options row needs a preferences action, and while the settings are shown Login takes its
    // place. Help is in each of these cases.
    QTest::newRow("no preferences") << false << false << QStringList{"Help"};
    QTest::newRow("preferences") << true << false << QStringList{"Options", "Help"};
    QTest::newRow("settings shown") << true << true << QStringList{"Login", "Help"};
}

void TestLoginWindow::settingsMenuShowsTheRowsThatApply()
{
    QFETCH(bool, preferencesAction);
    QFETCH(bool, settingsShown);
    QFETCH(QStringList, rows);
    Fixture test(folder());
    QVERIFY(test.ready());
    QAction preferences(QStringLiteral("Preferences"));
    QSignalSpy triggered(&preferences, &QAction::triggered);
    if (preferencesAction)
        test.window->setPreferencesAction(&preferences);
    if (settingsShown)
        test.window->showSettings();
    QQuickItem *button = test.item<QQuickItem>("settingsButton");
    QTest::mouseClick(test.window.get(), Qt::LeftButton, Qt::NoModifier,
                      button->mapToScene(QPointF(10, 10)).toPoint());
    QObject *menu = test.item("settingsMenu");
    // The menu may open only after further events, so its rows are read once it is visible.
    QTRY_VERIFY(menu->property("visible").toBool());
    QStringList shown;
    // Each row is a map, of which only the text matters here.
    for (const QVariant &row : menu->property("shownRows").toList())
        shown << row.toMap().value(QStringLiteral("text")).toString();
    QCOMPARE(shown, rows);

    // The first row is focused: Return chooses it and closes the menu.
    QSignalSpy help(test.window.get(), &QML::LoginWindow::showHelpClicked);
    // Parameters of a function written in QML are passed as QVariant, so the row number is wrapped
    // as one.
    QMetaObject::invokeMethod(menu, "focusRow", Q_ARG(QVariant, 0));
    QTest::keyClick(test.window.get(), Qt::Key_Return);
    QTRY_VERIFY(!menu->property("visible").toBool());
    // Return acts on the first row, which differs by case: Options triggers the action, Login
    // hides the settings and Help emits the window's signal.
    if (rows.first() == QLatin1String("Options"))
        QCOMPARE(triggered.count(), 1);
    if (rows.first() == QLatin1String("Login"))
        QVERIFY(!test.window->settingsVisible());
    if (rows.first() == QLatin1String("Help"))
        QCOMPARE(help.count(), 1);
}

void TestLoginWindow::settingsButtonTooltipShowsBesideIt()
{
    Fixture test(folder());
    QVERIFY(test.ready());
    QQuickItem *button = test.item<QQuickItem>("settingsButton");
    const QPoint centre
        = button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint();
    // In screen coordinates, because the tooltip is a window of its own and its geometry is given
    // in those.
    const QRect buttonOnScreen(test.window->mapToGlobal(button->mapToScene({0, 0}).toPoint()),
                               button->size().toSize());
    // The pointer really moves there: the tooltip goes next to it.
    QCursor::setPos(test.window->mapToGlobal(centre));
    // Delivers the move to the window itself, besides moving the pointer on the screen.
    QTest::mouseMove(test.window.get(), centre);
    QML::ToolTipView *view = QML::ToolTipView::instance();
    QTRY_VERIFY(view->isVisible());
    QCOMPARE(view->text(), QStringLiteral("Settings"));
    // Near means touching the button's area grown by 30 on each side; the next check demands that
    // the button itself stays uncovered.
    QTRY_VERIFY(view->geometry().intersects(buttonOnScreen.adjusted(-30, -30, 30, 30)));
    QVERIFY(!view->geometry().intersects(buttonOnScreen));
    // Waits for a newly drawn frame, so that the tooltip's content is on the screen when it is
    // photographed.
    QSignalSpy frames(view, &QQuickWindow::frameSwapped);
    view->update();
    QVERIFY(frames.wait(5000));
    // Grabs the whole screen, since the tooltip does not belong to the login window, then cuts out
    // that window with 60 more to the right and below.
    saveScreenshot(test.window->screen()->grabWindow(0).toImage().copy(
                       test.window->frameGeometry().adjusted(0, 0, 60, 60)),
                   QStringLiteral("login_window_settings_tooltip.png"));

    // Leaving the button takes the tooltip away.
    QTest::mouseMove(test.window.get(), QPoint(10, 100));
    QTRY_VERIFY(!view->isVisible());
    // The view is shared through instance(), so it is destroyed here and not left over for the
    // next test.
    QML::ToolTipView::destroyInstance();
}

void TestLoginWindow::accessCodeIsEditedAndDiscoveryFailureReported_data()
{
    QTest::addColumn<int>("serverCode");
    QTest::addColumn<int>("endState");
    // A server code of 0 stands for no failure: the saved code is accepted and the form returns to
    // signed out. With 404 the handler is expected in Initializing, the state in which the code is
    // edited.
    QTest::newRow("found") << 0 << int(LoginHandler::SignedOut);
    QTest::newRow("incorrect code") << 404 << int(LoginHandler::Initializing);
}

// The access-code field of the UCaaS variant, opened by its shortcut's signal.
void TestLoginWindow::accessCodeIsEditedAndDiscoveryFailureReported()
{
    QFETCH(int, serverCode);
    QFETCH(int, endState);
    // Set before the fixture is built, so that client and window start in this variant.
    Settings::setRunMode(Settings::FullClientUCaaS);
    Fixture test(folder());
    QVERIFY(test.ready());
    // Arranged before the code is sent, as it applies to the next discover request.
    if (serverCode)
        test.scenario.failNext(QStringLiteral("discover"), serverCode, QStringLiteral("No"));
    QSignalSpy failed(test.handler(), &LoginHandler::kiroDiscoverFailed);
    emit test.window->editAccessCode();
    // Follows from the signal directly, without waiting for events.
    QCOMPARE(test.handler()->getLoginState(), LoginHandler::Initializing);
    QVERIFY(test.shown("addressField"));
    QVERIFY(test.shown("cancelEditingButton"));
    QCOMPARE(test.item("mainButton")->property("label").toString(), QStringLiteral("Save"));
    QTRY_VERIFY(test.item<QQuickItem>("addressField")->hasActiveFocus());
    test.type(QStringLiteral("ORVIK"));
    // The handler receives the code while it is typed, before Return saves it.
    QCOMPARE(test.handler()->accessCode(), QStringLiteral("ORVIK"));
    QTest::keyClick(test.window.get(), Qt::Key_Return);
    QTRY_COMPARE(int(test.handler()->getLoginState()), endState);
    QCOMPARE(failed.count(), serverCode ? 1 : 0);
}

void TestLoginWindow::loginModesHaveTheirNames_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("name");
    QTest::newRow("0") << 0 << "Corporate ID";
    QTest::newRow("4") << 4 << "Custom IdP 4";
    QTest::newRow("5") << 5 << "Okta";
    QTest::newRow("7") << 7 << "Microsoft";
    QTest::newRow("8") << 8 << "Other";
    // The numbers just past the listed names, 9 above and -1 below, give an empty string.
    QTest::newRow("9") << 9 << QString();
    QTest::newRow("-1") << -1 << QString();
}

void TestLoginWindow::loginModesHaveTheirNames()
{
    QFETCH(int, mode);
    QFETCH(QString, name);
    Fixture test(folder());
    QVERIFY(test.ready());
    QCOMPARE(test.window->getTranslatedNameFor(mode), name);
}

void TestLoginWindow::forgotPasswordAddressCarriesTheLanguage_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("lang");
    // Without a language the lang item must be missing altogether, not present with an empty
    // value.
    QTest::newRow("no language") << QString() << QString();
    QTest::newRow("German") << "de"
                            << "de";
}

void TestLoginWindow::forgotPasswordAddressCarriesTheLanguage()
{
    QFETCH(QString, language);
    QFETCH(QString, lang);
    // The address is built from the stored setting, so the language has to be written first.
    applicationSettings().setValue(SettingKey::InterfaceLanguage, language);
    const QUrl url = Utils::getForgotPasswordUrl();
    // Only the host is compared, so the query added for the language does not matter.
    QCOMPARE(url.host(), QUrl::fromUserInput(Settings::KForgotPasswordUrl).host());
    // queryItemValue() returns an empty string both for a missing and for an empty item, so the
    // presence is checked separately.
    QCOMPARE(QUrlQuery(url).hasQueryItem(QStringLiteral("lang")), !lang.isEmpty());
    QCOMPARE(QUrlQuery(url).queryItemValue(QStringLiteral("lang")), lang);
}

void TestLoginWindow::closedWindowAsksTheClientAndIsDeleted()
{
    Fixture test(folder());
    QVERIFY(test.ready());
    // The window deletes itself after closing, so the fixture must give up ownership or it would
    // delete it a second time. The fixture's window pointer is null from here on.
    QML::LoginWindow *window = test.window.release();
    QPointer<QML::LoginWindow> guard(window);
    // Connects closing to the client: close() emits windowClosed, maybeQuit() answers it, and the
    // client's quit signal is what the test waits for.
    QObject::connect(window, &QML::LoginWindow::windowClosed, &test.client, &Client::maybeQuit);
    QSignalSpy quit(&test.client, &Client::quit);
    window->close();
    QVERIFY(quit.wait());
    // The deletion may come later than the quit signal, so events are processed until the guard
    // turns null.
    QTRY_VERIFY(guard.isNull());
}

PELLAM_XVFB_TEST_MAIN(TestLoginWindow)

#include "tst_login_window.moc"
