// The window of one communication on an X server of its own: what it shows,
// its help context, when closing lets it go, and the geometry it leaves in
// application keys 13 to 16.
#include "Models/tabbed_communications_model.h"
#include "Providers/branded_image_provider.h"
#include "Utils/Communications/communication_session_ui_data.h"
#include "Utils/Windows/shared_qml_engine_helper.h"
#include "libqml/components/communications_window.h"
#include "libqml/qml_types.h"
#include "libqml/utils/style.h"
#include "signed_in_client.h"
#include "window_frames.h"
#include "xvfb_server.h"

#include <kelvo/configuration/config.h>
#include <kelvo/controllers/communication_session.h>
#include <kelvo/media_engine/call_base_ptr.h>
#include <kelvo/sessions/session_manager_base.h>
#include <kelvo/setting/settings.h>
#include <kelvo/webcollab/webcollab_new.h>

#include <QtCore/QDir>
#include <QtCore/QPointer>
#include <QtCore/QTemporaryDir>
#include <QtGui/QScreen>
#include <QtQuick/QQuickItem>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <memory>

using Kelvo::Configuration::Config;
using Kelvo::Controllers::CommunicationSession;
using Kelvo::MediaEngine::CallBasePtr;
using Kelvo::Sessions::SessionManagerBase;
using Kelvo::Setting::SettingKey;
using Kelvo::Setting::Settings;
using Utils::CommunicationSessionUiData;

namespace {

// Goes both to the session manager and to the user-type Settings. The two have to agree for the
// confirmation choice that a test stores to be the one of the user whose window is open.
const QString s_User = QStringLiteral("ann@test.example");
// Shares the callType column with CallBasePtr::CallType values, so it has to differ from the types
// used there.
constexpr int kNoCall = -1;

// Returns a heap object that the tests keep in m_Session and cleanup() deletes. The room flag is
// part of the Info given at construction, which is why helpContext() builds a new session for it
// instead of changing the one from init().
CommunicationSession *newSession(bool myRoom = false)
{
    CommunicationSession::Info info;
    info.sessionId = QStringLiteral("7");
    info.address = QStringLiteral("lars@test.example");
    info.myRoom = myRoom;
    return new CommunicationSession(info, nullptr);
}

// The call is put into InACall before anyone sees it, so a session that gets it through setCall()
// has a running call from the start. The tests hand it over and do not delete it themselves.
CallBasePtr *connectedCall(CallBasePtr::CallType type)
{
    CallBasePtr::Info info;
    info.callId = QStringLiteral("call-7");
    info.type = type;
    auto *call = new CallBasePtr(info);
    call->setCallState(CallBasePtr::InACall);
    return call;
}

// Carries out pending deleteLater() calls for all receivers at once, without running the event
// loop. Other posted events stay queued, so a test can tell "scheduled for deletion" from
// "deleted".
void deleteLaterNow()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

// QtTest calls init() and cleanup() around each test function and each data row, so every row
// starts with its own session manager, tab model, session and UI data. The QML engine helper and
// the style are made once and serve all rows.
class tst_CommunicationsWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void showsTheCommunicationAtItsMinimumSize();
    void titleWaitsWhileTheWindowAlerts();
    void helpContext_data();
    void helpContext();
    void closeRules_data();
    void closeRules();
    void geometryIsKeptWhenTheWindowGoes_data();
    void geometryIsKeptWhenTheWindowGoes();
    void sessionEndingUnderItsSignalDeletesTheWindowLater();

private:
    // The window of m_Session's UI data, its QML loaded.
    QML::CommunicationsWindow *createWindow();

    // Both settings types are pointed here, which keeps the tests away from the settings of
    // whoever runs them. The directory is removed with the fixture.
    QTemporaryDir m_Dir;
    // UI data and windows are given this as a raw pointer, so it has to outlive them; cleanup()
    // resets it after both.
    std::unique_ptr<SessionManagerBase> m_SessionManager;
    std::unique_ptr<Models::TabbedCommunicationsModel> m_Tabs;
    // A QPointer turns null when its object goes, so the delete in cleanup() does no harm if a
    // test has already deleted the session. The same holds for m_UiData.
    QPointer<CommunicationSession> m_Session;
    QPointer<CommunicationSessionUiData> m_UiData;
};

// The settings paths come first, so that nothing created later reads or writes elsewhere. The
// platform check stops the run if the application did not start on X. Helper and style are
// children of the fixture and live until it goes.
void tst_CommunicationsWindow::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    Settings::setPath(SettingKey::ApplicationType, m_Dir.path());
    Settings::setPath(SettingKey::UserType, m_Dir.path());
    QML::registerQmlTypes();
    new Utils::SharedQmlEngineHelper(this);
    new QML::Style(true, this);
    // The engine takes ownership of an image provider, so nothing here deletes it. It has to be
    // registered before a window loads QML that uses image URLs of this provider.
    Utils::SharedQmlEngineHelper::getSharedQmlEngine()->addImageProvider(
        Providers::BrandedImageProvider::providerId, Providers::BrandedImageProvider::instance());
}

// The title is set before a test creates its window, so the window finds "Lars Berg" when it is
// built.
void tst_CommunicationsWindow::init()
{
    m_SessionManager = std::make_unique<SessionManagerBase>(s_User, new Config({}));
    m_Tabs = std::make_unique<Models::TabbedCommunicationsModel>(nullptr);
    m_Session = newSession();
    m_UiData = new CommunicationSessionUiData(m_Session, nullptr, m_SessionManager.get(), nullptr,
                                              nullptr);
    m_UiData->setTitle(QStringLiteral("Lars Berg"));
}

// The order matters. Windows already scheduled for deletion go first, while their UI data and
// session still exist; then the UI data goes before the session it was built on. The second flush
// takes what those two deletions scheduled, and after it the model and the manager can go.
void tst_CommunicationsWindow::cleanup()
{
    deleteLaterNow();
    delete m_UiData;
    delete m_Session;
    deleteLaterNow();
    m_Tabs.reset();
    m_SessionManager.reset();
    // Both rows of the geometry test expect 700 by 600, so values left by the first row could let
    // the second pass without anything being written.
    for (SettingKey key : {SettingKey::CommsWindowX, SettingKey::CommsWindowY,
                           SettingKey::CommsWindowWidth, SettingKey::CommsWindowHeight})
        Settings().remove(key);
    Settings(SettingKey::UserType, s_User).remove(SettingKey::ConfirmEndingCommunications);
}

// The caller gets a bare pointer and has to delete or close the window before cleanup() takes the
// UI data away. A failed load is only logged and the window is still returned, so the test goes on
// to its own checks.
QML::CommunicationsWindow *tst_CommunicationsWindow::createWindow()
{
    auto *window = new QML::CommunicationsWindow(m_SessionManager.get(), m_UiData, nullptr, false,
                                                 m_Tabs.get());
    if (!window->Activate())
        qWarning("The communications window's QML did not load");
    return window;
}

// No size is requested, so 603 by 568 is the window's own choice. The header spans the full 603
// and is 36 high, and the content has to begin at y = 36, directly under it.
void tst_CommunicationsWindow::showsTheCommunicationAtItsMinimumSize()
{
    m_Session->setCall(connectedCall(CallBasePtr::Audio));
    QPointer<QML::CommunicationsWindow> window = createWindow();
    window->showAndActivate();
    QVERIFY(QTest::qWaitForWindowExposed(window.data()));
    QCOMPARE(window->size(), QSize(603, 568));
    QCOMPARE(window->title(), QStringLiteral("Lars Berg"));
    QQuickItem *root = window->rootObject();
    QVERIFY(root);
    QQuickItem *header = findQuickItem(root, QStringLiteral("communicationsWindowHeader"));
    QVERIFY(header);
    QCOMPARE(header->height(), 36.0);
    QCOMPARE(header->width(), 603.0);
    // The window's menu bar rows bind the session's actions; the window is
    // the tab's window now.
    QCOMPARE(m_UiData->getWindow(), window.data());
    // The communication's view loads asynchronously below the header.
    QQuickItem *content = findQuickItem(root, QStringLiteral("communicationsWindowContent"));
    // The item property is null until the view has loaded, so it is polled instead of being read
    // once.
    QVERIFY(content);
    QTRY_VERIFY(content->property("item").value<QObject *>());
    QCOMPARE(content->y(), 36.0);
    // The picture is taken after the view has loaded and the window has settled, so that it does
    // not catch a half-built layout.
    QVERIFY(waitUntilStill(window.data()));
    const QImage shot = window->grabWindow();
    QVERIFY(!shot.isNull());
    // The directory is a string macro joined to the file name at compile time. QImage::save() does
    // not create folders, hence the mkpath() before it.
    const QString path = QStringLiteral(PELLAM_SCREENSHOT_DIR "/communications_window.png");
    QDir().mkpath(QFileInfo(path).absolutePath());
    QVERIFY(shot.save(path));
    qInfo("screenshot: %s", qPrintable(path));
    // Deleted outright, because a close with a call in progress can be held back by the
    // confirmation that closeRules() covers.
    delete window;
}

// Two titles are compared: title() is what the native window shows, getTitle() what it should
// show. During an alert a new title reaches only the second; activation ends the alert and brings
// title() up to "Lars Berg (2)".
void tst_CommunicationsWindow::titleWaitsWhileTheWindowAlerts()
{
    QPointer<QML::CommunicationsWindow> window = createWindow();
    emit m_UiData->alertUser(1);
    QVERIFY(window->isAlerting());
    m_UiData->setTitle(QStringLiteral("Lars Berg (2)"));
    QCOMPARE(window->title(), QStringLiteral("Lars Berg"));
    QCOMPARE(window->getTitle(), QStringLiteral("Lars Berg (2)"));
    // sendEvent() delivers the activation synchronously, so the checks below need no wait and do
    // not depend on a window manager giving the window focus.
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(window.data(), &activate);
    QVERIFY(!window->isAlerting());
    QCOMPARE(window->title(), QStringLiteral("Lars Berg (2)"));
    delete window;
}

// The expected string is built in a fixed order: comm, then chat, then call or video, then share
// or myroom. With chat, an audio call and a personal room, for example, it is
// "comm|chat|call|myroom". A video conference counts as video, the same as a plain video call.
void tst_CommunicationsWindow::helpContext_data()
{
    QTest::addColumn<bool>("chat");
    QTest::addColumn<int>("callType");
    QTest::addColumn<bool>("share");
    QTest::addColumn<bool>("myRoom");
    QTest::addColumn<QString>("expected");

    // QtTest wants the streamed type to match the column type exactly. The column is int so that
    // it can hold kNoCall, so the enum values are turned into int here and by the cast in the
    // conference row.
    const int audio = CallBasePtr::Audio;
    const int video = CallBasePtr::Video;
    QTest::newRow("nothing yet") << false << kNoCall << false << false << QStringLiteral("comm");
    QTest::newRow("chat") << true << kNoCall << false << false << QStringLiteral("comm|chat");
    QTest::newRow("audio call") << false << audio << false << false << QStringLiteral("comm|call");
    QTest::newRow("video call with chat")
        << true << video << false << false << QStringLiteral("comm|chat|video");
    QTest::newRow("audio call with a share")
        << false << audio << true << false << QStringLiteral("comm|call|share");
    QTest::newRow("video conference") << false << int(CallBasePtr::VideoConference) << false
                                      << false << QStringLiteral("comm|video");
    QTest::newRow("my room, call and chat")
        << true << audio << false << true << QStringLiteral("comm|chat|call|myroom");
}

// Session and UI data from init() are replaced, the UI data first because it refers to the
// session. Chat, call and share are all in the session before the new UI data and window exist, so
// the context is read from the state they find, not from later changes.
void tst_CommunicationsWindow::helpContext()
{
    QFETCH(bool, chat);
    QFETCH(int, callType);
    QFETCH(bool, share);
    QFETCH(bool, myRoom);
    QFETCH(QString, expected);
    delete m_UiData;
    delete m_Session;
    m_Session = newSession(myRoom);
    if (chat)
        m_Session->receiveChatMessage(QStringLiteral("m1"), QStringLiteral("lars@test.example"),
                                      QStringLiteral("Hi"), QDateTime::currentDateTimeUtc());
    if (callType != kNoCall)
        m_Session->setCall(connectedCall(static_cast<CallBasePtr::CallType>(callType)));
    if (share) {
        // The share is made Ready before the session gets it, so the session starts out with one
        // that is already usable.
        auto *webcollab = new Kelvo::Webcollab::WebcollabNew(QStringLiteral("7"), QString(), true);
        webcollab->setState(Kelvo::Webcollab::WebcollabNew::Ready);
        m_Session->setWebCollab(webcollab);
    }
    m_UiData = new CommunicationSessionUiData(m_Session, nullptr, m_SessionManager.get(), nullptr,
                                              nullptr);
    // The unique_ptr deletes the window even when the comparison fails and returns early, and so
    // before cleanup() deletes the UI data under it.
    std::unique_ptr<QML::CommunicationsWindow> window(createWindow());
    QCOMPARE(window->getHelpContext(), expected);
}

// The confirmation setting matters only with a call: in the first row it is on, yet the window
// closes. With a call and the setting on, the window stays. A drop on the main window overrides
// that, closing the window while the session lives on.
void tst_CommunicationsWindow::closeRules_data()
{
    QTest::addColumn<bool>("askBeforeEnding");
    QTest::addColumn<bool>("call");
    QTest::addColumn<bool>("droppedOnTheMainWindow");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<bool>("sessionEnds");

    QTest::newRow("no call") << true << false << false << true << true;
    QTest::newRow("call, confirmation asked: kept") << true << true << false << false << false;
    QTest::newRow("call, question switched off") << false << true << false << true << true;
    // The tab goes back to the main window: no question, the session goes on.
    QTest::newRow("call, dropped back onto the main window")
        << true << true << true << true << false;
}

// The setting and the call are in place before the window is built. close() is then checked in two
// steps: the window must survive the call itself, and the flush of deferred deletions must remove
// it exactly in the rows that expect closing.
void tst_CommunicationsWindow::closeRules()
{
    QFETCH(bool, askBeforeEnding);
    QFETCH(bool, call);
    QFETCH(bool, droppedOnTheMainWindow);
    QFETCH(bool, closes);
    QFETCH(bool, sessionEnds);
    Settings(SettingKey::UserType, s_User)
        .setValue(SettingKey::ConfirmEndingCommunications, askBeforeEnding);
    if (call)
        m_Session->setCall(connectedCall(CallBasePtr::Audio));
    QPointer<QML::CommunicationsWindow> window = createWindow();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.data()));
    // createWindow() gave the window this same model, so the dragged tab set here is visible to it
    // when it closes.
    if (droppedOnTheMainWindow)
        m_Tabs->setDraggedTabData(m_UiData);
    QSignalSpy closing(m_Session.data(), &CommunicationSession::closed);
    window->close();
    // Never under the close: the window goes with the next deferred deletions.
    QVERIFY(window);
    deleteLaterNow();
    QCOMPARE(!window, closes);
    // Polled because the session may report its end after close() has returned.
    QTRY_COMPARE(!closing.isEmpty(), sessionEnds);
    // A window that refused to close must still be on screen. It is deleted directly, since
    // another close() would be refused as well.
    if (!closes) {
        QVERIFY(window->isVisible());
        delete window;
    }
}

void tst_CommunicationsWindow::geometryIsKeptWhenTheWindowGoes_data()
{
    QTest::addColumn<bool>("maximised");
    QTest::newRow("normal") << false;
    QTest::newRow("maximised: the normal geometry") << true;
}

// Deleting the window without closing it must be enough to store the geometry. The maximised row
// must store the same numbers as the normal one, not the size of the screen.
void tst_CommunicationsWindow::geometryIsKeptWhenTheWindowGoes()
{
    QFETCH(bool, maximised);
    auto *window = createWindow();
    window->setPosition(120, 90);
    window->resize(700, 600);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // Read back after the window is exposed, because it may end up somewhere other than the
    // requested (120, 90). It is read before maximising, as the normal position is the one
    // expected in the settings.
    const QPoint position = window->position();
    if (maximised)
        window->showMaximized();
    delete window;
    const Settings settings;
    QCOMPARE(settings.value(SettingKey::CommsWindowX).toInt(), position.x());
    QCOMPARE(settings.value(SettingKey::CommsWindowY).toInt(), position.y());
    QCOMPARE(settings.value(SettingKey::CommsWindowWidth).toInt(), 700);
    QCOMPARE(settings.value(SettingKey::CommsWindowHeight).toInt(), 600);
}

// The UI data's closeWindow arrives while the session's own signal runs.
void tst_CommunicationsWindow::sessionEndingUnderItsSignalDeletesTheWindowLater()
{
    // With the question off nothing holds the window back, so the test is about the time of
    // deletion alone.
    Settings(SettingKey::UserType, s_User).setValue(SettingKey::ConfirmEndingCommunications, false);
    QPointer<QML::CommunicationsWindow> window = createWindow();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.data()));
    bool aliveUnderTheSignal = false;
    // closeWindow is emitted from inside the closed signal. The window has to be alive and still
    // hold its UI data when that emit returns, because code further up the stack may go on using
    // both.
    connect(m_Session.data(), &CommunicationSession::closed, this, [&] {
        emit m_UiData->closeWindow();
        aliveUnderTheSignal = !window.isNull() && window->getUiData() == m_UiData;
    });
    m_Session->close();
    // Polled because closed may arrive after close() has returned. The window must then still
    // exist until deferred deletions are carried out, and be gone after them.
    QTRY_VERIFY(aliveUnderTheSignal);
    QVERIFY(window);
    deleteLaterNow();
    QVERIFY(!window);
}

PELLAM_XVFB_TEST_MAIN(tst_CommunicationsWindow)

#include "tst_communications_window.moc"
