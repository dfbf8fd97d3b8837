// Screen sharing in a call with Lars Berg on an X server of its own: the
// "Share" selector with a live picture of the screen, the "Share Controls"
// panel steering the share (what the server is asked), share errors, a
// participant's share in the communication's view, and what closing and a
// dismissal ask or tell.
#include "Models/tabbed_communications_model.h"
#include "Providers/branded_image_provider.h"
#include "Providers/factory.h"
#include "Utils/Communications/communication_session_ui_data.h"
#include "Utils/Communications/session_close_rules.h"
#include "Utils/Communications/session_share_ui.h"
#include "Utils/Windows/shared_qml_engine_helper.h"
#include "libqml/components/brisk_share_selector.h"
#include "libqml/components/communications_window.h"
#include "libqml/components/share_control_panel.h"
#include "libqml/items/futureimage.h"
#include "libqml/qml_types.h"
#include "libqml/utils/style.h"
#include "message_windows.h"
#include "signed_in_client.h"
#include "xvfb_server.h"

#include <kelvo/controllers/comms_session_controller.h>
#include <kelvo/controllers/communication_session.h>
#include <kelvo/media_engine/call_base_ptr.h>
#include <kelvo/setting/settings.h>
#include <kelvo/webcollab/webcollab_new.h>
#include <quor/log_capture.h>

#include <QtCore/QFileInfo>
#include <QtCore/QJsonObject>
#include <QtCore/QTemporaryDir>
#include <QtGui/QScreen>
#include <QtGui/QStyleHints>
#include <QtQml/QQmlEngine>
#include <QtQuick/QQuickItem>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <memory>

using Kelvo::Controllers::CommunicationSession;
using Kelvo::MediaEngine::CallBasePtr;
using Kelvo::Setting::SettingKey;
using Kelvo::Setting::Settings;
using Kelvo::Webcollab::WebcollabNew;
using Quor::Core::Logging::LogCapture;
using Utils::CommunicationSessionUiData;

namespace {

// User settings are opened under this name. Reading back the panel size the client saved only
// works if it is the account the client is signed in with.
const QString s_User = QStringLiteral("demo@orvik.example");

// Filters the journal by request name and keeps only the arguments, in journal order, so callers
// can take last() as the newest request. A request without arguments still counts, as an empty
// object.
QList<QJsonObject> requests(const Kelvo::Sim::Scenario &scenario, const QString &name)
{
    QList<QJsonObject> found;
    for (const QJsonObject &entry : scenario.journal())
        if (entry.value(QStringLiteral("request")).toString() == name)
            found.append(entry.value(QStringLiteral("args")).toObject());
    return found;
}

// A null window and an item not found both give null. The search runs afresh on each call, so
// inside a QTRY macro it also finds items that QML creates later.
QQuickItem *itemOf(QQuickWindow *window, const QString &name)
{
    return window ? findQuickItem(window->contentItem(), name) : nullptr;
}

// Sends a real mouse click to the centre of the item, so the input handling is tested along with
// the action. A failed check here returns only from this helper; the calling test carries on.
void click(QQuickWindow *window, const QString &name)
{
    QQuickItem *item = itemOf(window, name);
    QVERIFY2(item, qPrintable(name));
    // Enabled states follow the share's state and may lag behind it, and a click on a disabled
    // button would be lost.
    QTRY_VERIFY2(item->isEnabled(), qPrintable(name));
    // Two clicks in a row are two clicks, not a double click: the interval
    // is time itself, which nothing else marks.
    QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
    // Mouse events take window coordinates, which are the scene's: an 80 by 30 item at (100, 200)
    // is clicked at (140, 215).
    QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier,
                      item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
}

// Takes the picture from the screen rather than from the scene, so it shows what the X server
// really displays.
void saveScreenshot(QQuickWindow *window, const QString &name)
{
    // The spy has to exist before the update is asked for, and waiting for the swap ensures that a
    // frame has been drawn before the grab.
    QSignalSpy frames(window, &QQuickWindow::frameSwapped);
    window->update();
    QVERIFY(frames.wait(5000));
    const QImage shot = window->screen()->grabWindow(window->winId()).toImage();
    const QString path = QStringLiteral(PELLAM_SCREENSHOT_DIR "/screen_sharing_%1.png").arg(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QVERIFY(shot.save(path));
    qInfo("screenshot: %s", qPrintable(path));
}

// Null while no visible window has the title, so tests poll it until a dialog appears. A hidden
// window with the same title is passed over.
Dialogs::MessageWindow *messageWindowTitled(const QString &title)
{
    for (Dialogs::MessageWindow *window : messageWindows())
        if (window->windowTitle() == title && window->isVisible())
            return window;
    return nullptr;
}

} // namespace

// The signed-in client and the factory live for the whole run, while each test gets its own call,
// UI data and tab model from init(), and cleanup() takes them down again. The tests therefore
// share one server journal and one set of user settings, which is why init() clears the former and
// cleanup() restores the setting a test changes.
class tst_ScreenSharingX11 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void selectorShowsTheScreen();
    void headerShareButtonOpensTheSelector();
    void panelSteersTheShare();
    void shareErrorsReachTheWarningArea();
    void participantsShareIsShownAndZoomed();
    void closingDuringTheCallAsks();
    void dismissalsAreReported();
    void roomApprovalFollowsTheServer();

private:
    QML::BriskShareSelector *openSelector();
    void startSharing();
    QML::CommunicationsWindow *showWindow();

    // Declared first so that it is destroyed last: the settings and the client's files live in
    // this directory.
    QTemporaryDir m_Dir;
    std::unique_ptr<SignedInClient> m_Client;
    std::unique_ptr<Providers::Factory> m_Factory;
    std::unique_ptr<Models::TabbedCommunicationsModel> m_Tabs;
    // Guarded pointers, because a test may end the session or close the window itself. They turn
    // null then, and cleanup() can check or delete them without knowing which test ran.
    QPointer<CommunicationSession> m_Session;
    QPointer<CommunicationSessionUiData> m_UiData;
    QPointer<QML::CommunicationsWindow> m_Window;
};

void tst_ScreenSharingX11::initTestCase()
{
    // The screenshots and the screen capture need a real X server, so another platform plugin ends
    // the run here.
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    // Both settings paths are redirected before the client is created, so nothing reads or writes
    // the settings of whoever runs the tests.
    Settings::setPath(SettingKey::ApplicationType, m_Dir.path());
    Settings::setPath(SettingKey::UserType, m_Dir.path());
    QML::registerQmlTypes();
    new Utils::SharedQmlEngineHelper(this);
    new QML::Style(true, this);
    QQmlEngine *engine = Utils::SharedQmlEngineHelper::getSharedQmlEngine();
    // The engine takes ownership of the image providers added to it, so neither this one nor the
    // preview provider below is deleted by the test.
    engine->addImageProvider(Providers::BrandedImageProvider::providerId,
                             Providers::BrandedImageProvider::instance());
    m_Client = std::make_unique<SignedInClient>(m_Dir.path(), this);
    QVERIFY(m_Client->ready());
    // The factory is built on the client's session, so it can only follow a client that is ready,
    // and cleanupTestCase() releases it first.
    m_Factory = std::make_unique<Providers::Factory>(m_Client->session(),
                                                     m_Client->session()->contactsManager());
    engine->addImageProvider(QStringLiteral("previews"), m_Factory->createScrapePreviewProvider());
}

// A call with Lars Berg, answered.
void tst_ScreenSharingX11::init()
{
    Kelvo::Controllers::CommsSessionController *controller
        = m_Client->session()->commsSessionController();
    // wait() only notices emissions made while it is waiting, so this relies on sessionCreated
    // arriving through the event loop and not from within createCall().
    QSignalSpy created(controller, &Kelvo::Controllers::CommsSessionController::sessionCreated);
    QVERIFY(controller->createCall(QStringLiteral("lars.berg@orvik.example"), false));
    QVERIFY(created.wait());
    m_Session = created.first().first().value<CommunicationSession *>();
    // The call object may not exist yet right after the session is created, so the pointer is
    // tested on every try before its state.
    QTRY_VERIFY_WITH_TIMEOUT(m_Session->getCall()
                                 && m_Session->getCall()->getCallState() == CallBasePtr::InACall,
                             10000);
    QVERIFY(m_Session->getWebCollab());
    QVERIFY(m_Session->getShareHandler());
    m_UiData = new CommunicationSessionUiData(m_Session, m_Factory.get(), m_Client->session(),
                                              nullptr, nullptr);
    m_UiData->activateCall();
    m_UiData->setTitle(QStringLiteral("Lars Berg"));
    m_Tabs = std::make_unique<Models::TabbedCommunicationsModel>(nullptr);
    // Setting up the call leaves requests of its own, and so did the previous test. Without
    // clearing them, a wait for "hangUp" or "closeSession" could be satisfied by an old entry.
    Kelvo::Sim::Scenario(*m_Client->client).clearJournal();
}

void tst_ScreenSharingX11::cleanup()
{
    // Some tests have already ended the call or the session, so both pointers are checked before
    // closing.
    if (m_Session && m_Session->getCall())
        m_Session->getCall()->close();
    QTRY_VERIFY(!m_Session || !m_Session->callActive());
    // The window was given the UI data and the tab model, so it goes before either of them.
    delete m_Window;
    delete m_UiData;
    // Objects handed to deleteLater() would otherwise linger until an event loop gets round to
    // them, possibly in the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Tests count the message windows and expect exactly one, so a leftover from this test would
    // fail the next.
    for (Dialogs::MessageWindow *window : messageWindows())
        delete window;
    m_Tabs.reset();
    // roomApprovalFollowsTheServer() turns the confirmation off. Left that way, closing would no
    // longer ask in a test that runs afterwards.
    Settings(SettingKey::UserType, s_User).remove(SettingKey::ConfirmEndingCommunications);
}

void tst_ScreenSharingX11::cleanupTestCase()
{
    m_Factory.reset();
    m_Client.reset();
}

// Returns null both when no selector was made and when it did not get onto the screen in time.
// With a selector already open, the same one comes back, as selectorShowsTheScreen() checks.
QML::BriskShareSelector *tst_ScreenSharingX11::openSelector()
{
    m_UiData->openBriskTargetSelector();
    QML::BriskShareSelector *selector = m_UiData->getShareUi()->selector();
    if (selector && !QTest::qWaitForWindowExposed(selector))
        return nullptr;
    return selector;
}

// Picks nothing in the selector, so the share goes to the target it starts with. Ends with the
// session in the Sharing state and the control panel on screen, which the calling tests take for
// granted.
void tst_ScreenSharingX11::startSharing()
{
    QML::BriskShareSelector *selector = openSelector();
    QVERIFY(selector);
    click(selector, QStringLiteral("startSharingButton"));
    QTRY_COMPARE(m_Session->getWebCollab()->getState(), WebcollabNew::Sharing);
    QTRY_VERIFY(m_UiData->getShareUi()->controlPanel()
                && m_UiData->getShareUi()->controlPanel()->isExposed());
}

// Stores the window in m_Window so that cleanup() deletes it. A failure to load the QML only warns
// here; the null result or the missing items then fail the test.
QML::CommunicationsWindow *tst_ScreenSharingX11::showWindow()
{
    m_Window = new QML::CommunicationsWindow(m_Client->session(), m_UiData, nullptr, false,
                                             m_Tabs.get());
    if (!m_Window->Activate())
        qWarning("The communications window's QML did not load");
    m_Window->show();
    return QTest::qWaitForWindowExposed(m_Window.data()) ? m_Window.data() : nullptr;
}

void tst_ScreenSharingX11::selectorShowsTheScreen()
{
    QML::BriskShareSelector *selector = openSelector();
    QVERIFY(selector);
    QCOMPARE(selector->title(), QStringLiteral("Share"));
    QVERIFY(selector->width() >= 653 && selector->height() >= 450);
    QVERIFY(m_UiData->isShareDialogVisible());
    QVERIFY(m_Session->getWebCollab()->isPreparingShare());
    QQuickItem *display = itemOf(selector, QStringLiteral("displayEntry"));
    QVERIFY(display);
    QCOMPARE(display->property("targetName").toString(), QStringLiteral("Display 1"));
    QVERIFY(itemOf(selector, QStringLiteral("selectTargetHeading")));
    auto *preview = qobject_cast<FutureImage *>(itemOf(selector, QStringLiteral("sharePreview")));
    QVERIFY(preview);
    // The picture is captured asynchronously, so its result may only be read once the image has
    // loaded.
    QTRY_VERIFY_WITH_TIMEOUT(preview->isImageLoaded(), 5000);
    const QImage captured = preview->currentFuture()->getResult();
    // The capture has the size of the whole screen, not that of the small preview it is shown in.
    QCOMPARE(captured.size(), selector->screen()->size());
    QTRY_VERIFY(!itemOf(selector, QStringLiteral("previewLoading"))->isVisible());
    saveScreenshot(selector, QStringLiteral("selector"));
    // Asking again while the selector is open must not create a second one.
    QCOMPARE(openSelector(), selector);
    click(selector, QStringLiteral("cancelButton"));
    // Cancelling does not remove the selector at once, so its going is awaited. The share must
    // then no longer count as being prepared, or the header's button would stay disabled.
    QTRY_VERIFY(!m_UiData->getShareUi()->selector());
    QVERIFY(!m_UiData->isShareDialogVisible());
    QVERIFY(!m_Session->getWebCollab()->isPreparingShare());
    // No capture follows the selector's going.
    QVERIFY(requests(Kelvo::Sim::Scenario(*m_Client->client), QStringLiteral("share")).isEmpty());
}

// The header's share button in the call's window: shown and enabled, it opens
// the selector; while the selector prepares the share it is disabled.
void tst_ScreenSharingX11::headerShareButtonOpensTheSelector()
{
    QML::CommunicationsWindow *window = showWindow();
    QVERIFY(window);
    QQuickItem *button = nullptr;
    // The assignment is part of the retried expression, so the lookup is repeated until QML has
    // created the button. The extra parentheses mark it as intended.
    QTRY_VERIFY((button = itemOf(window, QStringLiteral("shareButton"))));
    QTRY_VERIFY(button->isVisible() && button->isEnabled());
    QTRY_COMPARE(button->property("description").toString(), QStringLiteral("Start Sharing"));
    saveScreenshot(window, QStringLiteral("header_share_button"));
    click(window, QStringLiteral("shareButton"));
    QML::BriskShareSelector *selector = nullptr;
    QTRY_VERIFY((selector = m_UiData->getShareUi()->selector()));
    QVERIFY(QTest::qWaitForWindowExposed(selector));
    QTRY_VERIFY(!button->isEnabled());
    click(selector, QStringLiteral("cancelButton"));
    QTRY_VERIFY(!m_UiData->getShareUi()->selector());
    QTRY_VERIFY(button->isEnabled());
}

void tst_ScreenSharingX11::panelSteersTheShare()
{
    Kelvo::Sim::Scenario scenario(*m_Client->client);
    LogCapture log;
    startSharing();
    QList<QJsonObject> shares = requests(scenario, QStringLiteral("share"));
    // One start and nothing more: opening the selector and confirming it must not ask the server
    // twice.
    QCOMPARE(shares.size(), 1);
    QCOMPARE(shares.last().value("op").toString(), QStringLiteral("start"));
    QCOMPARE(shares.last().value("kind").toString(), QStringLiteral("display"));
    QCOMPARE(shares.last().value("target").toString(), QStringLiteral("Display 1"));
    QML::ShareControlPanel *panel = m_UiData->getShareUi()->controlPanel();
    QCOMPARE(panel->title(), QStringLiteral("Share Controls"));
    QCOMPARE(panel->size(), QSize(235, 90));
    // The expected position is computed from the screen's available area and the panel's width of
    // 235, so the check holds for any screen size.
    QCOMPARE(panel->position(),
             QML::ShareControlPanel::cornerPosition(
                 QGuiApplication::primaryScreen()->availableGeometry(), 235));
    QCOMPARE(itemOf(panel, "shareStatusText")->property("text").toString(),
             QStringLiteral("Now Sharing"));
    QCOMPARE(itemOf(panel, "shareTargetText")->property("text").toString(),
             QStringLiteral("to Lars Berg"));
    QTRY_VERIFY(m_UiData->getShareUi()->selector() == nullptr);

    // Reads the journal again on every call, so QTRY_COMPARE sees requests as they arrive. An
    // empty string means that no share request has been made.
    const auto lastOp = [&scenario] {
        const QList<QJsonObject> all = requests(scenario, QStringLiteral("share"));
        return all.isEmpty() ? QString() : all.last().value("op").toString();
    };
    click(panel, QStringLiteral("pauseResumeButton"));
    QTRY_COMPARE(lastOp(), QStringLiteral("pause"));
    QTRY_COMPARE(itemOf(panel, "shareStatusText")->property("text").toString(),
                 QStringLiteral("Sharing Paused"));
    click(panel, QStringLiteral("pauseResumeButton"));
    QTRY_COMPARE(lastOp(), QStringLiteral("resume"));
    // The journal shows that resuming was asked for, the state that it took effect. The switching
    // below has to start from a running share.
    QTRY_COMPARE(m_Session->getWebCollab()->getState(), WebcollabNew::Sharing);

    // Switching pauses; cancelling, or closing by the frame, resumes.
    for (bool byFrame : {false, true}) {
        click(panel, QStringLiteral("switchTargetButton"));
        QTRY_VERIFY(m_UiData->getShareUi()->selector()
                    && m_UiData->getShareUi()->selector()->isExposed());
        // Every round begins after a "resume", so a "pause" found here as the last request can
        // only come from this round's switch.
        QTRY_COMPARE(lastOp(), QStringLiteral("pause"));
        QTRY_COMPARE(m_Session->getWebCollab()->getState(), WebcollabNew::SharePaused);
        // Fetched anew in each round, since the selector of the round before is gone.
        QML::BriskShareSelector *selector = m_UiData->getShareUi()->selector();
        if (byFrame)
            selector->close();
        else
            click(selector, QStringLiteral("cancelButton"));
        QTRY_COMPARE(lastOp(), QStringLiteral("resume"));
        QTRY_VERIFY(!m_UiData->getShareUi()->selector());
        QTRY_COMPARE(m_Session->getWebCollab()->getState(), WebcollabNew::Sharing);
    }

    click(panel, QStringLiteral("previewButton"));
    // Opening the preview grows the panel from 235 by 90 to 250 by 240, the size that is expected
    // in the settings at the end.
    QTRY_COMPARE(panel->size(), QSize(250, 240));
    QQuickItem *previewImage = itemOf(panel, QStringLiteral("sharePreviewImage"));
    // Status 1 is Ready in a QML Image. The painted width is checked as well, since a loaded
    // picture could still be drawn too small to see.
    QTRY_COMPARE(previewImage->property("status").toInt(), 1);
    QVERIFY(previewImage->property("paintedWidth").toReal() > 100);
    saveScreenshot(panel, QStringLiteral("panel_with_preview"));

    QSignalSpy gone(panel, &QObject::destroyed);
    click(panel, QStringLiteral("stopButton"));
    QTRY_COMPARE(lastOp(), QStringLiteral("stop"));
    QVERIFY(gone.wait());
    // The size is read after the panel is destroyed, with the preview still open, so the larger
    // size is the one remembered.
    QCOMPARE(
        Settings(SettingKey::UserType, s_User).value(SettingKey::ShareControlPanelSize).toSize(),
        QSize(250, 240));
}

void tst_ScreenSharingX11::shareErrorsReachTheWarningArea()
{
    startSharing();
    Kelvo::Sim::Scenario scenario(*m_Client->client);
    LogCapture log;
    // The 150 given here is announced as 2 minutes: 150 / 60 is 2.5, and the fraction is dropped.
    scenario.shareClosing(150);
    QTRY_COMPARE(m_UiData->getBriskError(),
                 QStringLiteral("Your share will close in 2 minute(s) due to inactivity unless "
                                "you continue using the share before that."));
    // The handler's error 2 reaches the user as code 4, so the number shown is a translated one.
    // The log line checked below carries the 4 too.
    scenario.shareHandlerError(2);
    QTRY_COMPARE(m_UiData->getBriskError(),
                 QStringLiteral("Unable to connect to share session. (4)"));
    scenario.shareError(409, 1);
    QTRY_COMPARE(m_UiData->getBriskError(),
                 QStringLiteral("You are already in the share. Please log out from your other "
                                "clients. (409)"));
    QVERIFY(log.contains(QStringLiteral("Showing error for error code 409 and type 1")));
    QVERIFY(log.contains(QStringLiteral("Showing error for error code 4 and type 1")));
}

void tst_ScreenSharingX11::participantsShareIsShownAndZoomed()
{
    QVERIFY(showWindow());
    Kelvo::Sim::Scenario(*m_Client->client).peerShare(QStringLiteral("lars.berg"), true);
    WebcollabNew *share = m_Session->getWebCollab();
    QTRY_COMPARE(share->getState(), WebcollabNew::ViewingShare);
    QCOMPARE(share->floorHolderName(), QStringLiteral("Lars Berg"));
    QQuickItem *view = nullptr;
    QTRY_VERIFY((view = itemOf(m_Window, QStringLiteral("viewShareBrisk"))) && view->isVisible());
    // A share being viewed does not mean that a picture has arrived. Both the fitted size and a
    // first frame are needed, or the screenshot could be empty.
    QTRY_VERIFY(share->getFitToScreenSize().width() > 0 && !share->lastFrame().isNull());
    saveScreenshot(m_Window, QStringLiteral("viewed_share"));
    QVERIFY(share->getFitToScreenMode());
    QQuickItem *widget = itemOf(m_Window, QStringLiteral("webCollabWidget"));
    // Key events go to the item with active focus, so without this the shortcuts below would not
    // reach the share's view.
    widget->forceActiveFocus();
    QTest::keyClick(m_Window, Qt::Key_Plus, Qt::ControlModifier);
    QTRY_VERIFY(!share->getFitToScreenMode());
    // Panning needs content wider than the view, so this is checked before the arrow key is tried.
    QVERIFY(share->contentWidth() > view->width());
    const double before = share->getTranslationX();
    QTest::keyClick(m_Window, Qt::Key_Right);
    // The right arrow moves the view to the right, so the content shifts left and its translation
    // gets smaller.
    QTRY_VERIFY(share->getTranslationX() < before);
    QTest::keyClick(m_Window, Qt::Key_0, Qt::ControlModifier);
    QTRY_VERIFY(share->getFitToScreenMode());
}

void tst_ScreenSharingX11::closingDuringTheCallAsks()
{
    Kelvo::Sim::Scenario scenario(*m_Client->client);
    // False means that the UI stays open for now; the decision is left to the question that
    // appears.
    QVERIFY(!m_UiData->closeUi());
    Dialogs::MessageWindow *question = nullptr;
    QTRY_VERIFY((question = messageWindowTitled(QStringLiteral("Ending Communication"))));
    QCOMPARE(question->getTextLabel()->text(),
             QStringLiteral("Closing this tab/window will end your call."));
    QCOMPARE(question->getDefaultButton()->text(), QStringLiteral("End Call"));
    // A second attempt while the question is open must neither close the UI nor put up another
    // question.
    QVERIFY(!m_UiData->closeUi());
    QCOMPARE(messageWindows().count(), 1);
    // The answer is given by emitting the dialog's signal, without a click on a button. The rules
    // must then let go of the dialog and leave the call running.
    emit question->messageRejected(false);
    QTRY_VERIFY(!m_UiData->getCloseRules()->confirmationDialog());
    QVERIFY(m_Session->callActive());
    LogCapture log;
    m_UiData->quit();
    QVERIFY(log.contains(
        QStringLiteral("We have an ongoing call or share, are you sure you wish to quit?")));
    // The dialog's user data is set before the acceptance is emitted, so whoever handles the
    // signal finds it in place.
    m_UiData->getCloseRules()->confirmationDialog()->setUserData(false);
    emit m_UiData->getCloseRules()->confirmationDialog()->messageAccepted(false);
    // Accepting has to do both: hang up the call and close the session. The journal was cleared in
    // init(), so both requests stem from this test.
    QTRY_VERIFY(!requests(scenario, QStringLiteral("hangUp")).isEmpty());
    QTRY_VERIFY(!requests(scenario, QStringLiteral("closeSession")).isEmpty());
}

void tst_ScreenSharingX11::dismissalsAreReported()
{
    Kelvo::Sim::Scenario scenario(*m_Client->client);
    scenario.dismissed(QStringLiteral("lars.berg"), 1);
    Dialogs::MessageWindow *notice = nullptr;
    QTRY_VERIFY((notice = messageWindowTitled(QStringLiteral("Dismissed from Chat"))));
    QCOMPARE(notice->getTextLabel()->text(),
             QStringLiteral("You have been dismissed from chat by Lars Berg."));
    // The second dismissal reuses the window of the first: the same pointer gets a new title and
    // text, and the count at the end stays at one.
    scenario.dismissed(QStringLiteral("lars.berg"), 4);
    QTRY_COMPARE(notice->windowTitle(), QStringLiteral("Dismissed from Share"));
    QCOMPARE(notice->getTextLabel()->text(), QStringLiteral("You have been dismissed from share."));
    LogCapture log;
    // Kind 7 is not known to the client. It is logged and dropped, and the notice keeps the text
    // of the dismissal before it.
    scenario.dismissed(QStringLiteral("lars.berg"), 7);
    QTRY_VERIFY(log.contains(QStringLiteral("Dismissal of unknown kind 7 ignored")));
    QCOMPARE(notice->windowTitle(), QStringLiteral("Dismissed from Share"));
    QCOMPARE(messageWindows().count(), 1);
}

// Asking for access waits for the moderator; giving up closes the room, and
// with it the UI; an approval while connected changes nothing.
void tst_ScreenSharingX11::roomApprovalFollowsTheServer()
{
    QSignalSpy changes(m_UiData.data(), &CommunicationSessionUiData::roomApprovalStateChanged);
    QCOMPARE(m_UiData->getRoomApprovalState(), 6);
    // Setting the property to 5 is ignored: the state stays at 6 and no change is signalled.
    m_UiData->setRoomApprovalStateProperty(5);
    QCOMPARE(m_UiData->getRoomApprovalState(), 6);
    QVERIFY(changes.isEmpty());
    Kelvo::Sim::Scenario scenario(*m_Client->client);
    scenario.roomApproval(1, QStringLiteral("lars.berg"));
    QTRY_COMPARE(m_UiData->getRoomApprovalState(), 1);
    m_UiData->handleChangeRoomApprovalState(true);
    QTRY_COMPARE(m_UiData->getRoomApprovalState(), 2);
    const QList<QJsonObject> asked = requests(scenario, QStringLiteral("changeRoomApprovalState"));
    QCOMPARE(asked.size(), 1);
    // The request carries state 1, the one the room was in when access was asked for, not the 2
    // that follows from asking.
    QCOMPARE(asked.first().value("state").toInt(), 1);
    QCOMPARE(asked.first().value("approved").toBool(), true);
    // With the confirmation on, closing during the call would stop at a question, as in
    // closingDuringTheCallAsks(), and no "closeSession" would follow. cleanup() removes the
    // setting again.
    Settings(SettingKey::UserType, s_User).setValue(SettingKey::ConfirmEndingCommunications, false);
    m_UiData->handleChangeRoomApprovalState(false);
    QTRY_COMPARE(m_UiData->getRoomApprovalState(), 7);
    QTRY_VERIFY(!requests(scenario, QStringLiteral("closeSession")).isEmpty());
}

PELLAM_XVFB_TEST_MAIN(tst_ScreenSharingX11)

#include "tst_screen_sharing_x11.moc"
