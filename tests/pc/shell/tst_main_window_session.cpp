// The main window of the full client across sessions, on an X server of its
// own: the window that replaces the login window, its place and size kept
// from one sign-in to the next, and the product links of a second start.
// One application object lives through the test functions, which run in order.
#include "Dialogs/message_window.h"
#include "Providers/factory.h"
#include "Providers/menu_action_provider.h"
#include "full_client_session.h"
#include "libqml/components/login_window.h"
#include "libqml/components/mainwindow.h"
#include "nimbra_application.h"
#include "process_entry.h"
#include "xvfb_server.h"

#include <kelvo/client.h>
#include <kelvo/contacts/contacts.h>
#include <kelvo/login_handler.h>
#include <kelvo/setting/settings.h>
#include <kelvo/sim/scenario.h>
#include <quor/log_capture.h>

#include <QtGui/QDesktopServices>
#include <QtQuick/QQuickItem>
#include <QtTest/QTest>
#include <QtWidgets/QAction>
#include <QtWidgets/QApplication>

#include <memory>

using Kelvo::LoginHandler;
using Kelvo::Setting::SettingKey;
using Kelvo::Setting::Settings;
using Quor::Core::Logging::LogCapture;

using namespace FullClientSession;

namespace {

// The QML item keeps the name of the shown view as its state. Without a root object or such an
// item the result is empty, which matches none of the names the tests expect.
QString activeView(QML::MainWindow *window)
{
    QQuickItem *root = window->rootObject();
    QQuickItem *view = root ? root->findChild<QQuickItem *>(QStringLiteral("activeView")) : nullptr;
    return view ? view->state() : QString();
}

// Receives the addresses that the desktop would open.
class UrlOpener : public QObject
{
    Q_OBJECT

public:
    // Keeps each call in order, so an address opened twice would fail the comparison as well.
    QList<QUrl> opened;

public slots:
    // QDesktopServices finds this method by its name, given as "open" to setUrlHandler(), so it
    // has to stay a slot with that name and a QUrl parameter.
    void open(const QUrl &url) { opened.append(url); }
};

} // namespace

// The functions depend on each other: the first one signs in, the following ones expect an open
// main window and leave one behind, and the last ends signed out. One run on its own, without the
// first, finds no main window.
class tst_MainWindowSession : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void signInReplacesTheLoginWindow();
    void placeAndSizeCarryOverToTheNextSignIn();
    void maximisedWindowStoresItsNormalGeometry();
    void productLinksOfASecondStart_data();
    void productLinksOfASecondStart();
    void sessionClosedUnderAQuestionRemovesNothing();

private:
    void signInAndWait();
    void signOutAndWait();

    std::unique_ptr<Kelvo::Sim::Scenario> m_Scenario;
};

void tst_MainWindowSession::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    Settings settings;
    settings.setValue(SettingKey::DefaultCallingApplicationAnswer, true);
    // A first start: no place and size kept from before.
    for (const SettingKey::ApplicationKey key :
         {SettingKey::MainWindowX, SettingKey::MainWindowY, SettingKey::MainWindowWidth,
          SettingKey::MainWindowHeight, SettingKey::MainWindowLeftWidth})
        settings.remove(key);
    QVERIFY(application()->initialize());
    // The scenario is built on the application's client, so initialize() has to come first.
    m_Scenario = std::make_unique<Kelvo::Sim::Scenario>(*application()->getClient());
    m_Scenario->setLatency(0);
}

void tst_MainWindowSession::signInAndWait()
{
    QTRY_COMPARE(handler()->getLoginState(), LoginHandler::SignedOut);
    handler()->setUsername(kDemoUser);
    handler()->setPassword(kDemoPassword);
    handler()->beginSignin();
    QTRY_VERIFY(application()->getMainWindow());
    // That the window object exists is not enough. The tests read its place and size, which are
    // settled only once the X server shows it.
    QTRY_VERIFY(application()->getMainWindow()->isExposed());
}

void tst_MainWindowSession::signOutAndWait()
{
    application()
        ->getMenuActionProvider()
        ->getAction(Providers::MenuActionId::ActionSignOut)
        ->trigger();
    QTRY_VERIFY(!application()->getMainWindow());
    // Waits for the state as well as for the window, so that the stored settings can be read and
    // the next sign-in can start from a finished sign-out.
    QTRY_COMPARE(handler()->getLoginState(), LoginHandler::SignedOut);
}

// One window titled after the product takes the login window's place, at
// the first start in the top left corner, as wide as its left side.
void tst_MainWindowSession::signInReplacesTheLoginWindow()
{
    // Starts before the sign-in, because the geometry is logged while the window is being set up.
    LogCapture capture;
    signInAndWait();
    QML::MainWindow *main = application()->getMainWindow();
    QCOMPARE(main->title(), QStringLiteral("Pellam"));
    QTRY_VERIFY(loginWindows().isEmpty());
    QCOMPARE(main->maximumSize().width(), 486);
    // The expected text stops before the height, which is not a fixed number; the next line
    // compares it with the window's own minimum.
    QVERIFY(logged(capture, QStringLiteral("x: 0, y: 0, w: 288, h: ")));
    QCOMPARE(main->height(), main->getMinimumHeight());
}

void tst_MainWindowSession::placeAndSizeCarryOverToTheNextSignIn()
{
    QML::MainWindow *main = application()->getMainWindow();
    QVERIFY(main);
    main->setPosition(100, 120);
    // The values differ from those of a first start, 0, 0, 288 and the minimum height, so defaults
    // cannot pass for values that were kept.
    main->resize(300, main->getMinimumHeight() + 40);
    // The X server moves the window some time after the request, so signing out at once could
    // store the old place.
    QTRY_COMPARE(main->position(), QPoint(100, 120));
    main->setLeftAreaWidth(300);
    main->setCommunicationAreaWidth(610);
    // Read before the sign-out, because the window is gone afterwards.
    const int height = main->height();
    signOutAndWait();

    const Settings settings;
    QCOMPARE(settings.value(SettingKey::MainWindowX).toInt(), 100);
    QCOMPARE(settings.value(SettingKey::MainWindowY).toInt(), 120);
    QCOMPARE(settings.value(SettingKey::MainWindowWidth).toInt(), 300);
    QCOMPARE(settings.value(SettingKey::MainWindowHeight).toInt(), height);
    // Despite its name the key holds the width given to setCommunicationAreaWidth(), 610, and not
    // the 300 given to setLeftAreaWidth().
    QCOMPARE(settings.value(SettingKey::MainWindowLeftWidth).toInt(), 610);

    LogCapture capture;
    signInAndWait();
    QVERIFY(logged(capture, QStringLiteral("x: 100, y: 120, w: 300, h: %1").arg(height)));
    QCOMPARE(application()->getMainWindow()->position(), QPoint(100, 120));
}

void tst_MainWindowSession::maximisedWindowStoresItsNormalGeometry()
{
    QML::MainWindow *main = application()->getMainWindow();
    QVERIFY(main);
    // Taken before maximising. The window is still maximised at the sign-out, so the stored values
    // must come from its normal geometry and not from the size on screen.
    const QRect normal = main->geometry();
    main->showMaximized();
    QTRY_VERIFY(main->isMaximized());
    signOutAndWait();
    const Settings settings;
    QCOMPARE(settings.value(SettingKey::MainWindowX).toInt(), normal.x());
    QCOMPARE(settings.value(SettingKey::MainWindowY).toInt(), normal.y());
    QCOMPARE(settings.value(SettingKey::MainWindowHeight).toInt(), normal.height());
    // Leaves a main window open for the product link tests.
    signInAndWait();
}

// A second start hands its product link over; only web addresses open and a
// refused one is logged.
void tst_MainWindowSession::productLinksOfASecondStart_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("opened");
    QTest::addColumn<QString>("view");
    QTest::newRow("web portal") << "nimbra://showplexalinks" << QString() << "plexaView";
    QTest::newRow("https") << "nimbra://openurl?url=https%3A%2F%2Fexample.test%2F"
                           << "https://example.test/" << QString();
    QTest::newRow("file") << "nimbra://openurl?url=file%3A%2F%2F%2Fetc%2Fhosts" << QString()
                          << QString();
}

void tst_MainWindowSession::productLinksOfASecondStart()
{
    QFETCH(QString, link);
    QFETCH(QString, opened);
    QFETCH(QString, view);
    QML::MainWindow *main = application()->getMainWindow();
    QVERIFY(main);
    // A row before may have left another view open. Starting from the contact list makes
    // "contactsView" mean that the link changed nothing.
    main->showContactList();
    UrlOpener opener;
    const QStringList schemes{QStringLiteral("http"), QStringLiteral("https"),
                              QStringLiteral("file")};
    // With a handler for each scheme no row starts a real browser, and a file address would be
    // noticed if it were opened.
    for (const QString &scheme : schemes)
        QDesktopServices::setUrlHandler(scheme, &opener, "open");
    LogCapture capture;
    application()->onMessageReceived(QStringLiteral("pellam --") + link);
    // Removed before the checks, because a failing one leaves the function and destroys the opener
    // that the handlers point to.
    for (const QString &scheme : schemes)
        QDesktopServices::unsetUrlHandler(scheme);

    QCOMPARE(opener.opened, opened.isEmpty() ? QList<QUrl>() : QList<QUrl>{QUrl(opened)});
    QCOMPARE(activeView(main), view.isEmpty() ? QStringLiteral("contactsView") : view);
    // Only the "file" row gives true here. For the other rows the same comparison demands that the
    // message is absent.
    const bool refused = view.isEmpty() && opened.isEmpty();
    QCOMPARE(logged(capture, QStringLiteral("unable to open url with openurl") + link), refused);
}

// The server ends the session while "Confirm Deletion" of a contact is
// open: the main window goes, the login window returns, the question goes
// with the session and nothing is removed.
void tst_MainWindowSession::sessionClosedUnderAQuestionRemovesNothing()
{
    // A QPointer turns null when the window is deleted, which the wait for !main below relies on.
    QPointer<QML::MainWindow> main = application()->getMainWindow();
    QVERIFY(main);
    Kelvo::Contacts::Contacts *contacts
        = application()->getClient()->currentSession()->contactsManager();
    QTRY_VERIFY(contacts->isLoaded());
    Kelvo::Contacts::IContact *contact = nullptr;
    // Takes the first contact found, counting from 1, and passes over ids that give none.
    for (int id = 1; !contact && id <= contacts->count(); ++id)
        contact = contacts->getContact(id);
    QVERIFY(contact);
    m_Scenario->clearJournal();
    bool sawQuestion = false;
    bool windowWentUnderIt = false;
    bool loginCameBack = false;
    // deleteContact() returns only after the question has gone, so this code runs from the event
    // loop inside that call, and the locals it refers to are still alive. A failing check in here
    // leaves only the lambda; the three flags tell the test function how far it came.
    QTimer::singleShot(0, this, [&] {
        QTRY_VERIFY(activeQuestion(QStringLiteral("Confirm Deletion")));
        sawQuestion = true;
        m_Scenario->closeSession();
        QTRY_VERIFY(!main);
        windowWentUnderIt = true;
        QTRY_VERIFY(!loginWindows().isEmpty() && loginWindows().first()->isVisible());
        loginCameBack = true;
        // The question goes with the session: there is nothing left to answer.
        QTRY_VERIFY(!activeQuestion(QStringLiteral("Confirm Deletion")));
    });
    application()->getProvidersFactory()->deleteContact(contact);
    QVERIFY(sawQuestion);
    QVERIFY(windowWentUnderIt);
    QVERIFY(loginCameBack);
    // The journal was cleared before the question opened, so a removal found here could come only
    // from it.
    for (const QJsonObject &entry : m_Scenario->journal())
        QVERIFY(entry.value(QStringLiteral("request")).toString()
                != QLatin1String("removeContact"));
    QTRY_COMPARE(handler()->getLoginState(), LoginHandler::SignedOut);
}

// As in the other window test, the X server comes first and the renderer is chosen before the
// application object exists. The server is declared first and so outlives the application.
PELLAM_TEST_ENTRY(int argc, char *argv[])
{
    XvfbServer server;
    if (!server.startForThisProcess())
        return 1;
    ProcessEntry::configureRenderer(ProcessEntry::argumentList(argc, argv));
    ProcessEntry::applySceneGraphBackend();
    NimbraApplication application(argc, argv);
    tst_MainWindowSession test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_main_window_session.moc"
