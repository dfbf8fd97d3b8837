// The application's window and session services on a signed-in client: the
// session debug window and its shortcut, the forced log-out and key-storage
// messages, the preferences hand-over and the emergency-address action
// without a verification.
#include "Dialogs/message_window.h"
#include "Providers/menu_action_id.h"
#include "Providers/menu_action_provider.h"
#include "Utils/Settings/settings_model.h"
#include "Utils/Settings/settings_page.h"
#include "Utils/Windows/shortcut_handler.h"
#include "libqml/components/presence_request_dialog.h"
#include "libqml/components/qml_logger_window.h"
#include "libqml/components/session_debug_window.h"
#include "services_fixture.h"

#include <kelvo/sessions/session_manager_base.h>
#include <kelvo/sessions/session_model.h>
#include <kelvo/sessions/sub_session.h>
#include <kelvo/utils/key_storage.h>
#include <kelvo/utils/settings_value_bool.h>
#include <quor/log_capture.h>

#include <QtGui/QDesktopServices>
#include <QtGui/QScreen>
#include <QtGui/QStandardItemModel>
#include <QtQuick/QQuickItem>
#include <QtTest/QSignalSpy>
#include <QtWidgets/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSystemTrayIcon>

#include <algorithm>
#include <cstdio>

using Providers::MenuActionId;
using Quor::Core::Logging::LogCapture;
using ServicesFixture::application;
using ServicesFixture::closeMessageWindows;
using ServicesFixture::messageWindows;
using ServicesFixture::session;

namespace {

// Walks the visual tree depth first and adds an item before its children, so matches come out in
// tree order. A match does not stop the descent: matches nested inside it are added too.
void collect(QQuickItem *item, const QString &name, QList<QQuickItem *> *found)
{
    if (item->objectName() == name)
        found->append(item);
    const QList<QQuickItem *> children = item->childItems();
    for (QQuickItem *child : children)
        collect(child, name, found);
}

// The null check is needed because collect() dereferences its item at once. The result is a
// snapshot of raw pointers; a caller that expects rows to change has to search again.
QList<QQuickItem *> items(QML::Window *window, const QString &name)
{
    QList<QQuickItem *> found;
    if (window->contentItem())
        collect(window->contentItem(), name, &found);
    return found;
}

// Gives one entry per matching item in the order of items(), so the index in the list is the row's
// index. The text is read through the meta-object; an item without a "text" property gives an
// empty string.
QStringList texts(QML::Window *window, const QString &name)
{
    QStringList result;
    const QList<QQuickItem *> found = items(window, name);
    for (QQuickItem *item : found)
        result.append(item->property("text").toString());
    return result;
}

// allWindows() also lists hidden windows, so a check for no window, or for exactly one, counts
// those that exist but are not shown.
QList<QML::SessionDebugWindow *> debugWindows()
{
    QList<QML::SessionDebugWindow *> found;
    const QWindowList windows = QGuiApplication::allWindows();
    for (QWindow *window : windows) {
        if (auto *debugWindow = qobject_cast<QML::SessionDebugWindow *>(window))
            found.append(debugWindow);
    }
    return found;
}

// Clicks the centre of the item. mouseClick() takes window coordinates, hence the mapping: an
// unscaled item of 80 by 20 placed at (100, 30) in the scene is clicked at (140, 40).
void click(QML::Window *window, QQuickItem *item)
{
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier,
                      item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
}

// Receives the addresses that the desktop would open.
class UrlOpener : public QObject
{
    Q_OBJECT

public:
    // Shared by the test functions; cleanup() empties it so that one row's addresses do not count
    // in the next.
    QList<QUrl> opened;

public slots:
    // QDesktopServices calls this slot by the name "open" given in initTestCase(), with a QUrl
    // argument. Renaming it or changing its parameter breaks the lookup at run time, not at
    // compile time.
    void open(const QUrl &url) { opened.append(url); }
};

} // namespace

// Qt Test runs the private slots in the order of their declaration, and the signed-in session
// carries over from one to the next. debugWindowNeedsASession() therefore has to stay before the
// first test that signs in, and tests that need no session sign out themselves. A slot named with
// "_data" fills the table for the test of the same name, which then runs once per row.
class tst_SessionServices : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void debugWindowFollowsItsModel();
    void debugWindowNeedsASession();
    void debugShortcutOpensOneWindowOfSubSessions();
    void loggerShortcutShowsTheLoggerWindow();
    void forcedLogoutIsShown_data();
    void forcedLogoutIsShown();
    void keyStorageErrorIsShown_data();
    void keyStorageErrorIsShown();
    void openPreferencesHandsThePlaceToTheAction();
    void updateEmergencyAddressWithoutSessionDoesNothing();
    void updateEmergencyAddressOpensWebAddressesOnly_data();
    void updateEmergencyAddressOpensWebAddressesOnly();
    void bringToFrontPolicy_data();
    void bringToFrontPolicy();
    void contentThatCannotShowEndsTheSession_data();
    void contentThatCannotShowEndsTheSession();
    void emptyDragStartsNothing();
    void trayOffersTheAvailabilityMenu_data();
    void trayOffersTheAvailabilityMenu();
    void sessionPublishesLocationsAndShowsRequests();

private:
    // Built in initTestCase() because it needs the running application's client. The tests use it
    // to send server events and to read the journal of the client's requests.
    QScopedPointer<Kelvo::Sim::Scenario> m_Scenario;
    UrlOpener m_Opener;
};

void tst_SessionServices::initTestCase()
{
    m_Scenario.reset(new Kelvo::Sim::Scenario(*application()->getClient()));
    // With a handler set for a scheme, openUrl() calls m_Opener instead of the desktop. "file" and
    // "javascript" are registered as well, although the tests expect no such address to open: if
    // one were opened, it would show up in the list rather than go unnoticed.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &m_Opener, "open");
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &m_Opener, "open");
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &m_Opener, "open");
    QDesktopServices::setUrlHandler(QStringLiteral("javascript"), &m_Opener, "open");
}

// Runs after each test function and after each data row, also when one fails. Later checks count
// exactly one message window by title, so a window left open here would spoil them. The session is
// left as it is.
void tst_SessionServices::cleanup()
{
    closeMessageWindows();
    m_Opener.opened.clear();
}

void tst_SessionServices::debugWindowFollowsItsModel()
{
    QML::SessionDebugWindow window;
    QCOMPARE(window.minimumSize(), QSize(745, 100));
    QSignalSpy changed(&window, &QML::SessionDebugWindow::modelChanged);
    // Allocated on the heap so that it can be deleted while the window still exists.
    auto *model = new QStandardItemModel(2, 1);
    window.setModel(model);
    // Setting the same model again must not emit modelChanged, so the count stays at 1.
    window.setModel(model);
    QCOMPARE(changed.count(), 1);
    // The model goes without a setModel() call. The window has to notice this itself, drop its
    // pointer and emit modelChanged a second time, now with a null model.
    delete model;
    QCOMPARE(changed.count(), 2);
    QCOMPARE(changed.last().first().value<QAbstractItemModel *>(), nullptr);
    QCOMPARE(window.sessionModel(), nullptr);
}

void tst_SessionServices::debugWindowNeedsASession()
{
    // States the precondition: no earlier test has signed in. If a signing-in test were moved
    // ahead of this one, it would stop here.
    QVERIFY(!session());
    // Must exist before the call, as it has to be listening when the message is logged.
    LogCapture capture;
    application()->showSessionDebugWindow();
    QVERIFY(capture.contains(QStringLiteral("Session not set!")));
    QVERIFY(debugWindows().isEmpty());
}

void tst_SessionServices::debugShortcutOpensOneWindowOfSubSessions()
{
    QVERIFY(ServicesFixture::signIn(*m_Scenario, {{372, true}}));

    // The shortcut works whichever window has the focus.
    QWindow any;
    any.show();
    QVERIFY(QTest::qWaitForWindowExposed(&any));
    const Qt::KeyboardModifiers modifiers
        = Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier;
    QTest::keyClick(&any, Qt::Key_N, modifiers);
    // The second press finds the window already there, so the count below must still be 1.
    QTest::keyClick(&any, Qt::Key_N, modifiers);
    QCOMPARE(debugWindows().size(), 1);
    QML::SessionDebugWindow *window = debugWindows().first();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QVERIFY(window->width() >= 745);
    // The window has to show the very model object of the session, not a copy.
    QCOMPARE(window->sessionModel(), session()->getSessionModel());

    QCOMPARE(texts(window, QStringLiteral("header")), QStringList{QStringLiteral("Sessions: 3")});
    // The row order SIP, XMPP, JASK fixes the indexes used below: 0 is SIP and 2 is JASK. The
    // labels are polled because rows and connection states can arrive after the window is exposed.
    QTRY_COMPARE(texts(window, QStringLiteral("typeLabel")),
                 (QStringList{"Type: SIP", "Type: XMPP", "Type: JASK"}));
    QTRY_COMPARE(texts(window, QStringLiteral("stateLabel")),
                 (QStringList{"State: Connected", "State: Connected", "State: Connected"}));
    QCOMPARE(texts(window, QStringLiteral("hostLabel")).first(),
             QStringLiteral("CurrentHost: quillon.test.example"));
    // The button exists in each of the three rows, and the JASK row only hides it. That is why
    // visibility is checked besides the count.
    const QList<QQuickItem *> ipv4 = items(window, QStringLiteral("forceIPv4Button"));
    QCOMPARE(ipv4.size(), 3);
    QVERIFY(ipv4.at(0)->isVisible());
    QVERIFY(!ipv4.at(2)->isVisible());
    QCOMPARE(texts(window, QStringLiteral("startStopButton")).first(), QStringLiteral("Stop"));

    QImage shot;
    // The comma expression takes a new grab on each retry and then tests it. A grab made before
    // the window is on the screen can be null or too narrow, so a single one would not do.
    QTRY_VERIFY_WITH_TIMEOUT((shot = window->screen()->grabWindow(window->winId()).toImage(),
                              !shot.isNull() && shot.width() >= 745),
                             5000);
    const QString path = QStringLiteral(PELLAM_SCREENSHOT_DIR "/session_debug_window.png");
    // QImage::save() does not create missing directories.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QVERIFY(shot.save(path));
    qInfo("screenshot: %s", qPrintable(path));

    // Force IPv4 on the SIP row: the setting flips and the lookup is redone.
    m_Scenario->clearJournal();
    click(window, ipv4.at(0));
    Kelvo::Sessions::SubSession *sip = session()->getSubSession(Kelvo::Sessions::SubSession::SIP);
    QTRY_VERIFY(sip->forceIPv4Setting()->value());
    QTRY_VERIFY(!m_Scenario->journal().isEmpty());
    // The journal was emptied just before the click, so its last entry stems from the click.
    // Asking for "A" records alone limits the lookup to IPv4 addresses.
    const QJsonObject lookup = m_Scenario->journal().last();
    QCOMPARE(lookup.value("request").toString(), QStringLiteral("updateServiceDiscovery"));
    QCOMPARE(lookup.value("args").toObject().value("recordTypes").toArray(),
             QJsonArray{QStringLiteral("A")});
    // The second click checks the way back and also leaves the setting off for the tests that
    // follow.
    click(window, ipv4.at(0));
    QTRY_VERIFY(!sip->forceIPv4Setting()->value());

    // Stop, then start again, the SIP sub-session.
    click(window, items(window, QStringLiteral("startStopButton")).first());
    // Waiting for the state first lets the next line compare the button's text without a retry.
    // Buttons and labels are searched for anew at each step instead of being kept.
    QTRY_COMPARE(texts(window, QStringLiteral("stateLabel")).first(),
                 QStringLiteral("State: Initialized"));
    QCOMPARE(texts(window, QStringLiteral("startStopButton")).first(), QStringLiteral("Start"));
    click(window, items(window, QStringLiteral("startStopButton")).first());
    QTRY_COMPARE(texts(window, QStringLiteral("stateLabel")).first(),
                 QStringLiteral("State: Connected"));

    // The session goes: the window stays, with an empty list.
    QPointer<QML::SessionDebugWindow> kept = window;
    application()->getClient()->cbActionSignout();
    QTRY_VERIFY(!session());
    // An object passed to deleteLater() lives until its DeferredDelete event is handled. Sending
    // these events now means that a window scheduled for deletion would already be gone, and the
    // QPointer null, when the next line checks it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(kept);
    QCOMPARE(kept->sessionModel(), nullptr);
    QTRY_COMPARE(texts(kept, QStringLiteral("header")), QStringList{QStringLiteral("Sessions: 0")});
}

// Ctrl+Alt+Shift+F11 in any window shows the QML logger window, and the key
// still reaches that window.
void tst_SessionServices::loggerShortcutShowsTheLoggerWindow()
{
    // Removes an instance left from before, so that the window found below must come from the
    // shortcut.
    QML::QmlLoggerWindow::destroyInstance();
    QWindow any;
    any.show();
    QVERIFY(QTest::qWaitForWindowExposed(&any));
    QList<int> reached;
    struct KeySpy : public QObject
    {
        QList<int> *keys;
        // Only records the key; returning false lets the event go on to the window. The filter
        // sits on the window itself, so it records nothing if the key is consumed on the way
        // there.
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::KeyPress)
                keys->append(static_cast<QKeyEvent *>(event)->key());
            return false;
        }
    } spy;
    spy.keys = &reached;
    any.installEventFilter(&spy);
    QTest::keyClick(&any, Qt::Key_F11, Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier);
    QVERIFY(reached.contains(Qt::Key_F11));
    bool shown = false;
    const QWindowList windows = QGuiApplication::topLevelWindows();
    // An existing but hidden logger window is not enough: it must be visible.
    for (QWindow *window : windows)
        shown = shown || (qobject_cast<QML::QmlLoggerWindow *>(window) && window->isVisible());
    QVERIFY(shown);
    QML::QmlLoggerWindow::destroyInstance();
}

void tst_SessionServices::forcedLogoutIsShown_data()
{
    QTest::addColumn<bool>("isFromQuillon");
    QTest::addColumn<QString>("text");
    QTest::newRow("signed in elsewhere")
        << true
        << QStringLiteral("You have been signed out due to signing in from another Pellam client.");
    // The catalogues give the real text; without one the key shows.
    QTest::newRow("other reason") << false << QStringLiteral("expiredUserError");
}

// One server event has two effects: a single message window and the end of the session. The window
// is read before the session is known to be gone, and cleanup() closes it so that the next row can
// count one again.
void tst_SessionServices::forcedLogoutIsShown()
{
    QFETCH(bool, isFromQuillon);
    QFETCH(QString, text);
    QVERIFY(ServicesFixture::signIn(*m_Scenario, {}));
    m_Scenario->forcedLogout(isFromQuillon);
    QTRY_COMPARE(messageWindows(QStringLiteral("Forced Logout")).size(), 1);
    QCOMPARE(messageWindows(QStringLiteral("Forced Logout")).first()->getTextLabel()->text(), text);
    QTRY_VERIFY(!session());
}

// An empty text stands for "no message is shown". Types 1 to 3 each have their own sentence, while
// type 0 is reported by the session but not to the user.
void tst_SessionServices::keyStorageErrorIsShown_data()
{
    QTest::addColumn<int>("keyType");
    QTest::addColumn<QString>("text");
    QTest::newRow("extension configuration")
        << 1 << "Extension configuration data lost, please go to Options to re-configure.";
    QTest::newRow("chat history") << 2 << "Chat history lost, due to \"key storage\" corruption.";
    QTest::newRow("options") << 3 << "Saved options lost, please re-configure.";
    QTest::newRow("credentials") << 0 << QString();
}

void tst_SessionServices::keyStorageErrorIsShown()
{
    QFETCH(int, keyType);
    QFETCH(QString, text);
    QVERIFY(ServicesFixture::signIn(*m_Scenario, {}));
    // Created after signing in because it watches the current session. The signal proves that the
    // error arrived, which the row without a message needs: finding no window would otherwise
    // prove nothing.
    QSignalSpy lost(session(), &Kelvo::Sessions::SessionManagerBase::keyGenerationError);
    m_Scenario->keyStorageError(keyType);
    QTRY_COMPARE(lost.count(), 1);
    if (text.isEmpty()) {
        // Gives a queued message window the chance to open before its absence is checked.
        QCoreApplication::processEvents();
        QVERIFY(messageWindows(QStringLiteral("Pellam")).isEmpty());
        return;
    }
    QTRY_COMPARE(messageWindows(QStringLiteral("Pellam")).size(), 1);
    QCOMPARE(messageWindows(QStringLiteral("Pellam")).first()->getTextLabel()->text(), text);
}

void tst_SessionServices::openPreferencesHandsThePlaceToTheAction()
{
    QAction *preferences
        = application()->getMenuActionProvider()->getAction(MenuActionId::ActionPreferences);
    auto *model = application()->findChild<Utils::Settings::SettingsModel *>();
    QVERIFY(model);
    QSignalSpy triggered(preferences, &QAction::triggered);
    // Page 7 comes first, so the second pass has to leave it, and 0 has to count as a page and not
    // as "none given". The page is compared right after the call, so the switch must be
    // synchronous.
    for (int page : {7, 0}) {
        application()->openPreferences(page);
        QCOMPARE(model->getActivePage()->getType(), page);
        // The action's slot takes the place off the action.
        for (const char *name : {"SettingsPageTypeProperty", "SettingsSectionTypeProperty",
                                 "SettingsItemTextIdProperty"})
            QVERIFY(!preferences->property(name).isValid());
    }
    QCOMPARE(triggered.count(), 2);
    // The model belongs to the application and outlives this test, so the active page is reset.
    model->activatePage(Utils::Settings::SettingsPageType::Invalid);
}

void tst_SessionServices::updateEmergencyAddressWithoutSessionDoesNothing()
{
    // An earlier test may have left a session open. Signing out finishes later, hence the wait.
    if (session()) {
        application()->getClient()->cbActionSignout();
        QTRY_VERIFY(!session());
    }
    application()->cbActionUpdateEmergencyAddress();
    // Lets work queued by the action run before the list is checked to be empty.
    QCoreApplication::processEvents();
    QVERIFY(m_Opener.opened.isEmpty());
}

// The file and script rows have handlers too, so "not opened" there means that the application
// refused the address, not that nobody was listening.
void tst_SessionServices::updateEmergencyAddressOpensWebAddressesOnly_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("opened");
    QTest::newRow("https") << "https://e911.test.example/update" << true;
    QTest::newRow("http") << "http://e911.test.example/update" << true;
    QTest::newRow("file") << "file:///etc/passwd" << false;
    QTest::newRow("script") << "javascript:alert(1)" << false;
    QTest::newRow("empty") << QString() << false;
}

// Without a verification the service's address opens in the desktop's
// browser, when it is a web address.
void tst_SessionServices::updateEmergencyAddressOpensWebAddressesOnly()
{
    QFETCH(QString, address);
    QFETCH(bool, opened);
    QVERIFY(ServicesFixture::signIn(*m_Scenario, {{464, address}}));
    application()->initExternalServiceVerification();
    application()->cbActionUpdateEmergencyAddress();
    // Compares the whole list, so an address opened twice fails as well as one not opened.
    QCOMPARE(m_Opener.opened, opened ? QList<QUrl>{QUrl(address)} : QList<QUrl>());
}

void tst_SessionServices::bringToFrontPolicy_data()
{
    QTest::addColumn<QString>("policy");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("always") << "always" << true;
    // No call here comes through the local API.
    QTest::newRow("api") << "api" << false;
    // The policy is matched with its case: "Always" is not "always".
    QTest::newRow("other case") << "Always" << false;
    QTest::newRow("empty") << QString() << false;
}

void tst_SessionServices::bringToFrontPolicy()
{
    QFETCH(QString, policy);
    QFETCH(bool, allowed);
    QVERIFY(ServicesFixture::signIn(*m_Scenario, {}));
    // The "api" row is false only as long as no communication is being started through the API, so
    // this is checked first.
    QVERIFY(!application()->isApiInitiatingCommunication());
    QCOMPARE(application()->isBringToFrontAllowed(policy), allowed);
}

// Rows: signed in, whether the user presses Ok, whether the session ends.
// (Ok without a session quits the program, which a test cannot survive.)
void tst_SessionServices::contentThatCannotShowEndsTheSession_data()
{
    QTest::addColumn<bool>("signedIn");
    QTest::addColumn<bool>("pressOk");
    QTest::addColumn<QString>("text");
    const QString signOut = QStringLiteral(
        "The client was unable to display any content. The client will logout. Please sign in "
        "again and if the problem persists contact your system administrator.");
    QTest::newRow("signed in, Ok") << true << true << signOut;
    QTest::newRow("signed in, closed") << true << false << signOut;
    QTest::newRow("signed out, closed")
        << false << false
        << QStringLiteral("The client was unable to display any content. The client will exit. "
                          "Restart the client and if the problem persists contact your system "
                          "administrator.");
}

void tst_SessionServices::contentThatCannotShowEndsTheSession()
{
    QFETCH(bool, signedIn);
    QFETCH(bool, pressOk);
    QFETCH(QString, text);
    if (signedIn) {
        // The rows share the session: "signed in, closed" leaves it open, and the signed-out row
        // that follows has to end it first.
        QVERIFY(ServicesFixture::signIn(*m_Scenario, {}));
    } else if (session()) {
        application()->getClient()->cbActionSignout();
        QTRY_VERIFY(!session());
    }
    Providers::MenuActionProvider *actions = application()->getMenuActionProvider();
    QSignalSpy signOut(actions->getAction(MenuActionId::ActionSignOut), &QAction::triggered);
    QSignalSpy quit(actions->getAction(MenuActionId::ActionQuit), &QAction::triggered);
    QString shown;
    // The message is modal: it is answered from inside its own event loop.
    QTimer answer;
    // handleSceneGraphError() does not return until the message is answered, so the timer has to
    // be running before that call. It fires every 50 ms, does nothing until the window is open,
    // then stops itself before answering so that no later tick answers again.
    connect(&answer, &QTimer::timeout, this, [&] {
        const QList<Dialogs::MessageWindow *> open
            = messageWindows(QStringLiteral("Unable to Show Content"));
        if (open.isEmpty())
            return;
        answer.stop();
        shown = open.first()->getTextLabel()->text();
        if (pressOk)
            open.first()->findChild<QPushButton *>()->click();
        else
            open.first()->closeMessage();
    });
    answer.start(50);
    application()->handleSceneGraphError();
    // If no message had opened, shown would still be empty and the comparison would fail.
    QCOMPARE(shown, text);
    // Only Ok signs out. Closing the message triggers neither action, so the session is waited for
    // only after Ok.
    QCOMPARE(signOut.count(), pressOk ? 1 : 0);
    QCOMPARE(quit.count(), 0);
    if (pressOk)
        QTRY_VERIFY(!session());
}

// An empty type and empty data must each end the call early. The evidence is that "m_MainWindow
// failed" is not logged by either call.
void tst_SessionServices::emptyDragStartsNothing()
{
    LogCapture capture;
    application()->startDrag(QString(), QByteArrayLiteral("data"), QPixmap());
    application()->startDrag(QStringLiteral("text/plain"), QByteArray(), QPixmap());
    QCOMPARE(capture.count(QStringLiteral("m_MainWindow failed")), 0);
}

using Items = QMap<int, QVariant>;

void tst_SessionServices::trayOffersTheAvailabilityMenu_data()
{
    QTest::addColumn<Items>("configuration");
    QTest::addColumn<QStringList>("availability");
    QTest::addColumn<bool>("assistantAsked");
    // The order matters, as the test compares the menu's rows as a list. With key 490 "automatic"
    // comes before these four; without key 11 no row is expected.
    const QStringList basic{"available", "away", "busy", "offline"};
    QTest::newRow("presence") << Items{{11, true}, {372, true}} << basic << false;
    QTest::newRow("presence with the personal assistant")
        << Items{{11, true}, {372, true}, {490, true}} << QStringList("automatic") + basic << true;
    QTest::newRow("no presence") << Items{{372, true}} << QStringList() << false;
}

// At the session's opening the tray gets the availability menu, and the
// personal assistant's status is asked for when the account has it.
void tst_SessionServices::trayOffersTheAvailabilityMenu()
{
    // The alias Items is needed here: QFETCH is a macro and would take the comma in QMap<int,
    // QVariant> for an argument separator.
    QFETCH(Items, configuration);
    QFETCH(QStringList, availability);
    QFETCH(bool, assistantAsked);
    // Cleared before signing in, because the status request is made while the session opens.
    // Clearing it afterwards could drop the entry looked for below.
    m_Scenario->clearJournal();
    QVERIFY(ServicesFixture::signIn(*m_Scenario, configuration));
    auto *icon = application()->findChild<QSystemTrayIcon *>();
    QVERIFY(icon && icon->contextMenu());
    QStringList shown;
    for (const QAction *action : icon->contextMenu()->actions()) {
        // The text includes the "&" of the keyboard mnemonic. If no entry matches, shown stays
        // empty, which is what the row without presence expects.
        if (action->text() != QLatin1String("Availa&bility") || !action->menu())
            continue;
        for (const QAction *row : action->menu()->actions()) {
            if (row->isVisible())
                shown << row->text();
        }
    }
    QCOMPARE(shown, availability);
    // Signing in causes other requests too, so the whole journal is searched instead of one
    // position.
    bool asked = false;
    for (const QJsonObject &entry : m_Scenario->journal())
        asked = asked
            || entry.value(QStringLiteral("request")).toString()
                == QLatin1String("fetchPersonalAssistantStatus");
    QCOMPARE(asked, assistantAsked);
}

// The session's location handler reaches the presence helper, whose
// publishing reaches the server; the availability request window of the
// session shows the requests and goes with the session.
void tst_SessionServices::sessionPublishesLocationsAndShowsRequests()
{
    // Bob has to be known to the server before the request below can name him by his id.
    const QJsonArray others{QJsonObject{
        {"id", "bob"}, {"firstName", "Bob"}, {"lastName", "Berg"}, {"email", "bob@test.example"}}};
    QVERIFY(ServicesFixture::signIn(*m_Scenario, {{11, true}, {372, true}}, others));
    m_Scenario->clearJournal();
    m_Scenario->location(
        QStringLiteral("soap"),
        {{"city", "Springfield"}, {"detail", "42"}, {"country", "Canada"}, {"timeZone", "+02:00"}});
    // Polls the journal until the location has gone through the client and come back as a
    // setLocation request. Only the city is compared.
    QTRY_VERIFY(std::any_of(
        m_Scenario->journal().cbegin(), m_Scenario->journal().cend(), [](const QJsonObject &entry) {
            return entry.value("request").toString() == "setLocation"
                && entry.value("args").toObject().value("city").toString() == "Springfield";
        }));

    m_Scenario->presenceRequest(QStringLiteral("bob"));
    // Becomes null by itself when the dialog is destroyed, which is what the last check waits for
    // after the sign-out.
    QPointer<QML::PresenceRequestDialog> dialog;
    // The assignment is intended: each retry searches again and stores the result, and a null
    // result means another try. The cast on the final return gives both returns of the lambda the
    // same type.
    QTRY_VERIFY(dialog = [] {
        for (QWindow *window : QGuiApplication::topLevelWindows())
            if (auto *found = qobject_cast<QML::PresenceRequestDialog *>(window))
                return found;
        return static_cast<QML::PresenceRequestDialog *>(nullptr);
    }());
    QTRY_VERIFY(dialog->isVisible());
    QCOMPARE(dialog->height(), 86);

    application()->getClient()->cbActionSignout();
    QTRY_VERIFY(!dialog);
}

PELLAM_SERVICES_TEST_MAIN(tst_SessionServices)

#include "tst_session_services.moc"
