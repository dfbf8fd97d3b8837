// The main window on a signed-in client of the simulated platform, on an X
// server of the test's own.
#include "Providers/branded_image_provider.h"
#include "Providers/factory.h"
#include "Providers/media_audio_helper.h"
#include "Providers/menu_action_provider.h"
#include "Utils/Core/system_metrics.h"
#include "Utils/Menu/menu_bar_handler.h"
#include "Utils/Menu/menu_item.h"
#include "Utils/Menu/menu_model.h"
#include "Utils/Services/client_services.h"
#include "Utils/Windows/communications_window_manager.h"
#include "Utils/Windows/shared_qml_engine_helper.h"
#include "libqml/components/mainwindow.h"
#include "libqml/qml_types.h"
#include "libqml/utils/style.h"
#include "xvfb_server.h"

#include <kelvo/client.h>
#include <kelvo/configuration/config.h>
#include <kelvo/contacts/contacts.h>
#include <kelvo/contacts/i_contact.h>
#include <kelvo/contacts/i_group.h>
#include <kelvo/login_handler.h>
#include <kelvo/models/timeline.h>
#include <kelvo/models/timeline_filter.h>
#include <kelvo/services/web_button_handler.h>
#include <kelvo/setting/settings.h>
#include <kelvo/sim/scenario.h>
#include <kelvo/utils/voice_mail_number_helper.h>
#include <quor/log_capture.h>

#include <QtCore/QJsonObject>
#include <QtCore/QSet>
#include <QtCore/QTemporaryDir>
#include <QtGui/QDesktopServices>
#include <QtGui/QScreen>
#include <QtQml/QQmlContext>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>
#include <QtWidgets/QAction>
#include <QtWidgets/QApplication>

#include <algorithm>

using Kelvo::Setting::SettingKey;
using Kelvo::Setting::Settings;
using Quor::Core::Logging::LogCapture;

namespace {

// The account that signIn() uses for the first sign-in and again after a configuration change.
// showsWhoIsSignedIn() pins the display name that belongs to it, so a different account needs a
// new expectation there.
const QString s_DemoUser = QStringLiteral("demo@orvik.example");
const QString s_DemoPassword = QStringLiteral("Orvik-Demo-2022");

// An item of the visual tree: delegates of repeaters have no object parent.
QQuickItem *findItem(QQuickItem *parent, const QString &objectName)
{
    // A null parent is handed back as it is, so item() can pass on a missing root and get null.
    // The item itself is tested before its children, so an outer match wins over an inner one.
    if (!parent || parent->objectName() == objectName)
        return parent;
    // childItems() follows the visual parents, which is what reaches repeater delegates. The
    // search goes depth first and stops at the first match.
    for (QQuickItem *child : parent->childItems())
        if (QQuickItem *found = findItem(child, objectName))
            return found;
    return nullptr;
}

// Looks in two trees: first the object tree below the QML root, then the visual tree below the
// window's content item. The second pass finds delegates such as the left-pane buttons. The result
// is null when neither has the name.
QQuickItem *item(QML::MainWindow &window, const char *objectName)
{
    QQuickItem *root = window.rootObject();
    QQuickItem *found = root ? root->findChild<QQuickItem *>(QLatin1String(objectName)) : nullptr;
    return found ? found : findItem(window.contentItem(), QLatin1String(objectName));
}

// Receives the addresses that the desktop would open.
class UrlOpener : public QObject
{
    Q_OBJECT

public:
    // Kept in the order of arrival, so a test can compare the whole list and notice an address
    // opened twice.
    QList<QUrl> opened;

public slots:
    // QDesktopServices calls this by its name, "open", so it has to stay a slot that takes one
    // QUrl.
    void open(const QUrl &url) { opened.append(url); }
};

} // namespace

// The tests share one client, signed in by initTestCase(), and build a window of their own on its
// session. A test that needs other account settings calls configure() before it builds the window,
// because that replaces the session. cleanup() then puts the account and the stored geometry back,
// so the tests do not depend on their order.
class tst_MainWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    // Qt Test runs this after each data row, not just after each test function, and also when the
    // row failed.
    void cleanup();

    void showsWhoIsSignedIn();
    void sizeLimits();
    void sizeLimitsFollowTheConfiguration_data();
    void sizeLimitsFollowTheConfiguration();
    void constructionFollowsTheConfiguration_data();
    void constructionFollowsTheConfiguration();
    void webButtonsByIndex();
    void menuBarFollowsTheConfiguration_data();
    void menuBarFollowsTheConfiguration();
    void leftPaneButtonsSwitchViews_data();
    void leftPaneButtonsSwitchViews();
    void viewSlots_data();
    void viewSlots();
    void callHistoryTakesTheFilterOfItsSender_data();
    void callHistoryTakesTheFilterOfItsSender();
    void geometryRoundTrip_data();
    void geometryRoundTrip();
    void maximisedWindowStoresItsNormalGeometry();
    void productLinksOpenOnlyWebAddresses_data();
    void productLinksOpenOnlyWebAddresses();
    void voiceMailCountReachesTheRoot();
    void lostChatConnectionIsAnXmppError();
    void searchErrorsOfTheServerRaiseBanners_data();
    void searchErrorsOfTheServerRaiseBanners();
    void addedAndRemovedGroupsReachTheWindow();
    void voiceMailKeyDialsTheVoiceMailNumber();
    void voiceMailsPlayWithTheSystemMute();
    void closingHidesAndSessionEndDeletes();

private:
    // The caller owns the window. Most tests hold it in a QScopedPointer; those that end the
    // session or delete the window themselves use a QPointer, which turns null when the window is
    // gone.
    QML::MainWindow *createWindow();
    // Applies configuration items to the signed-in session until the test ends.
    void configure(const QMap<int, QVariant> &items);
    // Returns nothing because QVERIFY and QTRY_VERIFY leave the enclosing function with a plain
    // return when they fail.
    void signIn();
    Kelvo::Contacts::IContact *ownContact() const;

    // Holds the settings and the credential files of the run, and is removed with the test object,
    // so nothing carries over to the next run.
    QTemporaryDir m_Dir;
    // The value each item had before the current test first changed it. configure() fills it and
    // cleanup() applies it.
    QMap<int, QVariant> m_ChangedItems;
    // Created once and shared by the client and the windows, so a state that a test leaves on an
    // action is seen by the tests after it.
    Providers::MenuActionProvider *m_Actions = nullptr;
    Kelvo::Client *m_Client = nullptr;
};

// The order matters: the settings path comes before anything reads settings, the engine before its
// image provider, the actions before the client that takes two of them, and the proxy setup before
// the sign-in. A failure here makes Qt Test skip the test functions.
void tst_MainWindow::initTestCase()
{
    // The tests expose, click, maximise and grab real windows, so the run stops at once when Qt
    // has picked another platform plugin.
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    // From here on the windows read and write their geometry in the temporary directory and not in
    // the settings of the user who runs the test.
    Settings::setPath(SettingKey::ApplicationType, m_Dir.path());
    QML::registerQmlTypes();
    // Neither this helper nor the style is kept in a variable: the test object owns them as their
    // parent, and other code reaches them through getSharedQmlEngine() and Style::instance().
    new Utils::SharedQmlEngineHelper(this);
    new QML::Style(true, this);
    // The engine takes ownership of an image provider that is added to it.
    Utils::SharedQmlEngineHelper::getSharedQmlEngine()->addImageProvider(
        Providers::BrandedImageProvider::providerId, Providers::BrandedImageProvider::instance());

    m_Actions = Providers::MenuActionProvider::create(this);
    m_Client = new Kelvo::Client(m_Actions->getAction(Providers::MenuActionId::ActionSignOut),
                                 m_Actions->getAction(Providers::MenuActionId::ActionQuit), this);
    // No simulated delay, which keeps the many waits short; configure() alone goes through a full
    // sign-out and sign-in.
    Kelvo::Sim::Scenario(*m_Client).setLatency(0);
    QVERIFY(m_Client->Initialize(m_Dir.filePath(QStringLiteral("credentials_encrypted.db")),
                                 m_Dir.filePath(QStringLiteral("credentials.dat")), nullptr));
    // The spy has to exist before the call that leads to the signal. wait() only notices a signal
    // that arrives while it runs, so this counts on the signal coming from the event loop and not
    // from inside createProxyInitializer().
    QSignalSpy proxy(m_Client, &Kelvo::Client::proxyInitializerFinished);
    m_Client->createProxyInitializer();
    QVERIFY(proxy.wait());
    signIn();
}

void tst_MainWindow::cleanup()
{
    // configure() records the values it replaces, here those of the test, so the member is emptied
    // before the call and again after it. Say a test set item 407 to 51 where the account had
    // none: false is applied here and 51 is recorded. Without the second clear() the next cleanup
    // would bring the 51 back.
    const QMap<int, QVariant> changed = m_ChangedItems;
    m_ChangedItems.clear();
    // With an empty map configure() returns early, so a test that changed no item costs no new
    // sign-in.
    configure(changed);
    m_ChangedItems.clear();
    // Windows store their geometry when they go away. Without the removal the next window would
    // come up at that place, and the "first start" row would not see a first start.
    Settings settings;
    for (const SettingKey::ApplicationKey key :
         {SettingKey::MainWindowX, SettingKey::MainWindowY, SettingKey::MainWindowWidth,
          SettingKey::MainWindowHeight, SettingKey::MainWindowLeftWidth})
        settings.remove(key);
    // Carries out pending deleteLater() calls now, so that no object of this test lives on into
    // the next. No receiver is named, so it covers all objects of this thread.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The second argument is the factory and the fourth the communications manager, both null here.
// The tests for voice-mail dialling and playback need them and construct their window directly.
QML::MainWindow *tst_MainWindow::createWindow()
{
    return new QML::MainWindow(*m_Client, nullptr, m_Actions, nullptr, nullptr, false);
}

// The server takes the items for the account; the next session has them.
// An item the account did not have comes back as off.
void tst_MainWindow::configure(const QMap<int, QVariant> &items)
{
    // Read only to save the old values, which has to happen before the change below is sent.
    const Kelvo::Configuration::Config *config = m_Client->getConfig();
    // Only the first change of an item is recorded, so a test may call this twice and cleanup()
    // still returns to the value from before the test.
    for (auto it = items.cbegin(); it != items.cend(); ++it)
        if (!m_ChangedItems.contains(it.key()))
            m_ChangedItems.insert(
                it.key(), config->contains(it.key()) ? config->value(it.key()) : QVariant(false));
    if (items.isEmpty())
        return;
    // The items have to be on the server before the sign-out, as the new session picks them up
    // when it starts. A window built on the old session must not be used after this, so the tests
    // create theirs afterwards.
    Kelvo::Sim::Scenario(*m_Client).configurationChange(items);
    m_Client->getLoginHandler()->signOut();
    // Without this wait signIn() could find the old session still in place, take it for the new
    // one and go on with the old configuration.
    QTRY_VERIFY(!m_Client->currentSession());
    signIn();
}

// Waits in steps, each needing the one before: the request is accepted, the session exists, its
// contacts are loaded. The own contact is asked for last, because the tests use it without a
// check.
void tst_MainWindow::signIn()
{
    QVERIFY(m_Client->getLoginHandler()->signIn(s_DemoUser, s_DemoPassword));
    QTRY_VERIFY(m_Client->currentSession());
    QTRY_VERIFY(m_Client->currentSession()->contactsManager()->isLoaded());
    QVERIFY(ownContact());
}

// Needs a running session, so it may be called only after signIn() and not between the sign-out
// and sign-in of configure().
Kelvo::Contacts::IContact *tst_MainWindow::ownContact() const
{
    return m_Client->currentSession()->contactsManager()->ownContact();
}

// The first view names the signed-in user and the account; the picture is
// kept for people to look at.
void tst_MainWindow::showsWhoIsSignedIn()
{
    // The scoped pointer also deletes the window when a failed check returns from the middle of
    // the test.
    QScopedPointer<QML::MainWindow> window(createWindow());
    QVERIFY(window->activate());
    QCOMPARE(window->title(), QStringLiteral("Pellam"));
    // The window opens on the view the left pane remembers.
    const QStringList views{"contactsView",    "roomsView",   "callHistoryView",
                            "chatHistoryView", "dialpadView", "directoryView",
                            "webButtonView",   "plexaView",   "settingsView"};
    // The position in the list is the number the left pane stores, for example 4 for
    // "dialpadView", and viewSlots_data() uses the same numbers. value() gives an empty string for
    // a number outside the list, so that shows up as a failed comparison.
    QCOMPARE(window->getActiveView(),
             views.value(window->property("leftpaneButtonsModel")
                             .value<QAbstractItemModel *>()
                             ->property("lastActiveView")
                             .toInt()));
    // The remembered view may be another one, and the visibility checks below need the contact
    // list in front.
    window->showContactList();
    QVERIFY(window->hasGroups());
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.data()));

    // The first comparison ties the label to the contact, the second to a fixed text. The first
    // alone would also pass if both were empty.
    QCOMPARE(item(*window, "ownName")->property("text").toString(), ownContact()->getDisplayName());
    QCOMPARE(item(*window, "ownName")->property("text").toString(), QStringLiteral("Dana Moreau"));
    QVERIFY(item(*window, "leftPane")->isVisible());
    QVERIFY(item(*window, "contactListContainer")->isVisible());

    QImage shot;
    // The comma expression takes a new picture on each retry, because an exposed window may not
    // have drawn its content yet. It tests the pixel 10 in from the right and bottom edges: in a
    // picture of 300 by 640 that is (290, 630). Once it has the content background colour, the
    // picture is good enough to keep.
    QTRY_VERIFY_WITH_TIMEOUT(
        (shot = window->screen()->grabWindow(window->winId()).toImage(),
         shot.pixelColor(shot.width() - 10, shot.height() - 10)
             == QML::Style::instance()->getColor(QStringLiteral("ContentBackground"))),
        5000);
    // The directory comes from the build as a quoted string, which the compiler joins with the
    // file name.
    const QString path = QStringLiteral(PELLAM_SCREENSHOT_DIR "/main_window.png");
    // QImage::save() does not create missing directories.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QVERIFY(shot.save(path));
    qInfo("screenshot: %s", qPrintable(path));
}

// Checks the limits with the account's configuration as it stands; the data-driven test below
// varies it.
void tst_MainWindow::sizeLimits()
{
    QScopedPointer<QML::MainWindow> window(createWindow());
    QCOMPARE(window->maximumSize().width(), 486);
    QCOMPARE(window->property("maxWidthExcludingTabs").toInt(), 486);
    QCOMPARE(window->getBannerHeight(), 50);
    // The minimum is a sum: 50 for the banner, 515 for the rest of the window and one line of the
    // menu bar, whose height is asked for because it depends on the system.
    QCOMPARE(window->getMinimumHeight(), 50 + 515 + Utils::SystemMetrics::menuBarLineHeight());
    const QSize available = window->screen()->availableSize();
    QCOMPARE(window->getScreenSize(), available);
    // The usable size is 80 percent of the available one, each side rounded by itself: 1280 by
    // 1024 gives 1024 by 819.
    QCOMPARE(window->getUsableScreenSize(),
             QSize(qRound(available.width() * 0.8), qRound(available.height() * 0.8)));
}

// The banner grows the minimum height only above 50; the executive selector
// adds its own line.
void tst_MainWindow::sizeLimitsFollowTheConfiguration_data()
{
    QTest::addColumn<QVariantMap>("items");
    QTest::addColumn<int>("bannerHeight");
    QTest::addColumn<int>("selectorHeight");
    // Test columns hold QVariantMap, whose keys are strings, so the item numbers are turned into
    // text here and back into numbers in the test.
    const auto items = [](std::initializer_list<std::pair<int, QVariant>> list) {
        QVariantMap map;
        for (const auto &item : list)
            map.insert(QString::number(item.first), item.second);
        return map;
    };
    // The rows up to 51 walk along the limit: 0 and 50 both leave a banner height of 50, and 51 is
    // the first value that counts, giving a minimum of 51 + 515 = 566 plus the menu bar line.
    QTest::newRow("no banner") << items({{405, false}, {449, false}, {470, false}}) << 50 << 0;
    QTest::newRow("banner of 0") << items({{405, true}, {407, 0}, {449, false}}) << 50 << 0;
    QTest::newRow("banner of 50") << items({{405, true}, {407, 50}, {449, false}}) << 50 << 0;
    QTest::newRow("banner of 51") << items({{405, true}, {407, 51}, {449, false}}) << 51 << 0;
    // With both banners on, the 70 of the portal banner is used although the other one is higher.
    QTest::newRow("portal banner before banner")
        << items({{405, true}, {407, 90}, {449, true}, {452, 70}}) << 70 << 0;
    // The portal banner still decides when it is too small: its 20 is raised to 50, and the 90 of
    // the other banner is not used instead.
    QTest::newRow("small portal banner")
        << items({{405, true}, {407, 90}, {449, true}, {452, 20}}) << 50 << 0;
    // The selector adds 20 to the minimum, 50 + 515 + 20 = 585 plus the menu bar line, and leaves
    // the banner height alone.
    QTest::newRow("executives") << items({{405, false}, {449, false}, {470, true}}) << 50 << 20;
}

void tst_MainWindow::sizeLimitsFollowTheConfiguration()
{
    QFETCH(QVariantMap, items);
    QFETCH(int, bannerHeight);
    QFETCH(int, selectorHeight);
    QMap<int, QVariant> config;
    for (auto it = items.cbegin(); it != items.cend(); ++it)
        config.insert(it.key().toInt(), it.value());
    // Comes before createWindow(), since it ends the session that an earlier window would have
    // been built on.
    configure(config);
    QScopedPointer<QML::MainWindow> window(createWindow());
    QCOMPARE(window->getBannerHeight(), bannerHeight);
    QCOMPARE(window->getMinimumHeight(),
             bannerHeight + 515 + selectorHeight + Utils::SystemMetrics::menuBarLineHeight());
    // The width limit is the same in all rows. The height limit leaves room for the top of the
    // window frame, so that the frame and the content fit the available screen together.
    QCOMPARE(window->maximumSize().width(), 486);
    QCOMPARE(window->maximumSize().height(),
             window->screen()->availableGeometry().height() - window->frameMargins().top());
}

// Which optional parts a window builds, by the configuration items that
// enable them.
void tst_MainWindow::constructionFollowsTheConfiguration_data()
{
    // "present" and "absent" list class names that must or must not occur among the window's
    // children. The three flags are the expected results of the separate checks at the end of the
    // test.
    QTest::addColumn<QVariantMap>("items");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("absent");
    QTest::addColumn<bool>("executives");
    QTest::addColumn<bool>("voiceMails");
    QTest::addColumn<bool>("offlineContactsAction");
    const auto items = [](std::initializer_list<std::pair<int, QVariant>> list) {
        QVariantMap map;
        for (const auto &item : list)
            map.insert(QString::number(item.first), item.second);
        return map;
    };
    // These are the names the meta objects report, with their namespaces, so renaming or moving
    // one of the classes has to be followed here. An outdated name in "absent" would pass without
    // testing anything.
    const QString portal = QStringLiteral("Utils::PlexaUrlLoader");
    const QString search = QStringLiteral("Utils::Search::SearchManager");
    QTest::newRow("web portal") << items({{446, true}, {448, "https://portal.example.test/"}})
                                << QStringList{portal} << QStringList() << false << true << true;
    QTest::newRow("no web portal")
        << items({{446, false}}) << QStringList() << QStringList{portal} << false << true << true;
    QTest::newRow("directory search")
        << items({{219, true}}) << QStringList{search} << QStringList() << false << true << true;
    QTest::newRow("no directory search")
        << items({{219, false}}) << QStringList() << QStringList{search} << false << true << true;
    QTest::newRow("executives") << items({{470, true}}) << QStringList() << QStringList() << true
                                << true << true;
    // The only row in which the menu action must have no effect on the window.
    QTest::newRow("no chat") << items({{372, false}}) << QStringList() << QStringList() << false
                             << true << false;
    const QString voiceMailHelper = QStringLiteral("Utils::TimelineUiHelper");
    // The only row in which the voice-mail filter must come out empty although the timeline itself
    // has entries.
    QTest::newRow("no visual voice mail") << items({{142, false}}) << QStringList()
                                          << QStringList{voiceMailHelper} << false << false << true;
    QTest::newRow("visual voice mail on the server")
        << items({{142, true}, {143, true}}) << QStringList{voiceMailHelper} << QStringList()
        << false << true << true;
}

void tst_MainWindow::constructionFollowsTheConfiguration()
{
    QFETCH(QVariantMap, items);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);
    QFETCH(bool, executives);
    QFETCH(bool, voiceMails);
    QFETCH(bool, offlineContactsAction);
    QMap<int, QVariant> config;
    for (auto it = items.cbegin(); it != items.cend(); ++it)
        config.insert(it.key().toInt(), it.value());
    configure(config);
    QScopedPointer<QML::MainWindow> window(createWindow());
    // findChildren() goes through all levels. className() gives the exact class of an object, so a
    // subclass would not count under the name of its base.
    QStringList classes;
    for (const QObject *child : window->findChildren<QObject *>())
        classes.append(QString::fromLatin1(child->metaObject()->className()));
    for (const QString &name : present)
        QVERIFY2(classes.contains(name), qPrintable(name));
    for (const QString &name : absent)
        QVERIFY2(!classes.contains(name), qPrintable(name));
    // Rows that do not set item 446 get an invalid value here, which reads as false, so they also
    // check that the window has no loader.
    QCOMPARE(window->property("plexaUrlLoader").value<QObject *>() != nullptr,
             config.value(446).toBool());
    QCOMPARE(window->property("executivesModel").value<QAbstractItemModel *>() != nullptr,
             executives);

    window->setTimelineFilter(Kelvo::Models::TimelineFilter::VoiceMail);
    // Waits until the unfiltered timeline has rows. Only then does an empty filtered list mean
    // that voice mails are left out, and not that nothing has loaded yet.
    QTRY_COMPARE(window->getTimeline()->rowCount() > 0, true);
    const QAbstractItemModel *history = window->findChild<Kelvo::Models::TimelineFilter *>();
    QCOMPARE(history->rowCount() > 0, voiceMails);

    // The user's choice applies at start either way; the menu changes it only with chat.
    QVERIFY(window->isShowOfflineContacts());
    // The action is made checkable and checked first, which emits no triggered(). trigger() then
    // flips it and reports false. With chat the window follows and isShowOfflineContacts() becomes
    // false; without chat nothing listens and it stays true.
    QAction *offline
        = m_Actions->getAction(Providers::MenuActionId::ActionContactShowOfflineContacts);
    offline->setCheckable(true);
    offline->setChecked(true);
    offline->trigger();
    QCOMPARE(window->isShowOfflineContacts(), !offlineContactsAction);
    // Turns the choice on again, because the next row expects it on at the start. It calls the
    // window directly, as the action does not reach it in the row without chat.
    window->showOfflineContactsTriggered(true);
}

// Buttons 0 and 2 are on, 1 and 3 off: only those have a handler, and an
// index beyond the four buttons has none.
void tst_MainWindow::webButtonsByIndex()
{
    using Kelvo::Configuration::Config;
    // Sets all four buttons explicitly, so the result does not depend on what the account has by
    // default.
    configure({{Config::getWebButtonEnabledKey(0), true},
               {Config::getWebButtonEnabledKey(1), false},
               {Config::getWebButtonEnabledKey(2), true},
               {Config::getWebButtonEnabledKey(3), false}});
    QScopedPointer<QML::MainWindow> window(createWindow());
    // Five entries for four buttons: the last one, index 4, is the first index past the end.
    const QList<bool> expected{true, false, true, false, false};
    for (int index = 0; index < expected.size(); ++index) {
        const auto *handler
            = qobject_cast<Kelvo::Services::WebButtonHandler *>(window->getWebButtonHandler(index));
        QCOMPARE(handler != nullptr, expected.at(index));
        // The handler must carry the button's own number. Button 2 is the second one that is on,
        // so a count of enabled buttons would give 1 here and fail.
        QVERIFY(!handler || handler->getIndex() == index);
        QCOMPARE(window->getWebButtonUiHelper(index) != nullptr, expected.at(index));
    }
    // A negative index has to give null as well and must not reach into the list.
    QVERIFY(!window->getWebButtonHandler(-1));
    QVERIFY(!window->getWebButtonUiHelper(-1));
}

// The top menus of the menu bar: calls and conversations only when the
// account has them.
void tst_MainWindow::menuBarFollowsTheConfiguration_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QStringList>("menus");
    QTest::newRow("calls and chat")
        << true
        << QStringList{"File", "Edit", "Contacts", "Calls", "Conversations", "Window", "Help"};
    QTest::newRow("neither") << false << QStringList{"File", "Edit", "Contacts", "Window", "Help"};
}

void tst_MainWindow::menuBarFollowsTheConfiguration()
{
    QFETCH(bool, enabled);
    QFETCH(QStringList, menus);
    // Both items are switched together, so the rows cover both menus or neither, not one of them
    // alone.
    configure({{114, enabled}, {146, enabled}});
    QScopedPointer<QML::MainWindow> window(createWindow());
    QStringList shown;
    const QList<Utils::Menu::MenuItem *> items
        = window->getMenuBarHandler()->getMenuModel()->getItems();
    // Menus that are switched off may still be in the model, so only the visible ones count. The
    // "&" that marks the keyboard shortcut is taken out, which turns "&File" into "File".
    for (const Utils::Menu::MenuItem *item : items)
        if (item->isVisible())
            shown.append(item->getText().remove(QLatin1Char('&')));
    QCOMPARE(shown, menus);
}

// A click on a left-pane button shows its view; the server learns the
// screen view.
void tst_MainWindow::leftPaneButtonsSwitchViews_data()
{
    // "view" serves twice, as part of the button's object name and as the expected active view.
    // "screenView" is the name that the server's journal must show.
    QTest::addColumn<QString>("view");
    QTest::addColumn<QString>("screenView");
    QTest::newRow("contacts") << "contactsView"
                              << "contacts";
    QTest::newRow("call history") << "callHistoryView"
                                  << "history";
    QTest::newRow("chat history") << "chatHistoryView"
                                  << "chat-history";
    QTest::newRow("dialpad") << "dialpadView"
                             << "dialpad";
    QTest::newRow("directory") << "directoryView"
                               << "directory";
    QTest::newRow("settings") << "settingsView"
                              << "settings";
}

void tst_MainWindow::leftPaneButtonsSwitchViews()
{
    QFETCH(QString, view);
    QFETCH(QString, screenView);
    // The directory row needs its button in the left pane, so directory search is turned on for
    // all rows.
    configure({{219, true}});
    QScopedPointer<QML::MainWindow> window(createWindow());
    QVERIFY(window->activate());
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.data()));
    // Every row starts elsewhere, so the click changes the view.
    window->showRoomsList();
    Kelvo::Sim::Scenario scenario(*m_Client);
    // Cleared after the move to the rooms, so that the report of this starting view is not counted
    // with that of the click.
    scenario.clearJournal();
    // The name is made of the view and an index, for example "leftPaneButton_dialpadView_0". The
    // buttons are delegates, which item() finds in the visual tree.
    QQuickItem *button = item(*window, qPrintable(QStringLiteral("leftPaneButton_%1_0").arg(view)));
    QVERIFY(button);
    // mouseClick() wants window coordinates, so the centre of the button is mapped from the button
    // to the scene.
    QTest::mouseClick(
        window.data(), Qt::LeftButton, Qt::NoModifier,
        button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint());
    QTRY_COMPARE(window->getActiveView(), view);
    QStringList screenViews;
    for (const QJsonObject &entry : scenario.journal())
        if (entry.value(QStringLiteral("request")).toString() == QLatin1String("screenView"))
            screenViews.append(entry.value(QStringLiteral("args"))
                                   .toObject()
                                   .value(QStringLiteral("name"))
                                   .toString());
    // The view is reported, and no other named view.
    screenViews.removeAll(QString());
    // The whole list is compared, so reporting the same view twice fails too.
    QCOMPARE(screenViews, QStringList{screenView});
}

// Each view slot: the view state, the web-button index, the view the left
// pane remembers (-1: unchanged) and the history filter it leaves.
void tst_MainWindow::viewSlots_data()
{
    QTest::addColumn<QByteArray>("slot");
    QTest::addColumn<int>("argument");
    QTest::addColumn<QString>("state");
    QTest::addColumn<int>("buttonIndex");
    QTest::addColumn<int>("lastActiveView");
    QTest::addColumn<int>("lastActiveIndex");
    QTest::addColumn<int>("timelineFilter");
    // In the argument column -1 means a slot without an argument; in the two columns for the
    // remembered view it means that the slot leaves them alone.
    const int keep = -1;
    const int chat = Kelvo::Models::TimelineFilter::Chat;
    const int call = Kelvo::Models::TimelineFilter::Call;
    QTest::newRow("contacts") << QByteArray("showContactList") << keep << "contactsView" << 0 << 0
                              << 0 << call;
    QTest::newRow("rooms") << QByteArray("showRoomsList") << keep << "roomsView" << 0 << 1 << 0
                           << call;
    QTest::newRow("call history") << QByteArray("showCallHistory") << keep << "callHistoryView" << 0
                                  << 2 << 0 << call;
    // The only row that ends with the chat filter. The test starts from the call filter, so this
    // row proves a change and the others that the filter stays.
    QTest::newRow("chat history") << QByteArray("showChatHistory") << keep << "chatHistoryView" << 0
                                  << 3 << 0 << chat;
    QTest::newRow("dialpad") << QByteArray("showDialpad") << keep << "dialpadView" << 0 << 4 << 0
                             << call;
    QTest::newRow("dialpad with text")
        << QByteArray("showDialpadWithText") << keep << "dialpadView" << 0 << 4 << 0 << call;
    QTest::newRow("directory") << QByteArray("showEnterpriseDirectory") << keep << "directoryView"
                               << 0 << 5 << 0 << call;
    // The argument 2 selects the third button and must turn up in both places: as the button index
    // of the view and as the index the left pane remembers.
    QTest::newRow("third web button")
        << QByteArray("showWebLinks") << 2 << "webButtonView" << 2 << 6 << 2 << call;
    QTest::newRow("web portal") << QByteArray("showPlexa") << keep << "plexaView" << 0 << 7 << 0
                                << call;
    // Settings are shown but not remembered, so the left pane must still name the dialpad that the
    // test opened first.
    QTest::newRow("settings") << QByteArray("showSettings") << keep << "settingsView" << 0 << keep
                              << keep << call;
    QTest::newRow("search field") << QByteArray("setSearchFieldFocused") << keep << "contactsView"
                                  << 0 << 0 << 0 << call;
}

void tst_MainWindow::viewSlots()
{
    QFETCH(QByteArray, slot);
    QFETCH(int, argument);
    QFETCH(QString, state);
    QFETCH(int, buttonIndex);
    QFETCH(int, lastActiveView);
    QFETCH(int, lastActiveIndex);
    QFETCH(int, timelineFilter);
    QScopedPointer<QML::MainWindow> window(createWindow());
    QVERIFY(window->activate());
    window->setTimelineFilter(Kelvo::Models::TimelineFilter::Call);
    // A start from the dialpad shows whether the settings leave the remembered view.
    window->showDialpad();
    // Created after showDialpad(), so the count covers the tested slot alone.
    QSignalSpy dialpadText(window.data(), &QML::MainWindow::dialpadText);
    // The slot is called by name, and invokeMethod() returns false when no slot fits the name and
    // arguments. Window and test share a thread, so the call is finished on return and the checks
    // need no wait.
    if (slot == "showDialpadWithText")
        QVERIFY(QMetaObject::invokeMethod(window.data(), slot, Q_ARG(QString, "5551234")));
    else if (argument >= 0)
        QVERIFY(QMetaObject::invokeMethod(window.data(), slot, Q_ARG(int, argument)));
    else
        QVERIFY(QMetaObject::invokeMethod(window.data(), slot));
    QQuickItem *view = item(*window, "activeView");
    QCOMPARE(view->state(), state);
    QCOMPARE(view->property("buttonIndex").toInt(), buttonIndex);
    QCOMPARE(window->getActiveView(), state);
    const QAbstractItemModel *leftPane
        = window->property("leftpaneButtonsModel").value<QAbstractItemModel *>();
    // For the settings row, -1 stands for what showDialpad() left behind: view 4 with index 0.
    QCOMPARE(leftPane->property("lastActiveView").toInt(), lastActiveView < 0 ? 4 : lastActiveView);
    QCOMPARE(leftPane->property("lastActiveIndex").toInt(),
             lastActiveIndex < 0 ? 0 : lastActiveIndex);
    QCOMPARE(int(window->getTimelineFilterFlag()), timelineFilter);
    QCOMPARE(dialpadText.count(), slot == "showDialpadWithText" ? 1 : 0);
}

// A history tab or menu row names its filter in "timelineFilterType"; a
// sender without it keeps the current filter.
void tst_MainWindow::callHistoryTakesTheFilterOfItsSender_data()
{
    QTest::addColumn<QVariant>("senderFilter");
    QTest::addColumn<int>("filter");
    QTest::newRow("voice mail") << QVariant(int(Kelvo::Models::TimelineFilter::VoiceMail))
                                << int(Kelvo::Models::TimelineFilter::VoiceMail);
    QTest::newRow("calls") << QVariant(int(Kelvo::Models::TimelineFilter::Call))
                           << int(Kelvo::Models::TimelineFilter::Call);
    // An invalid value means that the test does not set the property at all, so the chat filter
    // set beforehand has to remain.
    QTest::newRow("no filter") << QVariant() << int(Kelvo::Models::TimelineFilter::Chat);
}

void tst_MainWindow::callHistoryTakesTheFilterOfItsSender()
{
    QFETCH(QVariant, senderFilter);
    QFETCH(int, filter);
    QScopedPointer<QML::MainWindow> window(createWindow());
    QVERIFY(window->activate());
    // Neither of the other two rows expects the chat filter, so a filter taken from the sender can
    // be told from one that was kept.
    window->setTimelineFilter(Kelvo::Models::TimelineFilter::Chat);
    QAction row;
    if (senderFilter.isValid())
        row.setProperty("timelineFilterType", senderFilter);
    // The call has to go through the signal, because that makes the action the sender of the slot.
    // A direct call would have no sender to read the property from.
    QVERIFY(connect(&row, &QAction::triggered, window.data(), &QML::MainWindow::showCallHistory));
    row.trigger();
    QCOMPARE(window->getActiveView(), QStringLiteral("callHistoryView"));
    QCOMPARE(int(window->getTimelineFilterFlag()), filter);
}

// Stored x, y, width and height, or none (-1): the window comes up there and
// logs where; closing the session writes the place back.
void tst_MainWindow::geometryRoundTrip_data()
{
    QTest::addColumn<QRect>("stored");
    QTest::addColumn<QString>("logged");
    // The expected text stops before the height, which depends on the screen. The test compares
    // only the start of a log line for this reason.
    QTest::newRow("first start") << QRect() << QStringLiteral("x: 0, y: 0, w: 288, h: ");
    QTest::newRow("moved and resized")
        << QRect(100, 120, 300, 640) << QStringLiteral("x: 100, y: 120, w: 300, h: 640");
    // The stored 900 is cut to 486, the maximum width; position and height are kept.
    QTest::newRow("wider than the left side allows")
        << QRect(40, 50, 900, 640) << QStringLiteral("x: 40, y: 50, w: 486, h: 640");
}

void tst_MainWindow::geometryRoundTrip()
{
    QFETCH(QRect, stored);
    QFETCH(QString, logged);
    Settings settings;
    // The default QRect of the first row is invalid, so nothing is stored and the window has to
    // choose its own place.
    if (stored.isValid()) {
        settings.setValue(SettingKey::MainWindowX, stored.x());
        settings.setValue(SettingKey::MainWindowY, stored.y());
        settings.setValue(SettingKey::MainWindowWidth, stored.width());
        settings.setValue(SettingKey::MainWindowHeight, stored.height());
    }
    // Has to exist before the window, so that a line logged during construction or activation is
    // caught.
    LogCapture capture;
    QPointer<QML::MainWindow> window = createWindow();
    window->activate();
    const QStringList messages = capture.messages();
    QVERIFY2(std::any_of(messages.cbegin(), messages.cend(),
                         [&](const QString &line) { return line.startsWith(logged); }),
             qPrintable(messages.join(QLatin1Char('\n'))));
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.data()));

    // The values differ from those in the rows, so the checks below cannot pass on what was stored
    // at the start. The 320 also stays under the width limit of 486.
    window->setPosition(110, 130);
    window->setLeftAreaWidth(320);
    window->setCommunicationAreaWidth(640);
    // Ending the session only schedules the deletion; the next line carries it out, and the
    // QPointer turning null proves it.
    window->cbSessionClosed();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!window);
    QCOMPARE(settings.value(SettingKey::MainWindowX).toInt(), 110);
    QCOMPARE(settings.value(SettingKey::MainWindowY).toInt(), 130);
    // Mind which key takes which width: the 320 of the left area is stored as MainWindowWidth, and
    // the 640 of the communication area as MainWindowLeftWidth.
    QCOMPARE(settings.value(SettingKey::MainWindowWidth).toInt(), 320);
    QCOMPARE(settings.value(SettingKey::MainWindowLeftWidth).toInt(), 640);
    // No exact height is expected, as the test did not set one after the window was shown.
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
    // The window system answers the request later, so the state has to be waited for before the
    // window is deleted.
    QTRY_VERIFY(window->isMaximized());
    // Deletes the window directly, without ending the session, so the destruction itself has to
    // store the geometry.
    delete window;
    Settings settings;
    // The 640 set before maximising must be stored, not the height of the maximised window;
    // otherwise the next start would open a normal window at full-screen height.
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
    // The refused schemes get the handler too. If such a link were opened after all, it would land
    // in the list and fail the test instead of starting a program.
    for (const QString &scheme : {QStringLiteral("http"), QStringLiteral("https"),
                                  QStringLiteral("file"), QStringLiteral("javascript")})
        QDesktopServices::setUrlHandler(scheme, &opener, "open");
    LogCapture capture;
    QScopedPointer<QML::MainWindow> window(createWindow());
    window->customPlexaUrlClicked(link);
    // The handlers go before the checks, since a failed check returns at once and would leave them
    // pointing to an opener that no longer exists.
    for (const QString &scheme : {QStringLiteral("http"), QStringLiteral("https"),
                                  QStringLiteral("file"), QStringLiteral("javascript")})
        QDesktopServices::unsetUrlHandler(scheme);
    QCOMPARE(opener.opened, opened.isEmpty() ? QList<QUrl>() : QList<QUrl>{QUrl(opened)});
    // Only a link of the "openurl" form with a refused address is logged. The "other host" row
    // opens nothing either, but there the message must be missing.
    const bool refused = opened.isEmpty() && link.contains(QLatin1String("openurl"));
    QCOMPARE(capture.contains(QStringLiteral("unable to open url with openurl") + link), refused);
}

void tst_MainWindow::voiceMailCountReachesTheRoot()
{
    QScopedPointer<QML::MainWindow> window(createWindow());
    // The first count arrives before the window is activated and the second after it. The root
    // must show the latest, 4, and not the earlier 3 or the sum 7.
    window->onMessages(3, 1);
    QVERIFY(window->activate());
    window->onMessages(4, 0);
    QCOMPARE(window->rootObject()->property("voiceMailMessagesCount").toInt(), 4);
}

// While the chat connection is lost the window reports an XMPP error, which
// gives the contact list its connection-error text; it clears on reconnection.
void tst_MainWindow::lostChatConnectionIsAnXmppError()
{
    QScopedPointer<QML::MainWindow> window(createWindow());
    QVERIFY(window->activate());
    // The loss can only be noticed once there was a connection, so the test waits for it first.
    QTRY_VERIFY(window->isXmppConnected());
    QVERIFY(!window->hasXmppError());
    QSignalSpy changed(window.data(), &QML::MainWindow::xmppConnectStateChanged);
    Kelvo::Sim::Scenario scenario(*m_Client);
    scenario.xmppDisconnect();
    QTRY_VERIFY(window->hasXmppError());
    QVERIFY(!changed.isEmpty());
    scenario.xmppReconnect();
    QTRY_VERIFY(!window->hasXmppError());
}

// Each row: the server's events in order and the banners left, by title.
void tst_MainWindow::searchErrorsOfTheServerRaiseBanners_data()
{
    // "events" are dispatched in order, "titles" are the banners that remain afterwards, and
    // "description" belongs to the first of them.
    QTest::addColumn<QJsonArray>("events");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QString>("description");

    const QJsonObject credentials{{QStringLiteral("kind"), QStringLiteral("ldapQueryFailed")}};
    // The same kind of event as the one before; the added flag changes the text of the banner but
    // not its title.
    const QJsonObject unreachable{{QStringLiteral("kind"), QStringLiteral("ldapQueryFailed")},
                                  {QStringLiteral("networkError"), true}};
    const QJsonObject fixed{{QStringLiteral("kind"), QStringLiteral("ldapQueryFixed")}};
    const QJsonObject outlookGone{{QStringLiteral("kind"), QStringLiteral("outlookFeatureChange")},
                                  {QStringLiteral("available"), false}};
    // Leaves out "available", and the last row expects this to count as available and to remove
    // the banner.
    const QJsonObject outlookBack{{QStringLiteral("kind"), QStringLiteral("outlookFeatureChange")}};
    const QString ldap = QStringLiteral("Corporate Directory (LDAP) Error");
    QTest::newRow("directory credentials")
        << QJsonArray{credentials} << QStringList{ldap}
        << "Your LDAP credentials seem to be unavailable or invalid. You can update your "
           "credentials from the Options.";
    QTest::newRow("directory unreachable")
        << QJsonArray{unreachable} << QStringList{ldap} << "Can not connect to LDAP server.";
    QTest::newRow("directory fixed") << QJsonArray{credentials, fixed} << QStringList() << "";
    QTest::newRow("outlook gone")
        << QJsonArray{outlookGone} << QStringList{QStringLiteral("Outlook not detected")}
        << "There was an error locating Microsoft Outlook on your system. If you have Outlook "
           "installed, please exit and restart your client. If you do not have Outlook "
           "installed, you can disable Outlook features via Options.";
    QTest::newRow("outlook back") << QJsonArray{outlookGone, outlookBack} << QStringList() << "";
}

void tst_MainWindow::searchErrorsOfTheServerRaiseBanners()
{
    QFETCH(QJsonArray, events);
    QFETCH(QStringList, titles);
    QFETCH(QString, description);
    QScopedPointer<QML::MainWindow> window(createWindow());
    QVERIFY(window->activate());
    // The model is not a member of the window but a context property of its QML, so it is fetched
    // through the context of the root object.
    auto *banners
        = qobject_cast<QAbstractItemModel *>(QQmlEngine::contextForObject(window->rootObject())
                                                 ->contextProperty(QStringLiteral("errorInfoModel"))
                                                 .value<QObject *>());
    QVERIFY(banners);
    Kelvo::Sim::Scenario scenario(*m_Client);
    scenario.clearJournal();
    // Banners from before may be present, so the checks count from here and look only at the rows
    // added at the end.
    const int before = banners->rowCount();
    for (const QJsonValue &event : events)
        QVERIFY(scenario.dispatch(event.toObject()));
    // The journal has an event once the server carried it out; the world's own
    // start events may still land after the journal was cleared, so only the
    // kinds dispatched here count.
    QSet<QString> kinds;
    // A set holds a kind once even if two events share it. In the "outlook back" row it has one
    // entry while the journal has to show two.
    for (const QJsonValue &event : events)
        kinds.insert(event.toObject().value(QLatin1String("kind")).toString());
    const auto carriedOut = [&scenario, &kinds] {
        const QVector<QJsonObject> journal = scenario.journal();
        return std::count_if(journal.cbegin(), journal.cend(), [&kinds](const QJsonObject &entry) {
            return kinds.contains(entry.value(QLatin1String("event")).toString());
        });
    };
    // Compared with the number of events, not of kinds, so the banners are looked at only after
    // the last event was carried out.
    QTRY_COMPARE(int(carriedOut()), events.size());
    QCOMPARE(banners->rowCount(), before + titles.size());
    QStringList shown;
    for (int row = before; row < banners->rowCount(); ++row)
        shown << banners->index(row, 0).data(Qt::DisplayRole).toString();
    QCOMPARE(shown, titles);
    // Without an expected banner there is no row at this position to read a description from.
    if (!titles.isEmpty())
        QCOMPARE(banners->index(before, 0).data(Qt::StatusTipRole).toString(), description);
}

// The window learns of every group the user adds or removes.
void tst_MainWindow::addedAndRemovedGroupsReachTheWindow()
{
    QScopedPointer<QML::MainWindow> window(createWindow());
    QSignalSpy groupsChanged(window.data(), &QML::MainWindow::hasGroupsChanged);
    Kelvo::Contacts::Contacts *contacts = m_Client->currentSession()->contactsManager();
    // The spy stores the signal's arguments as variants, and the group pointer is taken out of one
    // below; both need the type to be registered.
    qRegisterMetaType<Kelvo::Contacts::IGroup *>();
    QSignalSpy added(contacts, &Kelvo::Contacts::Contacts::groupAdded);
    contacts->addGroup(QStringLiteral("Night shift"), {});
    QTRY_COMPARE(added.count(), 1);
    // No further wait: once the signal of the contacts has arrived, the window must have passed it
    // on, exactly once.
    QCOMPARE(groupsChanged.count(), 1);
    QVERIFY(window->hasGroups());
    // Removes the group by the type found on the added one. The total of 2 is one change for the
    // addition and one for the removal, and the account is left without the test's group.
    contacts->removeGroup(added.first().first().value<Kelvo::Contacts::IGroup *>()->getType());
    QTRY_COMPARE(groupsChanged.count(), 2);
}

// The long press on "1" asks the communications to dial the account's
// voice-mail number.
void tst_MainWindow::voiceMailKeyDialsTheVoiceMailNumber()
{
    Kelvo::Sessions::SessionManagerBase *session = m_Client->currentSession();
    Providers::Factory factory(session, session->contactsManager());
    // No application here: an empty record of its services.
    Utils::ClientServices services;
    // The factory, the services and this manager are locals declared before the window that uses
    // them. They are destroyed in reverse order, so the window goes first and its pointers stay
    // valid for its whole life.
    Utils::CommunicationsWindowManager manager(nullptr, session->contactsManager(), nullptr,
                                               &services);
    QVERIFY(manager.Initialize(session, &factory));
    QML::MainWindow window(*m_Client, &factory, m_Actions, &manager, nullptr, false);
    const QString number = QStringLiteral("+47 22 40 19 99");
    // The number may come in after the sign-in, so the test waits for it before it asks for the
    // call.
    QTRY_COMPARE(session->getVoiceMailNumberHelper()->getVoiceMailNumber(), number);
    Kelvo::Sim::Scenario scenario(*m_Client);
    scenario.clearJournal();
    // Stands in for the long press: the signal is emitted directly, without the QML that would
    // normally raise it.
    emit window.checkVoiceMails();
    // Reads the journal anew on each call, so the retries below see a request that arrives late.
    // Other requests are left out, and the comparison then allows exactly one call.
    const auto dialled = [&scenario] {
        QStringList targets;
        for (const QJsonObject &entry : scenario.journal())
            if (entry.value(QStringLiteral("request")).toString() == QLatin1String("dial"))
                targets << entry.value(QStringLiteral("args"))
                               .toObject()
                               .value(QStringLiteral("to"))
                               .toString();
        return targets;
    };
    QTRY_COMPARE(dialled(), QStringList{number});
}

void tst_MainWindow::voiceMailsPlayWithTheSystemMute()
{
    Kelvo::Sessions::SessionManagerBase *session = m_Client->currentSession();
    Providers::Factory factory(session, session->contactsManager());
    Providers::MediaAudioHelper *audio = factory.getMediaAudioHelper();
    QVERIFY(audio);
    QML::MainWindow window(*m_Client, &factory, m_Actions, nullptr, nullptr, false);
    Kelvo::Models::Timeline *timeline = window.getTimeline();
    // The timeline must take over mute and volume while the window is being built, before any
    // change is signalled.
    QCOMPARE(timeline->isMediaMuted(), audio->getSystemMute());
    QCOMPARE(timeline->mediaVolume(), audio->getSystemVolume());
    // Only the signal is sent; the helper's own state stays as it was. The timeline must therefore
    // end up opposite to getSystemMute(), which shows that it follows the signal's value.
    emit audio->systemMuteChanged(!audio->getSystemMute());
    QCOMPARE(timeline->isMediaMuted(), !audio->getSystemMute());
    emit audio->systemVolumeChanged(35);
    QCOMPARE(timeline->mediaVolume(), 35);
}

void tst_MainWindow::closingHidesAndSessionEndDeletes()
{
    QPointer<QML::MainWindow> window = createWindow();
    QVERIFY(window->activate());
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.data()));
    window->close();
    // Runs any deletion that close() might have scheduled. Only after this does a live pointer
    // prove that closing just hides the window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(window);
    QVERIFY(!window->isVisible());
    window->cbSessionClosed();
    // Deletion has to be deferred: the window must still exist when cbSessionClosed() returns, and
    // go only when the posted events are handled.
    QVERIFY(window);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!window);
}

// Supplies the entry point of the program. The classes above use Q_OBJECT in a .cpp file, so the
// generated moc code is included after their definitions.
PELLAM_XVFB_TEST_MAIN(tst_MainWindow)

#include "tst_mainwindow.moc"
