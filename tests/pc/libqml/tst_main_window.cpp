// The main window on a signed-in client of the simulated platform, on an X
// server of the test's own.
#include "Providers/branded_image_provider.h"
#include "Providers/menu_action_provider.h"
#include "Utils/shared_qml_engine_helper.h"
#include "Utils/system_metrics.h"
#include "libqml/components/main_window.h"
#include "libqml/qml_types.h"
#include "libqml/utils/style.h"
#include "xvfb_server.h"

#include <kelvo/client.h>
#include <kelvo/contacts/contacts.h>
#include <kelvo/contacts/i_contact.h>
#include <kelvo/login_handler.h>
#include <kelvo/setting/settings.h>
#include <kelvo/sim/scenario.h>
#include <quor/log_capture.h>

#include <QtCore/QTemporaryDir>
#include <QtGui/QDesktopServices>
#include <QtGui/QScreen>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>
#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>
#include <QtWidgets/QAction>
#include <QtWidgets/QApplication>

using Kelvo::Setting::SettingKey;
using Kelvo::Setting::Settings;
using Quor::Core::Logging::LogCapture;

namespace {

// Account that initTestCase() signs in with; showsWhoIsSignedIn() expects the display name that
// belongs to it.
const QString s_DemoUser = QStringLiteral("demo@orvik.example");
const QString s_DemoPassword = QStringLiteral("Orvik-Demo-2022");

// Searches the QObject children of the root by objectName. The result is null both without a root
// object and without a match, so a caller that uses it directly must ask for a name the loaded
// view holds.
QQuickItem *item(QML::MainWindow &window, const char *objectName)
{
    QQuickItem *root = window.rootObject();
    return root ? root->findChild<QQuickItem *>(QLatin1String(objectName)) : nullptr;
}

// Receives the addresses that the desktop would open.
class UrlOpener : public QObject
{
    Q_OBJECT

public:
    // Kept in the order of arrival. The test compares the whole list, so an address opened twice
    // fails as well.
    QList<QUrl> opened;

public slots:
    // QDesktopServices calls this through the name "open" given to setUrlHandler(), so it has to
    // stay a slot that takes one QUrl.
    void open(const QUrl &url) { opened.append(url); }
};

} // namespace

// The tests share one signed-in client, but each makes its own window. Geometry written by one
// window would be read by the next, which is why cleanup() removes it between tests.
class tst_MainWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void showsWhoIsSignedIn();
    void sizeLimits();
    void geometryRoundTrip_data();
    void geometryRoundTrip();
    void maximisedWindowStoresItsNormalGeometry();
    void productLinksOpenOnlyWebAddresses_data();
    void productLinksOpenOnlyWebAddresses();
    void voiceMailCountReachesTheRoot();
    void closingHidesAndSessionEndDeletes();

private:
    // The window has no owner of its own: the caller holds it in a scoped pointer, deletes it, or
    // ends its session so that it deletes itself.
    QML::MainWindow *createWindow();
    Kelvo::Contacts::IContact *ownContact() const;

    QTemporaryDir m_Dir;
    Providers::MenuActionProvider *m_Actions = nullptr;
    Kelvo::Client *m_Client = nullptr;
};

void tst_MainWindow::initTestCase()
{
    // Exposure, maximising and screen grabs need a real X window, so a run on another platform
    // plugin stops here.
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    Settings::setPath(SettingKey::ApplicationType, m_Dir.path());
    QML::registerQmlTypes();
    // Neither object is kept in a member: this test object is handed in as parent, and later code
    // reaches them through the static getSharedQmlEngine() and instance(). The helper has to exist
    // before the engine is asked for below.
    new Utils::SharedQmlEngineHelper(this);
    new QML::Style(true, this);
    Utils::SharedQmlEngineHelper::getSharedQmlEngine()->addImageProvider(
        Providers::BrandedImageProvider::providerId, Providers::BrandedImageProvider::instance());

    m_Actions = Providers::MenuActionProvider::create(this);
    m_Client = new Kelvo::Client(m_Actions->getAction(Providers::MenuActionId::ActionSignOut),
                                 m_Actions->getAction(Providers::MenuActionId::ActionQuit), this);
    Kelvo::Sim::Scenario(*m_Client).setLatency(0);
    QVERIFY(m_Client->Initialize(m_Dir.filePath(QStringLiteral("credentials_encrypted.db")),
                                 m_Dir.filePath(QStringLiteral("credentials.dat")), nullptr));
    // QSignalSpy::wait() counts signals that arrive while it waits, so the initializer has to
    // finish through the event loop, not inside createProxyInitializer().
    QSignalSpy proxy(m_Client, &Kelvo::Client::proxyInitializerFinished);
    m_Client->createProxyInitializer();
    QVERIFY(proxy.wait());
    QVERIFY(m_Client->getLoginHandler()->signIn(s_DemoUser, s_DemoPassword));
    // signIn() only starts the work; the session and then its contacts arrive through the event
    // loop. The session is awaited first because the next line dereferences it.
    QTRY_VERIFY(m_Client->currentSession());
    QTRY_VERIFY(m_Client->currentSession()->contactsManager()->isLoaded());
    QVERIFY(ownContact());
}

void tst_MainWindow::cleanup()
{
    // Without this the "first start" row would not find an empty store, and the expected start at
    // 0, 0 with width 288 would depend on which test ran before.
    Settings settings;
    for (const SettingKey::ApplicationKey key :
         {SettingKey::MainWindowX, SettingKey::MainWindowY, SettingKey::MainWindowWidth,
          SettingKey::MainWindowHeight, SettingKey::MainWindowLeftWidth})
        settings.remove(key);
    // Carries out deletions left to deleteLater(), which would otherwise wait for an event loop to
    // run between tests.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QML::MainWindow *tst_MainWindow::createWindow()
{
    // The null arguments stand where tst_main_window_views_x11.cpp passes its provider factory and
    // settings model; the tests here use neither.
    return new QML::MainWindow(*m_Client, nullptr, m_Actions, nullptr, nullptr, false);
}

Kelvo::Contacts::IContact *tst_MainWindow::ownContact() const
{
    return m_Client->currentSession()->contactsManager()->ownContact();
}

// The first view names the signed-in user and the account; the picture is
// kept for people to look at.
void tst_MainWindow::showsWhoIsSignedIn()
{
    QScopedPointer<QML::MainWindow> window(createWindow());
    QVERIFY(window->activate());
    QCOMPARE(window->title(), QStringLiteral("Pellam"));
    QCOMPARE(window->getActiveView(), QStringLiteral("contactsView"));
    QVERIFY(window->hasGroups());
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.data()));

    QCOMPARE(item(*window, "ownName")->property("text").toString(), ownContact()->getDisplayName());
    // The line above ties the header to the contact object, this one to a fixed name, so two equal
    // but wrong texts cannot pass.
    QCOMPARE(item(*window, "ownName")->property("text").toString(), QStringLiteral("Dana Moreau"));
    QVERIFY(item(*window, "leftPane")->isVisible());
    QVERIFY(item(*window, "contactListContainer")->isVisible());

    QImage shot;
    // An exposed window may not have drawn its content yet. Each try grabs a new picture and
    // probes 10 pixels in from the bottom right corner, at (476, 590) for 486 x 600. The comma
    // expression keeps the picture that passed, and that one is saved.
    QTRY_VERIFY_WITH_TIMEOUT(
        (shot = window->screen()->grabWindow(window->winId()).toImage(),
         shot.pixelColor(shot.width() - 10, shot.height() - 10)
             == QML::Style::instance()->getColor(QStringLiteral("ContentBackground"))),
        5000);
    const QString path = QStringLiteral(PELLAM_SCREENSHOT_DIR "/main_window.png");
    QDir().mkpath(QFileInfo(path).absolutePath());
    QVERIFY(shot.save(path));
    qInfo("screenshot: %s", qPrintable(path));
}

void tst_MainWindow::sizeLimits()
{
    QScopedPointer<QML::MainWindow> window(createWindow());
    QCOMPARE(window->maximumSize().width(), 486);
    QCOMPARE(window->getMaxWidthExcludingTabs(), 486);
    QCOMPARE(window->getBannerHeight(), 50);
    // The banner's 50 and a further 515 make 565, and one menu bar line comes on top.
    QCOMPARE(window->getMinimumHeight(), 50 + 515 + Utils::SystemMetrics::menuBarLineHeight());
    const QSize available = window->screen()->availableSize();
    QCOMPARE(window->getScreenSize(), available);
    // Four fifths of the available area, rounded per side: 1280 x 1024 gives 1024 x 819, from
    // 819.2.
    QCOMPARE(window->getUsableScreenSize(),
             QSize(qRound(available.width() * 0.8), qRound(available.height() * 0.8)));
}

// Stored x, y, width and height, or none (-1): the window comes up there and
// logs where; closing the session writes the place back.
void tst_MainWindow::geometryRoundTrip_data()
{
    QTest::addColumn<QRect>("stored");
    QTest::addColumn<QString>("logged");
    // An invalid rectangle stores nothing. The expected text ends before the height, which this
    // row leaves open; the test matches by prefix.
    QTest::newRow("first start") << QRect() << QStringLiteral("x: 0, y: 0, w: 288, h: ");
    QTest::newRow("moved and resized")
        << QRect(100, 120, 300, 640) << QStringLiteral("x: 100, y: 120, w: 300, h: 640");
    // The stored width of 900 comes back as 486, the maximum that sizeLimits() checks.
    QTest::newRow("wider than the left side allows")
        << QRect(40, 50, 900, 640) << QStringLiteral("x: 40, y: 50, w: 486, h: 640");
}

void tst_MainWindow::geometryRoundTrip()
{
    QFETCH(QRect, stored);
    QFETCH(QString, logged);
    Settings settings;
    if (stored.isValid()) {
        settings.setValue(SettingKey::MainWindowX, stored.x());
        settings.setValue(SettingKey::MainWindowY, stored.y());
        settings.setValue(SettingKey::MainWindowWidth, stored.width());
        settings.setValue(SettingKey::MainWindowHeight, stored.height());
    }
    // Has to exist before activate(), which logs the line searched for below.
    LogCapture capture;
    QPointer<QML::MainWindow> window = createWindow();
    window->activate();
    const QStringList messages = capture.messages();
    QVERIFY2(std::any_of(messages.cbegin(), messages.cend(),
                         [&](const QString &line) { return line.startsWith(logged); }),
             qPrintable(messages.join(QLatin1Char('\n'))));
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.data()));

    // These numbers differ from the stored ones of all three rows, so finding them afterwards
    // proves that closing wrote them.
    window->setPosition(110, 130);
    // Mind the keys checked below: the left area's 320 is stored as MainWindowWidth, the
    // communication area's 640 as MainWindowLeftWidth.
    window->setLeftAreaWidth(320);
    window->setCommunicationAreaWidth(640);
    window->cbSessionClosed();
    // cbSessionClosed() leaves the deletion to the event loop, which is not running here; sending
    // the event by hand makes the QPointer null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!window);
    QCOMPARE(settings.value(SettingKey::MainWindowX).toInt(), 110);
    QCOMPARE(settings.value(SettingKey::MainWindowY).toInt(), 130);
    QCOMPARE(settings.value(SettingKey::MainWindowWidth).toInt(), 320);
    QCOMPARE(settings.value(SettingKey::MainWindowLeftWidth).toInt(), 640);
    QVERIFY(settings.value(SettingKey::MainWindowHeight).toInt() > 0);
}

void tst_MainWindow::maximisedWindowStoresItsNormalGeometry()
{
    QPointer<QML::MainWindow> window = createWindow();
    window->activate();
    window->setGeometry(60, 70, 300, 640);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.data()));
    window->showMaximized();
    QTRY_VERIFY(window->isMaximized());
    // Here plain deletion writes the geometry, without a session end. The expected 640 is the
    // height set before maximising, not that of the maximised window.
    delete window;
    Settings settings;
    QCOMPARE(settings.value(SettingKey::MainWindowHeight).toInt(), 640);
}

void tst_MainWindow::productLinksOpenOnlyWebAddresses_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("opened");
    QTest::newRow("https") << "nimbra://openurl?url=https%3A%2F%2Fexample.test%2F"
                           << "https://example.test/";
    QTest::newRow("http") << "nimbra://openurl?url=http%3A%2F%2Fexample.test%2Fa"
                          << "http://example.test/a";
    // An empty second column means that nothing may be opened.
    QTest::newRow("file") << "nimbra://openurl?url=file%3A%2F%2F%2Fetc%2Fpasswd" << QString();
    QTest::newRow("script") << "nimbra://openurl?url=javascript%3Aalert(1)" << QString();
    QTest::newRow("other host") << "nimbra://elsewhere?url=https%3A%2F%2Fexample.test%2F"
                                << QString();
}

void tst_MainWindow::productLinksOpenOnlyWebAddresses()
{
    QFETCH(QString, link);
    QFETCH(QString, opened);
    UrlOpener opener;
    // Handlers for all four schemes catch a wrongly accepted link in opener, so it never reaches
    // the desktop.
    for (const QString &scheme : {QStringLiteral("http"), QStringLiteral("https"),
                                  QStringLiteral("file"), QStringLiteral("javascript")})
        QDesktopServices::setUrlHandler(scheme, &opener, "open");
    LogCapture capture;
    QScopedPointer<QML::MainWindow> window(createWindow());
    window->customPlexaUrlClicked(link);
    // Taken off before the checks: a failing check returns at once and would leave handlers
    // pointing to a destroyed opener.
    for (const QString &scheme : {QStringLiteral("http"), QStringLiteral("https"),
                                  QStringLiteral("file"), QStringLiteral("javascript")})
        QDesktopServices::unsetUrlHandler(scheme);
    QCOMPARE(opener.opened, opened.isEmpty() ? QList<QUrl>() : QList<QUrl>{QUrl(opened)});
    // The log line is expected only when the host is openurl and its address is refused; a link to
    // another host opens nothing and does not log it.
    const bool refused = opened.isEmpty() && link.contains(QLatin1String("openurl"));
    QCOMPARE(capture.contains(QStringLiteral("unable to open url with openurl") + link), refused);
}

void tst_MainWindow::voiceMailCountReachesTheRoot()
{
    QScopedPointer<QML::MainWindow> window(createWindow());
    // Counts may arrive before the view is activated. The later call replaces this one, so the
    // root ends with 4, not 3.
    window->onMessages(3, 1);
    QVERIFY(window->activate());
    window->onMessages(4, 0);
    QCOMPARE(window->rootObject()->property("voiceMailMessagesCount").toInt(), 4);
}

void tst_MainWindow::closingHidesAndSessionEndDeletes()
{
    QPointer<QML::MainWindow> window = createWindow();
    QVERIFY(window->activate());
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.data()));
    window->close();
    // Would delete the window if close() had scheduled that; the next check shows it is only
    // hidden.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(window);
    QVERIFY(!window->isVisible());
    window->cbSessionClosed();
    // Still alive here: the deletion waits for the deferred event sent on the next line.
    QVERIFY(window);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!window);
}

PELLAM_XVFB_TEST_MAIN(tst_MainWindow)

#include "tst_main_window.moc"
