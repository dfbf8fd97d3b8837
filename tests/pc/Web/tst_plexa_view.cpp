// The web portal's pane on Qt WebEngine, following a portal loader whose
// address is a page served by the test, on an X server of the test's own.
#include "../Providers/session_fixture.h"
#include "Providers/branded_image_provider.h"
#include "Utils/Web/plexa_url_loader.h"
#include "Utils/Web/web_content_loader.h"
#include "Utils/Windows/shared_qml_engine_helper.h"
#include "event_settle.h"
#include "libqml/qml_types.h"
#include "libqml/utils/style.h"
#include "pc/Web/portal_server.h"
#include "process_entry.h"
#include "xvfb_server.h"

#include <kelvo/setting/settings.h>
#include <kelvo/utils/network_interface_monitor.h>
#include <quor/log_capture.h>

#include <QtCore/QTemporaryDir>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickView>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>

#include <memory>

using Utils::PlexaUrlLoader;
using Utils::UrlLoader;

namespace {

// Compared for exact equality with a grabbed pixel, which works because the page's background is
// one flat colour.
const QColor s_PageColour = portalPageColour();

// Reads the pixel in the middle of the window, away from the page's text at the top left. While
// nothing can be grabbed it returns an invalid colour, which equals no page colour, so the polling
// callers simply try again.
QColor centreColour(QQuickView &view)
{
    const QImage image = view.grabWindow();
    return image.isNull() ? QColor() : image.pixelColor(image.rect().center());
}

// A failed QVERIFY in here marks the test as failed but returns only from this helper; the calling
// test goes on.
void saveScreenshot(QQuickView &view, const QString &name)
{
    const QString path = QStringLiteral(PELLAM_SCREENSHOT_DIR "/") + name;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QVERIFY(view.grabWindow().save(path));
    qInfo("screenshot: %s", qPrintable(path));
}

// The Qt messages of the process while it is installed, passed on as well.
class QtMessages
{
public:
    // Qt takes a plain function as message handler, so the state has to be static. Only one
    // instance may exist at a time: a second would store keep() as its own previous handler, and
    // keep() would then call itself without end.
    QtMessages()
    {
        // Cleared before the handler goes in, so lines of an earlier instance do not count.
        s_Lines.clear();
        s_Previous = qInstallMessageHandler(&QtMessages::keep);
    }
    // Puts the earlier handler back, so later tests log as before.
    ~QtMessages() { qInstallMessageHandler(s_Previous); }
    QStringList lines() const { return s_Lines; }

private:
    static void keep(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        s_Lines << message;
        if (s_Previous)
            s_Previous(type, context, message);
    }
    static inline QtMessageHandler s_Previous = nullptr;
    static inline QStringList s_Lines;
};

} // namespace

// Each test starts a PortalServer or picks an address, wraps it in a loader through
// portalLoader(), shows it with createView() and calls reload() on the loader. Results are read
// from the QML items by object name, from the grabbed pixels and from the request lines the server
// kept. The loader is declared before the view in each test, so the view, which holds a plain
// pointer to it, is destroyed first.
class tst_PlexaView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void showsThePortalPage();
    void unreachablePortalShowsTheNoticeAndRetries();
    void httpErrorPageShowsWithoutTheNotice();
    void windowOpenedByThePageSharesItsProfile();
    void localFilesAreNeverLoaded();
    void contextMenuOffersBackForwardAndReload();

private:
    std::unique_ptr<QQuickView> createView(UrlLoader *loader);
    // A portal loader of a signed-in session of the test's own.
    std::unique_ptr<PlexaUrlLoader> portalLoader(const QString &address);
    // Finds a QML item by its objectName, or gives null when there is none. The view's source must
    // have loaded, as there is no root object to search otherwise.
    QQuickItem *item(QQuickView &view, const char *name) const;

    // Declared before the session, so it is destroyed after it: the session's files stay in place
    // until the session is gone.
    QTemporaryDir m_Dir;
    std::unique_ptr<SessionFixture> m_Session;
};

std::unique_ptr<PlexaUrlLoader> tst_PlexaView::portalLoader(const QString &address)
{
    // The session is built and signed in on the first call and then shared by the later tests.
    // Without it no test can work, so a failed sign-in ends the program through qFatal().
    if (!m_Session) {
        m_Session = std::make_unique<SessionFixture>(m_Dir.path(), QMap<int, QVariant>{});
        if (!m_Session->ready() || !m_Session->signIn())
            qFatal("The test's session did not sign in");
    }
    return std::make_unique<PlexaUrlLoader>(address, true, m_Session->session(), nullptr);
}

void tst_PlexaView::initTestCase()
{
    // Comes first, so that the application settings are already directed to the temporary
    // directory when the objects below are made.
    Kelvo::Setting::Settings::setPath(Kelvo::Setting::SettingKey::ApplicationType, m_Dir.path());
    QML::registerQmlTypes();
    // The pointers of the engine helper and the style are not kept: later code reaches them
    // through getSharedQmlEngine() and QML::Style::instance(). Both must therefore exist before
    // the image provider is added and before createView() runs.
    new Utils::SharedQmlEngineHelper(this);
    new QML::Style(true, this);
    Utils::SharedQmlEngineHelper::getSharedQmlEngine()->addImageProvider(
        Providers::BrandedImageProvider::providerId, Providers::BrandedImageProvider::instance());
    // Has to precede the loader call below, which needs the path to find its library.
    QCoreApplication::addLibraryPath(QStringLiteral(PELLAM_WEB_LIBRARY_DIR));
    // The pane's QML comes with the web-content library.
    QVERIFY(Utils::WebContentLoader::get());
}

std::unique_ptr<QQuickView> tst_PlexaView::createView(UrlLoader *loader)
{
    // The view borrows the shared engine and does not own it, so destroying a view leaves the
    // engine to the next test.
    auto view
        = std::make_unique<QQuickView>(Utils::SharedQmlEngineHelper::getSharedQmlEngine(), nullptr);
    view->setResizeMode(QQuickView::SizeRootObjectToView);
    // With a borrowed engine this is the engine's own root context, so these properties are set
    // again for each view with the same values.
    view->rootContext()->setContextProperty(QStringLiteral("newNimbraStyle"),
                                            QML::Style::instance());
    view->rootContext()->setContextProperty(QStringLiteral("brandedImgs"),
                                            Providers::BrandedImageProvider::instance());
    // Initial properties and context properties must be set before setSource(), which creates the
    // root object; the QML then finds its loader from the first binding on.
    view->setInitialProperties(
        {{QStringLiteral("urlLoader"), QVariant::fromValue<QObject *>(loader)}});
    view->setSource(QUrl(QStringLiteral("qrc:/windows/MainWindow/Plexa/PlexaView.qml")));
    // The tests rely on this size: the fixed click at (180, 240) is its centre.
    view->resize(360, 480);
    view->show();
    return view;
}

QQuickItem *tst_PlexaView::item(QQuickView &view, const char *name) const
{
    return view.rootObject()->findChild<QQuickItem *>(QLatin1String(name));
}

void tst_PlexaView::showsThePortalPage()
{
    PortalServer server;
    // No port is given, so the system picks a free one; serverPort() is valid only after this
    // call.
    QVERIFY(server.listen(QHostAddress::LocalHost));
    const std::unique_ptr<PlexaUrlLoader> portal
        = portalLoader(QStringLiteral("http://127.0.0.1:%1/portal").arg(server.serverPort()));
    PlexaUrlLoader &loader = *portal;
    std::unique_ptr<QQuickView> view = createView(&loader);
    QCOMPARE(view->status(), QQuickView::Ready);
    QVERIFY(QTest::qWaitForWindowExposed(view.get()));
    // The view loads only what the loader gives (the session's reload manager
    // may already have asked the loader for its page, when the network came up).
    QCOMPARE(item(*view, "plexaWebView")->property("url").toUrl(), loader.getUrl());
    // An empty address means that the loader has not been asked yet, so the view must not have
    // contacted the server by itself.
    if (loader.getUrl().isEmpty())
        QVERIFY(server.requests.isEmpty());

    // From here the loader hands out its address and the view follows.
    loader.reload();
    if (!Kelvo::Utils::NetworkInterfaceMonitor::instance()->isNetworkAvailable()) {
        // Offline, the notice has to be up as soon as reload() returns, so there is no waiting
        // here; the page checks below do not apply.
        QVERIFY(item(*view, "plexaErrorNotice")->isVisible());
        QCOMPARE(item(*view, "plexaErrorText")->property("text").toString(),
                 QStringLiteral("The Plexa server cannot be accessed while offline."));
        return;
    }
    // Looks at real pixels, so it passes only once the page has been fetched, rendered and drawn
    // in the window.
    QTRY_VERIFY_WITH_TIMEOUT(centreColour(*view) == s_PageColour, 30000);
    QVERIFY(!item(*view, "plexaErrorNotice")->isVisible());
    QVERIFY(!item(*view, "plexaSpinner")->isVisible());
    QVERIFY(item(*view, "plexaWebView")->isEnabled());
    QVERIFY(!server.requests.isEmpty());
    // The portal's query travels with the request.
    QVERIFY2(server.requests.first().contains(QStringLiteral("noplexametrics=yes&app_name=")),
             qPrintable(server.requests.first()));
    saveScreenshot(*view, QStringLiteral("web_portal.png"));
}

void tst_PlexaView::unreachablePortalShowsTheNoticeAndRetries()
{
    if (!Kelvo::Utils::NetworkInterfaceMonitor::instance()->isNetworkAvailable())
        QSKIP("The notice shows the offline text without a network");
    PortalServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    const quint16 port = server.serverPort();
    // Listening and closing again yields a port on which nothing answers, and one that the test
    // can open again later.
    server.close();
    const std::unique_ptr<PlexaUrlLoader> portal
        = portalLoader(QStringLiteral("http://127.0.0.1:%1/portal").arg(port));
    PlexaUrlLoader &loader = *portal;
    std::unique_ptr<QQuickView> view = createView(&loader);
    QVERIFY(QTest::qWaitForWindowExposed(view.get()));
    loader.reload();
    QQuickItem *notice = item(*view, "plexaErrorNotice");
    // The refused connection is reported asynchronously, so the notice is polled for; the state
    // and the text are read once it is up.
    QTRY_VERIFY_WITH_TIMEOUT(notice->isVisible(), 30000);
    QCOMPARE(loader.getState(), UrlLoader::EFailed);
    QCOMPARE(item(*view, "plexaErrorText")->property("text").toString(),
             QStringLiteral("The %1 server cannot be reached. Click to refresh or try again later.")
                 .arg(QStringLiteral("Plexa")));
    // The spinner may go a little later than the notice appears, so it gets its own wait.
    QTRY_VERIFY(!item(*view, "plexaSpinner")->isVisible());
    saveScreenshot(*view, QStringLiteral("web_portal_unreachable.png"));

    // The portal is back: a click on the notice loads it.
    QVERIFY(server.listen(QHostAddress::LocalHost, port));
    // The centre of the 360x480 view, where the notice takes the click. The loader is not called
    // here, so only the click can bring the page.
    QTest::mouseClick(view.get(), Qt::LeftButton, Qt::NoModifier, QPoint(180, 240));
    QTRY_VERIFY_WITH_TIMEOUT(centreColour(*view) == s_PageColour, 30000);
    QVERIFY(!notice->isVisible());
}

// The server answers, with an error status: its page is what the user sees.
void tst_PlexaView::httpErrorPageShowsWithoutTheNotice()
{
    if (!Kelvo::Utils::NetworkInterfaceMonitor::instance()->isNetworkAvailable())
        QSKIP("The notice shows the offline text without a network");
    PortalServer server;
    // Only the status line changes, to "HTTP/1.1 404 Not Found"; the body is the usual coloured
    // page, so the colour shows that it was displayed.
    server.status = "404 Not Found";
    QVERIFY(server.listen(QHostAddress::LocalHost));
    const std::unique_ptr<PlexaUrlLoader> portal
        = portalLoader(QStringLiteral("http://127.0.0.1:%1/missing").arg(server.serverPort()));
    std::unique_ptr<QQuickView> view = createView(portal.get());
    QVERIFY(QTest::qWaitForWindowExposed(view.get()));
    portal->reload();
    QTRY_VERIFY_WITH_TIMEOUT(!server.requests.isEmpty(), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(centreColour(*view) == s_PageColour, 30000);
    // The page has finished loading: whether it failed is known by then.
    QTRY_VERIFY_WITH_TIMEOUT(!item(*view, "plexaWebView")->property("loading").toBool(), 30000);
    // The checks below are about something not happening, so pending events get their chance
    // first. The colour is then compared again, in case a late failure replaced the page.
    QVERIFY(settleEvents());
    QVERIFY(!item(*view, "plexaErrorNotice")->isVisible());
    QCOMPARE(centreColour(*view), s_PageColour);
    // A reply with an error status counts as reached, unlike the refused connection of the
    // unreachable test.
    QVERIFY(portal->getState() != UrlLoader::EFailed);
    saveScreenshot(*view, QStringLiteral("web_portal_http_error_page.png"));
}

// A page that opens a window as it loads: the window shows the page's new
// view on the page's own profile (WebEngine cannot adopt a page from another
// profile, and ends the program when asked to).
void tst_PlexaView::windowOpenedByThePageSharesItsProfile()
{
    if (!Kelvo::Utils::NetworkInterfaceMonitor::instance()->isNetworkAvailable())
        QSKIP("The portal loads only with a network");
    PortalServer server;
    server.extraContent = "<script>window.open('/popup', '_blank');</script>";
    QVERIFY(server.listen(QHostAddress::LocalHost));
    const std::unique_ptr<PlexaUrlLoader> portal
        = portalLoader(QStringLiteral("http://127.0.0.1:%1/portal").arg(server.serverPort()));
    PlexaUrlLoader &loader = *portal;
    // Installed before the view is created, so that warnings given while the QML loads are caught
    // too.
    const QtMessages messages;
    std::unique_ptr<QQuickView> view = createView(&loader);
    QVERIFY(QTest::qWaitForWindowExposed(view.get()));
    loader.reload();
    // The request for /popup proves that the new window's view really loads, not merely that a
    // window was made.
    QTRY_VERIFY_WITH_TIMEOUT(server.requests.filter(QStringLiteral("GET /popup")).size() == 1,
                             30000);
    QObject *popup = nullptr;
    for (QWindow *window : QGuiApplication::topLevelWindows()) {
        // Leaves out the test's own view and hidden windows; what remains visible as a
        // QQuickWindow is the one the page opened.
        if (window != view.get() && window->isVisible() && window->inherits("QQuickWindow"))
            popup = window;
    }
    QVERIFY(popup);
    // The popup is made in QML, so its members are read by property name. A missing property gives
    // a null pointer, which the next check catches.
    QObject *popupView = popup->property("view").value<QObject *>();
    QVERIFY(popupView);
    // Compares the object pointers: an equal but separate profile would not do.
    QCOMPARE(popupView->property("profile").value<QObject *>(),
             item(*view, "plexaWebView")->property("profile").value<QObject *>());
    QTRY_VERIFY_WITH_TIMEOUT(!popupView->property("loading").toBool(), 30000);
    // The views' editing keys (several key bindings each) are bound without a warning.
    QVERIFY2(messages.lines().filter(QStringLiteral("Shortcut")).isEmpty(),
             qPrintable(messages.lines().join(QLatin1Char('\n'))));
    // close() is a slot of QWindow and can be called by name. The test does not own the window, so
    // it closes it and does not delete it.
    QMetaObject::invokeMethod(popup, "close");
}

// A portal address that points at the user's files (the address comes from
// the server) is never loaded: the navigation is refused and logged by its
// scheme alone.
void tst_PlexaView::localFilesAreNeverLoaded()
{
    const std::unique_ptr<PlexaUrlLoader> portal
        = portalLoader(QStringLiteral("file:///etc/passwd"));
    PlexaUrlLoader &loader = *portal;
    // Started before the view, so that a refusal during the first load is in the log as well.
    Quor::Core::Logging::LogCapture log;
    std::unique_ptr<QQuickView> view = createView(&loader);
    QVERIFY(QTest::qWaitForWindowExposed(view.get()));
    loader.reload();
    // The text ends with the scheme: the path must not follow it.
    const QString refusal
        = QStringLiteral("Refused to load a link in a web view, its scheme is not allowed: file");
    QTRY_VERIFY_WITH_TIMEOUT(log.contains(refusal), 30000);
    QTRY_VERIFY_WITH_TIMEOUT(!item(*view, "plexaWebView")->property("loading").toBool(), 30000);
    QVERIFY(settleEvents());
    // A page without a title of its own is usually titled after its address, so the file's name
    // here would mean that the file was opened.
    QVERIFY(!item(*view, "plexaWebView")
                 ->property("title")
                 .toString()
                 .contains(QStringLiteral("passwd")));
    // "root:" is how an entry of that file begins; finding it would mean that the file's content
    // had reached the log.
    for (const QString &message : log.messages())
        QVERIFY2(!message.contains(QStringLiteral("root:")), qPrintable(message));
}

// A right click on the page: "Back" and "Forward" follow the history (none
// yet), "Reload" asks the loader for the page again.
void tst_PlexaView::contextMenuOffersBackForwardAndReload()
{
    if (!Kelvo::Utils::NetworkInterfaceMonitor::instance()->isNetworkAvailable())
        QSKIP("The portal loads only with a network");
    PortalServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    const std::unique_ptr<PlexaUrlLoader> portal
        = portalLoader(QStringLiteral("http://127.0.0.1:%1/portal").arg(server.serverPort()));
    PlexaUrlLoader &loader = *portal;
    std::unique_ptr<QQuickView> view = createView(&loader);
    QVERIFY(QTest::qWaitForWindowExposed(view.get()));
    loader.reload();
    // The menu belongs to the page, so the page must be drawn before the right click.
    QTRY_VERIFY_WITH_TIMEOUT(centreColour(*view) == s_PageColour, 30000);
    QQuickItem *webView = item(*view, "plexaWebView");
    // Handled as a plain QObject through properties and invokeMethod(), so the test needs no C++
    // type for the QML menu.
    QObject *menu = webView->findChild<QObject *>(QStringLiteral("webViewContextMenu"));
    QVERIFY(menu);
    QVERIFY(!menu->property("opened").toBool());
    const QPoint centre(view->width() / 2, view->height() / 2);
    QTest::mouseMove(view.get(), centre);
    QTest::mouseClick(view.get(), Qt::RightButton, Qt::NoModifier, centre);
    QTRY_VERIFY_WITH_TIMEOUT(menu->property("opened").toBool(), 10000);
    QStringList entries;
    QQuickItem *reload = nullptr;
    for (int i = 0; i < 3; ++i) {
        // Stays null when the menu has fewer entries than expected, which the QVERIFY below
        // reports.
        QQuickItem *entry = nullptr;
        QVERIFY(QMetaObject::invokeMethod(menu, "itemAt", Q_RETURN_ARG(QQuickItem *, entry),
                                          Q_ARG(int, i)));
        QVERIFY(entry);
        // Folds the enabled state into the text, so one comparison covers wording, order and
        // state: a disabled "Back" becomes "Back (off)".
        entries << entry->property("text").toString() + (entry->isEnabled() ? "" : " (off)");
        if (entry->objectName() == QLatin1String("webViewReload"))
            reload = entry;
    }
    QCOMPARE(entries, QStringList({"Back (off)", "Forward (off)", "Reload"}));
    QVERIFY(reload && reload->isVisible());
    saveScreenshot(*view, QStringLiteral("web_portal_context_menu.png"));
    // The page has been requested already, so only a growing count shows that the entry caused a
    // new request.
    const int before = server.requests.size();
    // Emits the entry's signal by name instead of clicking, which checks the link to the loader
    // apart from the menu's layout.
    QVERIFY(QMetaObject::invokeMethod(reload, "triggered"));
    QTRY_VERIFY_WITH_TIMEOUT(server.requests.size() > before, 30000);
}

PELLAM_TEST_ENTRY(int argc, char *argv[])
{
    // Declared first and so destroyed last: the application must lose its windows before the X
    // server goes. Without a display the program ends with 1.
    XvfbServer server;
    if (!server.startForThisProcess())
        return 1;
    // The renderer, the scene graph backend and the shared context have to be prepared before
    // QApplication is constructed; installSharedContext() follows once the application exists.
    ProcessEntry::configureRenderer(ProcessEntry::argumentList(argc, argv));
    ProcessEntry::applySceneGraphBackend();
    ProcessEntry::prepareSharedContext();
    QApplication application(argc, argv);
    ProcessEntry::installSharedContext();
    // Declared after the application, so the test's session and QML objects are gone before the
    // application is.
    tst_PlexaView test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_plexa_view.moc"
