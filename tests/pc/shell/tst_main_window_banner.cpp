// The main window's information banner in the full client, on an X server
// of the test's own: the web content loads after the window's first frame,
// the page shows in a strip of the configured height, and an unreachable
// banner offers a refresh on a left click only.
#include "Utils/Web/url_loader.h"
#include "event_settle.h"
#include "full_client_session.h"
#include "libqml/components/mainwindow_portal.h"
#include "pc/Web/portal_server.h"
#include "process_entry.h"
#include "testlib_environment.h"
#include "xvfb_server.h"

#include <kelvo/utils/network_interface_monitor.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QJsonDocument>
#include <QtGui/QScreen>
#include <QtTest/QSignalSpy>

using namespace FullClientSession;
using Kelvo::Setting::SettingKey;
using Kelvo::Setting::Settings;

namespace {

// Whether a library whose file name contains name is mapped into the process.
bool libraryLoaded(const char *name)
{
    // The kernel lists each mapped file here with its path, so a library counts however it was
    // loaded. When the list can't be opened the answer is false, the same as for an absent
    // library.
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(name);
}

QJsonObject bannerWorld(quint16 port)
{
    QFile file(QStringLiteral(":/kelvo/world.json"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // JSON objects are values in Qt: configuration is a copy, and without the insert at the end
    // the world would keep its old items.
    QJsonObject world = QJsonDocument::fromJson(file.readAll()).object();
    QJsonObject configuration = world.value(QStringLiteral("configuration")).toObject();
    configuration.insert(QStringLiteral("405"), true);
    configuration.insert(QStringLiteral("406"), QStringLiteral("http://127.0.0.1:%1/b").arg(port));
    configuration.insert(QStringLiteral("407"), 60);
    world.insert(QStringLiteral("configuration"), configuration);
    return world;
}

QQuickItem *findItem(QQuickItem *item, const QString &name)
{
    // The walk is depth first over the visual children, which also reaches items whose QObject
    // parent lies elsewhere. The first match wins, and a null item gives null.
    if (!item)
        return nullptr;
    if (item->objectName() == name)
        return item;
    for (QQuickItem *child : item->childItems())
        if (QQuickItem *found = findItem(child, name))
            return found;
    return nullptr;
}

} // namespace

class tst_MainWindowBanner : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void bannerShowsItsPageInItsStrip();
    void unreachableBannerOffersARefresh();

private:
    QML::MainWindow *window() const { return application()->getMainWindow(); }
    QQuickItem *item(const char *objectName) const;
    QColor stripColour() const;
    void saveScreenshot(const QString &name) const;

    PortalServer m_Banner;
    // Kept because the loaded world names this port: the server has to come back on the same one
    // after it was closed.
    quint16 m_Port = 0;
    std::unique_ptr<Kelvo::Sim::Scenario> m_Scenario;
};

void tst_MainWindowBanner::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    QCoreApplication::addLibraryPath(QStringLiteral(PELLAM_WEB_LIBRARY_DIR));
    // The server listens before the world is built, since the banner's address needs the port it
    // was given.
    QVERIFY(m_Banner.listen(QHostAddress::LocalHost));
    m_Port = m_Banner.serverPort();
    Settings settings;
    settings.setValue(SettingKey::DefaultCallingApplicationAnswer, true);
    QVERIFY(application()->initialize());
    // The scenario works on the application's client, so it is made only after initialize().
    m_Scenario = std::make_unique<Kelvo::Sim::Scenario>(*application()->getClient());
    QVERIFY(m_Scenario->loadWorld(bannerWorld(m_Port)));
    m_Scenario->setLatency(0);
    QTRY_COMPARE(handler()->getLoginState(), Kelvo::LoginHandler::SignedOut);
    // Signed out, nothing of the web content is in the process.
    QVERIFY(!libraryLoaded("libQt5WebEngineCore"));
    handler()->setUsername(kDemoUser);
    handler()->setPassword(kDemoPassword);
    handler()->beginSignin();
    // The window doesn't exist before the sign-in is through, so the pointer is awaited before its
    // exposure is asked for.
    QTRY_VERIFY(window());
    QTRY_VERIFY(window()->isExposed());
}

QQuickItem *tst_MainWindowBanner::item(const char *objectName) const
{
    // Looked up anew at each call, because the web view appears only some time after the window.
    // Null means there is no such item yet.
    return findItem(window()->contentItem(), QLatin1String(objectName));
}

// Reads the pixel on the X server's screen rather than the scene, so it tells what was really
// painted. Without a strip the colour is invalid and equals no page colour.
QColor tst_MainWindowBanner::stripColour() const
{
    QQuickItem *strip = item("bannerStrip");
    if (!strip)
        return QColor();
    const QImage image = window()->screen()->grabWindow(window()->winId()).toImage();
    const QPointF centre = strip->mapToScene(QPointF(strip->width() / 2, strip->height() / 2));
    // The item's position is in logical pixels and the image in device pixels. With a strip of 800
    // by 60 at the window's origin the centre is (400, 30), which at a ratio of 2 is read at (800,
    // 60).
    return image.pixelColor((centre * image.devicePixelRatio()).toPoint());
}

void tst_MainWindowBanner::saveScreenshot(const QString &name) const
{
    const QString path = QStringLiteral(PELLAM_SCREENSHOT_DIR "/") + name;
    QDir().mkpath(QFileInfo(path).absolutePath());
    // A failure here marks the test as failed but returns from this helper only; the caller goes
    // on.
    QVERIFY(window()->screen()->grabWindow(window()->winId()).toImage().save(path));
    qInfo("screenshot: %s", qPrintable(path));
}

void tst_MainWindowBanner::bannerShowsItsPageInItsStrip()
{
    QTRY_VERIFY(window()->findChild<QML::MainWindowPortal *>()->isWebContentLoaded());
    // The counterpart of the check in initTestCase(): the library was absent when signed out and
    // is mapped now.
    QVERIFY(libraryLoaded("libQt5WebEngineCore"));
    QTRY_VERIFY(item("bannerWebView"));
    QQuickItem *strip = item("bannerStrip");
    QVERIFY(strip);
    QCOMPARE(qRound(strip->height()), 60);
    // Comes after the strip's checks, so the height is tested even on a machine without a network.
    if (!Kelvo::Utils::NetworkInterfaceMonitor::instance()->isNetworkAvailable())
        QSKIP("The banner loads only with a network");
    QTRY_VERIFY_WITH_TIMEOUT(stripColour() == portalPageColour(), 30000);
    QVERIFY(!m_Banner.requests.isEmpty());
    // The space after the path makes the match exact: a request for /banner would not pass as /b.
    QVERIFY2(m_Banner.requests.first().startsWith(QStringLiteral("GET /b ")),
             qPrintable(m_Banner.requests.first()));
    saveScreenshot(QStringLiteral("main_window_banner.png"));
}

// The server is gone: a reload shows the notice; a right click on it does
// nothing, a left click loads the page again once the server is back.
void tst_MainWindowBanner::unreachableBannerOffersARefresh()
{
    if (!Kelvo::Utils::NetworkInterfaceMonitor::instance()->isNetworkAvailable())
        QSKIP("The banner loads only with a network");
    // With nobody listening on the port, the reload below can't reach the page.
    m_Banner.close();
    auto *loader = qobject_cast<Utils::UrlLoader *>(window()
                                                        ->property("configXml")
                                                        .value<QObject *>()
                                                        ->property("bannerUrlLoader")
                                                        .value<QObject *>());
    QVERIFY(loader);
    loader->reload();
    QQuickItem *text = item("bannerErrorText");
    QVERIFY(text);
    QTRY_VERIFY_WITH_TIMEOUT(text->isVisible(), 30000);
    QCOMPARE(text->property("text").toString(),
             QStringLiteral("Failed to load banner, click here to refresh"));
    saveScreenshot(QStringLiteral("main_window_banner_unreachable.png"));

    QVERIFY(m_Banner.listen(QHostAddress::LocalHost, m_Port));
    // Emptied so that the checks below count only what arrives after the server is back.
    m_Banner.requests.clear();
    QQuickItem *strip = item("bannerStrip");
    const QPoint centre
        = strip->mapToScene(QPointF(strip->width() / 2, strip->height() / 2)).toPoint();
    // Watches from before the click, so a load that begins while the click is handled is counted
    // too.
    QSignalSpy loaderStates(loader, &Utils::UrlLoader::stateChanged);
    QTest::mouseClick(window(), Qt::RightButton, Qt::NoModifier, centre);
    QVERIFY(settleEvents());
    // No load begins: a request to the server would follow one.
    QCOMPARE(loaderStates.count(), 0);
    QVERIFY(m_Banner.requests.isEmpty());
    QVERIFY(text->isVisible());
    QTest::mouseClick(window(), Qt::LeftButton, Qt::NoModifier, centre);
    QTRY_VERIFY_WITH_TIMEOUT(stripColour() == portalPageColour(), 30000);
    QVERIFY(!m_Banner.requests.isEmpty());
}

int main(int argc, char *argv[])
{
    setTestlibEnvironmentEarly();
    // The X server comes before the application, which connects to a display as it is constructed.
    // Being declared first, it is also destroyed last, after the application has let go of its
    // windows.
    XvfbServer server;
    if (!server.startForThisProcess())
        return 1;
    ProcessEntry::configureRenderer(ProcessEntry::argumentList(argc, argv));
    ProcessEntry::applySceneGraphBackend();
    NimbraApplication application(argc, argv);
    tst_MainWindowBanner test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_main_window_banner.moc"
