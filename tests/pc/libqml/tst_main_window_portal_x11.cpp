// The main window's web portal on a signed-in client of the simulated
// platform, on an X server of the test's own: WebEngine stays out of the
// process until the portal's view first shows, then the portal page shows.
#include "Providers/branded_image_provider.h"
#include "Utils/Windows/shared_qml_engine_helper.h"
#include "libqml/components/mainwindow.h"
#include "libqml/components/mainwindow_portal.h"
#include "libqml/qml_types.h"
#include "libqml/utils/style.h"
#include "pc/Web/portal_server.h"
#include "process_entry.h"
#include "signed_in_client.h"
#include "testlib_environment.h"
#include "xvfb_server.h"

#include <kelvo/setting/settings.h>
#include <kelvo/utils/network_interface_monitor.h>

#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QScreen>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <memory>

using Kelvo::Setting::SettingKey;
using Kelvo::Setting::Settings;

namespace {

// Configuration items of the web portal: on, and its address.
constexpr int s_PortalItem = 446;
constexpr int s_PortalUrlItem = 448;

// Whether a library whose file name contains name is mapped into the process.
bool libraryLoaded(const char *name)
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(name);
}

QColor centreColour(const QImage &image)
{
    return image.isNull() ? QColor() : image.pixelColor(image.rect().center());
}

} // namespace

class tst_MainWindowPortal : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void webEngineWaitsForTheFirstShow();
    void portalShowsItsPage();

private:
    QQuickItem *item(const char *objectName) const;
    // The window's web side, which loads the web content.
    QML::MainWindowPortal *portal() const;
    QImage grab() const;

    QTemporaryDir m_Dir;
    PortalServer m_Portal;
    std::unique_ptr<SignedInClient> m_Client;
    std::unique_ptr<QML::MainWindow> m_Window;
};

void tst_MainWindowPortal::initTestCase()
{
    Settings::setPath(SettingKey::ApplicationType, m_Dir.path());
    QML::registerQmlTypes();
    new Utils::SharedQmlEngineHelper(this);
    new QML::Style(true, this);
    Utils::SharedQmlEngineHelper::getSharedQmlEngine()->addImageProvider(
        Providers::BrandedImageProvider::providerId, Providers::BrandedImageProvider::instance());
    QCoreApplication::addLibraryPath(QStringLiteral(PELLAM_WEB_LIBRARY_DIR));
    QVERIFY(m_Portal.listen(QHostAddress::LocalHost));

    m_Client = std::make_unique<SignedInClient>(m_Dir.path(), this);
    QVERIFY(m_Client->ready());
    QVERIFY(m_Client->reconfigure(
        {{s_PortalItem, true},
         {s_PortalUrlItem,
          QStringLiteral("http://127.0.0.1:%1/portal").arg(m_Portal.serverPort())}}));
    m_Window = std::make_unique<QML::MainWindow>(*m_Client->client, nullptr, m_Client->actions,
                                                 nullptr, nullptr, false);
    QVERIFY(m_Window->activate());
    m_Window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_Window.get()));
}

void tst_MainWindowPortal::cleanupTestCase()
{
    m_Window.reset();
}

QQuickItem *tst_MainWindowPortal::item(const char *objectName) const
{
    return findQuickItem(m_Window->contentItem(), QLatin1String(objectName));
}

QML::MainWindowPortal *tst_MainWindowPortal::portal() const
{
    return m_Window->findChild<QML::MainWindowPortal *>();
}

QImage tst_MainWindowPortal::grab() const
{
    return m_Window->screen()->grabWindow(m_Window->winId()).toImage();
}

// The portal is configured and shown by the user's choice, but only its
// loader exists: no web-content library, no WebEngine, no page request.
void tst_MainWindowPortal::webEngineWaitsForTheFirstShow()
{
    QVERIFY(m_Window->property("plexaUrlLoader").value<QObject *>());
    QVERIFY(m_Window->isPlexaEnabled());
    QVERIFY(!portal()->isWebContentLoaded());
    QQuickItem *pane = item("plexaView");
    QVERIFY(pane);
    QVERIFY(!pane->property("active").toBool());
    QVERIFY(!item("plexaWebView"));
    QVERIFY(!libraryLoaded("libpellam_web"));
    QVERIFY(!libraryLoaded("libQt5WebEngineCore"));
    QVERIFY(m_Portal.requests.isEmpty());
}

void tst_MainWindowPortal::portalShowsItsPage()
{
    QSignalSpy loaded(portal(), &QML::MainWindowPortal::webContentLoadedChanged);
    m_Window->showPlexa();
    QTRY_COMPARE(m_Window->getActiveView(), QStringLiteral("plexaView"));
    QCOMPARE(loaded.count(), 1);
    QVERIFY(portal()->isWebContentLoaded());
    QVERIFY(libraryLoaded("libQt5WebEngineCore"));
    QTRY_VERIFY(item("plexaWebView"));
    if (!Kelvo::Utils::NetworkInterfaceMonitor::instance()->isNetworkAvailable())
        QSKIP("The pane shows its offline notice without a network");
    QTRY_VERIFY_WITH_TIMEOUT(centreColour(grab()) == portalPageColour(), 30000);
    QVERIFY(!m_Portal.requests.isEmpty());
    QVERIFY2(m_Portal.requests.first().startsWith(QStringLiteral("GET /portal?")),
             qPrintable(m_Portal.requests.first()));
    const QString path = QStringLiteral(PELLAM_SCREENSHOT_DIR "/main_window_web_portal.png");
    QDir().mkpath(QFileInfo(path).absolutePath());
    QVERIFY(grab().save(path));
    qInfo("screenshot: %s", qPrintable(path));

    // Leaving and coming back keeps the one pane and loads nothing again.
    m_Window->showContactList();
    m_Window->showPlexa();
    QCOMPARE(loaded.count(), 1);
}

int main(int argc, char *argv[])
{
    setTestlibEnvironmentEarly();
    XvfbServer server;
    if (!server.startForThisProcess())
        return 1;
    ProcessEntry::configureRenderer(ProcessEntry::argumentList(argc, argv));
    ProcessEntry::applySceneGraphBackend();
    ProcessEntry::prepareSharedContext();
    QApplication application(argc, argv);
    ProcessEntry::installSharedContext();
    tst_MainWindowPortal test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_main_window_portal_x11.moc"
