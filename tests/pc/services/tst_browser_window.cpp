// The browser window of the web-content library: its page, its size limits
// and where the page's storage goes.
#include "Utils/Web/web_content.h"
#include "Utils/Web/web_content_loader.h"
#include "libqml/window/window.h"
#include "pc/Web/portal_server.h"
#include "services_fixture.h"

#include <QtCore/QTemporaryDir>
#include <QtQuick/QQuickItem>

#include <cstdio>
#include <memory>

namespace {

// Gives null when the window has no root object, when no item below it is named browserView, or
// when that item's profile holds no QObject, so the caller checks the result before reading from
// it.
QObject *profileOf(QML::Window *window)
{
    QQuickItem *view = window->rootObject()
        ? window->rootObject()->findChild<QQuickItem *>(QStringLiteral("browserView"))
        : nullptr;
    return view ? view->property("profile").value<QObject *>() : nullptr;
}

} // namespace

// The server and the page address are set up once and shared by both data rows; each row makes its
// own window and temporary directory.
class tst_BrowserWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void storageFollowsTheDataPath_data();
    void storageFollowsTheDataPath();

private:
    PortalServer m_Server;
    QUrl m_Page;
};

void tst_BrowserWindow::initTestCase()
{
    // The test below calls the loader without a check of its own; a failure here makes Qt Test
    // skip it.
    QVERIFY(Utils::WebContentLoader::get());
    // A page of its own web origin that stores something (web views load no files).
    m_Server.extraContent = "<title>Address check</title>"
                            "<script>localStorage.setItem('seen', 'yes');</script>";
    QVERIFY(m_Server.listen(QHostAddress::LocalHost));
    // The port is known only once the server listens, so the address is built after that.
    m_Page = QUrl(QStringLiteral("http://127.0.0.1:%1/address").arg(m_Server.serverPort()));
}

void tst_BrowserWindow::storageFollowsTheDataPath_data()
{
    QTest::addColumn<bool>("withDataPath");
    QTest::newRow("no data path") << false;
    QTest::newRow("session data path") << true;
}

void tst_BrowserWindow::storageFollowsTheDataPath()
{
    QFETCH(bool, withDataPath);
    // Declared before the window, so it is destroyed after it: the directory outlives the window
    // that stores into it.
    QTemporaryDir data;
    const QString dataPath = withDataPath ? data.path() : QString();
    std::unique_ptr<QML::Window> window(
        Utils::WebContentLoader::get()->createBrowserWindow(dataPath, m_Page, nullptr));
    QVERIFY(window);
    QVERIFY(window->inherits("QML::BrowserWindow"));
    QCOMPARE(window->minimumSize(), QSize(400, 300));
    QCOMPARE(window->property("url").toUrl(), m_Page);
    // For a data path of /tmp/x the window must report /tmp/x/WebCache; without one, an empty
    // path.
    const QString cache = withDataPath ? data.filePath(QStringLiteral("WebCache")) : QString();
    QCOMPARE(window->property("webCachePath").toString(), cache);

    QObject *profile = profileOf(window.get());
    QVERIFY(profile);
    // Without a data path the profile must be off the record, with one it must not be.
    QCOMPARE(profile->property("offTheRecord").toBool(), !withDataPath);
    window->showAndActivate();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    // The title follows the page once it has loaded.
    QTRY_COMPARE_WITH_TIMEOUT(window->title(), QStringLiteral("Address check"), 30000);
    QVERIFY(window->width() >= 400);
    QVERIFY(window->height() >= 300);
    if (withDataPath) {
        QCOMPARE(profile->property("persistentStoragePath").toString(), cache);
        // Polled, because the directory may appear on disk later than the title changes.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(cache).isDir(), 10000);
    } else {
        QCOMPARE(QDir(data.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList());
    }
}

PELLAM_SERVICES_TEST_MAIN(tst_BrowserWindow)

#include "tst_browser_window.moc"
