// Screen sharing without a window system: the capture futures and the item
// that paints them, the "previews" images, the shared view's geometry, the
// screens' overlap, the panel's corner, the share error texts, and what
// closing or a dismissal of a communication says.
#include "Providers/scrape_preview_provider.h"
#include "Utils/Communications/communication_session_ui_data.h"
#include "Utils/Communications/session_close_rules.h"
#include "Utils/Communications/session_share_ui.h"
#include "Utils/Communications/shared_screen_overlap.h"
#include "event_settle.h"
#include "libqml/components/share_control_panel.h"
#include "libqml/items/futureimage.h"
#include "libqml/items/viewsharebrisk.h"

#include <brisk/scraping_object.h>
#include <brisk/scraping_object_manager.h>
#include <kelvo/configuration/config.h>
#include <kelvo/controllers/communication_session.h>
#include <kelvo/media_engine/call_base_ptr.h>
#include <kelvo/sessions/session_manager_base.h>
#include <kelvo/setting/settings.h>
#include <kelvo/webcollab/scraper_model.h>
#include <kelvo/webcollab/webcollab_controller_new.h>
#include <kelvo/webcollab/webcollab_new.h>
#include <quor/log_capture.h>

#include <QtCore/QTemporaryDir>
#include <QtGui/QGuiApplication>
#include <QtGui/QPainter>
#include <QtGui/QScreen>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <memory>

using BriskClient::FutureBase;
using BriskClient::ImageFuture;
using BriskClient::ImageFuturePtr;
using Kelvo::Controllers::CommunicationSession;
using Kelvo::MediaEngine::CallBasePtr;
using Kelvo::Sessions::SessionManagerBase;
using Kelvo::Setting::SettingKey;
using Kelvo::Setting::Settings;
using Kelvo::Webcollab::WebcollabNew;
using Quor::Core::Logging::LogCapture;

namespace {

// closeConfirmation() writes a user-level setting under this name and hands the same name to the
// session manager, so the two must match for the setting to take effect.
const QString s_User = QStringLiteral("ann@test.example");

QImage filled(const QSize &size, const QColor &colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// A state other than Succeeded or Failed leaves the future pending. The picture is 40 x 20, twice
// as wide as high, so fitting it into a square leaves bars above and below.
ImageFuturePtr futureIn(int state)
{
    ImageFuturePtr future(new ImageFuture);
    if (state == FutureBase::Succeeded)
        future->succeed(filled(QSize(40, 20), Qt::red));
    else if (state == FutureBase::Failed)
        future->fail();
    return future;
}

// Calls paint() directly, with no window or scene graph. The black ground differs from the blue
// and red the tests look for, so a pixel the item leaves unpainted shows up as a mismatch. The
// item needs a size first, as the canvas takes its size from it.
QImage paintedBy(QQuickPaintedItem *item)
{
    QImage canvas(item->size().toSize(), QImage::Format_RGB32);
    canvas.fill(Qt::black);
    QPainter painter(&canvas);
    item->paint(&painter);
    return canvas;
}

CommunicationSession *newSession(bool group, bool owner)
{
    CommunicationSession::Info info;
    info.sessionId = QStringLiteral("9");
    info.address = QStringLiteral("lars@test.example");
    info.owner = owner;
    auto *session = new CommunicationSession(info, nullptr);
    if (group)
        session->setGroup(true);
    return session;
}

CallBasePtr *connectedCall(CallBasePtr::CallType type)
{
    CallBasePtr::Info info;
    info.callId = QStringLiteral("call-9");
    info.type = type;
    auto *call = new CallBasePtr(info);
    call->setCallState(CallBasePtr::InACall);
    return call;
}

} // namespace

class tst_ScreenSharing : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void futureImageFollowsItsFuture_data();
    void futureImageFollowsItsFuture();
    void failedCaptureTriesAgain();
    void displayCaptureIsThePlatformsScreen();
    void refreshDuringAReloadLeavesNoDanglingTarget();
    void previewIds_data();
    void previewIds();
    void sharedViewPaintsWhereTheRoomSays();
    void screensOverlap_data();
    void screensOverlap();
    void panelCorner_data();
    void panelCorner();
    void briskErrorTexts_data();
    void briskErrorTexts();
    void closeConfirmation_data();
    void closeConfirmation();
    void dismissalTexts_data();
    void dismissalTexts();

private:
    QTemporaryDir m_Dir;
};

void tst_ScreenSharing::initTestCase()
{
    // Both settings scopes move to the temporary directory before the first test runs; otherwise
    // closeConfirmation() would write into the settings of the user running the tests.
    Settings::setPath(SettingKey::ApplicationType, m_Dir.path());
    Settings::setPath(SettingKey::UserType, m_Dir.path());
}

void tst_ScreenSharing::futureImageFollowsItsFuture_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<int>("successes");
    QTest::addColumn<int>("failures");
    QTest::newRow("pending") << int(FutureBase::Pending) << false << 0 << 0;
    QTest::newRow("succeeded") << int(FutureBase::Succeeded) << true << 1 << 0;
    QTest::newRow("failed") << int(FutureBase::Failed) << false << 0 << 1;
}

// The picture is fitted and centred: 40 x 20 in 100 x 100 is 100 x 50 at y 25.
void tst_ScreenSharing::futureImageFollowsItsFuture()
{
    QFETCH(int, state);
    QFETCH(bool, loaded);
    QFETCH(int, successes);
    QFETCH(int, failures);
    FutureImage item;
    item.setSize(QSizeF(100, 100));
    item.setBackgroundColor(Qt::blue);
    // The spies are attached before setImage() because a future that has already finished is
    // reported within that call; the counts are compared with no event loop in between.
    QSignalSpy success(&item, &FutureImage::loadingSuccess);
    QSignalSpy failure(&item, &FutureImage::loadingFailed);
    QSignalSpy changed(&item, &FutureImage::imageLoadedChanged);
    item.setImage(futureIn(state));
    QCOMPARE(item.isImageLoaded(), loaded);
    QCOMPARE(success.count(), successes);
    QCOMPARE(failure.count(), failures);
    QVERIFY(!changed.isEmpty());
    const QImage painted = paintedBy(&item);
    // The picture covers y 25 to 75, so 10 and 80 hit the bars and 50 and 70 the picture; without
    // a picture the background fills these points too.
    QCOMPARE(painted.pixelColor(50, 10), QColor(Qt::blue));
    QCOMPARE(painted.pixelColor(50, 50), loaded ? QColor(Qt::red) : QColor(Qt::blue));
    QCOMPARE(painted.pixelColor(50, 70), loaded ? QColor(Qt::red) : QColor(Qt::blue));
    QCOMPARE(painted.pixelColor(50, 80), QColor(Qt::blue));
}

// A capture that fails is asked again one interval later; a pending one is
// never joined by a second.
void tst_ScreenSharing::failedCaptureTriesAgain()
{
    FutureImage item;
    item.setReloadInterval(10);
    // The test counts on display 99 not existing, so that the capture fails.
    item.loadDisplayImage(99);
    // Holding the pointer keeps the first future alive, so the second one can't reuse its address
    // and be taken for it below.
    const ImageFuturePtr first = item.currentFuture();
    QVERIFY(first);
    QTRY_COMPARE(first->getState(), int(FutureBase::Failed));
    QTRY_VERIFY(item.currentFuture() != first);
    item.clear();
    QVERIFY(!item.currentFuture());
    // A reload already due runs and finds nothing to load.
    const auto *reloadTimer = item.findChild<QTimer *>();
    QVERIFY(reloadTimer);
    // The timer is left to run out rather than stopped, and the events it led to are handled
    // before the last check: a late reload after clear() must not start a new capture.
    QTRY_VERIFY(!reloadTimer->isActive());
    QVERIFY(settleEvents());
    QVERIFY(!item.currentFuture());
}

void tst_ScreenSharing::displayCaptureIsThePlatformsScreen()
{
    const ImageFuturePtr future = BriskClient::ScrapingObjectManager::asyncGetDisplayImage(0);
    // The capture is asynchronous even for an existing display: the state is pending on return and
    // settles once the event loop runs.
    QCOMPARE(future->getState(), int(FutureBase::Pending));
    QTRY_VERIFY(future->getState() != FutureBase::Pending);
    const QImage expected = QGuiApplication::primaryScreen()->grabWindow(0).toImage();
    // A platform that gives no picture of its screen is accepted too: the future must then not
    // have succeeded, and both sizes are those of a null image.
    QCOMPARE(future->getState() == FutureBase::Succeeded, !expected.isNull());
    QCOMPARE(future->getResult().size(), expected.size());
}

// A Refresh replaces the capture targets while one is being captured: the
// item's guarded target goes null instead of dangling (checked by the
// address sanitizer), and the next reload only logs.
void tst_ScreenSharing::refreshDuringAReloadLeavesNoDanglingTarget()
{
    WebcollabNew share(QStringLiteral("s"), QStringLiteral("ann@test.example"), true);
    share.updateScrapers();
    QObject *target = share.getCurrentScraper();
    QVERIFY(target);
    FutureImage item;
    item.setReloadInterval(5);
    item.loadFromScraper(target);
    LogCapture log;
    for (int i = 0; i < 5; ++i) {
        share.updateScrapers();
        // Runs pending deleteLater() calls at once, so that a replaced target released that way is
        // gone before the item's timer next fires.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The item reloads on its own timer between the refreshes; the test
        // wants them interleaved, so a couple of its intervals pass.
        QTest::qWait(10);
    }
    QTRY_VERIFY(log.contains(QStringLiteral("scraper failed. Returning from failed assertion")));
    QVERIFY(share.getCurrentScraper());
}

// The logged column holds the condition text of the assertion expected in the log; an empty one
// means that the log isn't checked.
void tst_ScreenSharing::previewIds_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QSize>("requested");
    QTest::addColumn<bool>("image");
    QTest::addColumn<QString>("logged");
    QTest::newRow("one part") << "windows" << QSize() << false << "s.size() >= 2";
    // Target 0 is refused for windows and applications but is a valid display, as the display 0
    // rows show.
    QTest::newRow("window 0") << "windows/0" << QSize() << false << "targetId != 0";
    QTest::newRow("application 0") << "applications/0" << QSize() << false << "targetId != 0";
    QTest::newRow("not a number") << "displays/x" << QSize() << false << "ok";
    QTest::newRow("share id without counter") << "sharepreview/abc" << QSize() << false << "ok";
    QTest::newRow("unknown kind") << "pictures/1" << QSize() << false << "";
    QTest::newRow("display 0") << "displays/0" << QSize() << true << "";
    QTest::newRow("display 0 scaled") << "displays/0" << QSize(64, 64) << true << "";
    // %7B and %7D are the percent-encoded braces, so this id has to be decoded to match the share
    // named {x} that previewIds() sets up.
    QTest::newRow("share {x}") << "sharepreview/%7Bx%7D/3" << QSize() << true << "";
    QTest::newRow("unknown share") << "sharepreview/other/3" << QSize() << false << "";
}

void tst_ScreenSharing::previewIds()
{
    QFETCH(QString, id);
    QFETCH(QSize, requested);
    QFETCH(bool, image);
    QFETCH(QString, logged);
    if (image && QGuiApplication::primaryScreen()->grabWindow(0).isNull())
        QSKIP("The platform gives no picture of its screen");
    SessionManagerBase manager(s_User, new Kelvo::Configuration::Config({}));
    WebcollabNew share(QStringLiteral("{x}"), s_User, true);
    share.updateScrapers();
    share.setState(WebcollabNew::Sharing);
    manager.webcollabController()->addWebcollab(&share);
    Providers::ScrapePreviewProvider provider(manager.webcollabController());
    LogCapture log;
    // -1 x -1 is the size of no image, not even of a null one, which is 0 x 0. The comparison
    // below thus fails if the provider leaves the size unwritten for a refused id.
    QSize size(-1, -1);
    const QImage result = provider.requestImage(id, &size, requested);
    QCOMPARE(!result.isNull(), image);
    QCOMPARE(size, result.size());
    // The picture has to fit the 64 x 64 box and touch it on at least one side: 1280 x 800, for
    // example, gives 64 x 40 if its proportions are kept.
    if (image && requested.isValid())
        QVERIFY(result.width() <= 64 && result.height() <= 64
                && (result.width() == 64 || result.height() == 64));
    if (!logged.isEmpty())
        QVERIFY2(
            log.contains(logged + " failed. Returning from failed assertion with return value"),
            qPrintable(log.messages().join('\n')));
}

// The frame is stretched into the room's rectangle: fitted 200 x 100 into
// 400 x 400 is 400 x 200, centred at y 100; zoomed to 200 % of the
// picture it is 400 x 200 again, scrolled by an arrow key.
void tst_ScreenSharing::sharedViewPaintsWhereTheRoomSays()
{
    WebcollabNew share(QStringLiteral("s"), s_User, true);
    QML::ViewShareBrisk view;
    view.setSize(QSizeF(400, 400));
    view.setBackgroundColor(Qt::blue);
    QSignalSpy started(&view, &QML::ViewShareBrisk::shareStarted);
    // Setting the same share twice must not attach the view twice; the single shareStarted counted
    // below covers that.
    view.setWebCollab(&share);
    view.setWebCollab(&share);
    QVERIFY(settleEvents());
    // With no frame yet there is no picture to fit, so the fitted size is the whole 400 x 400
    // view.
    QCOMPARE(share.getFitToScreenSize(), QSizeF(400, 400));
    share.receiveFrame(filled(QSize(200, 100), Qt::red));
    QCOMPARE(started.count(), 1);
    QCOMPARE(share.getFitToScreenSize(), QSizeF(400, 200));
    QCOMPARE(share.getTranslationY(), 100.0);
    QImage painted = paintedBy(&view);
    QCOMPARE(painted.pixelColor(200, 50), QColor(Qt::blue));
    QCOMPARE(painted.pixelColor(200, 150), QColor(Qt::red));
    // Fitting had doubled the 200 x 100 frame, which is 200 %. One step up leaves the fit mode and
    // gives 225 %, so the content is 200 x 2.25 = 450 wide.
    share.incrementScaleStep();
    QVERIFY(!share.getFitToScreenMode());
    QCOMPARE(share.getScalePercentage(), 225);
    QCOMPARE(share.contentWidth(), 450.0);
    // Moving right shifts the picture to the left, hence the negative translation; 40 stays within
    // the 50 by which the 450 wide content exceeds the view.
    share.moveRight();
    QCOMPARE(share.getTranslationX(), -40.0);
    share.setFitToScreenMode();
    QCOMPARE(share.getTranslationX(), 0.0);
    QCOMPARE(share.contentWidth(), 400.0);
    // shareStarted belongs to the first frame of the share: this second frame leaves the count at
    // 1.
    share.receiveFrame(filled(QSize(200, 100), Qt::green));
    QCOMPARE(started.count(), 1);
    // Once detached, the view must ignore frames the share still receives: the point at y 150,
    // inside the picture before, now shows the background.
    view.setWebCollab(nullptr);
    share.receiveFrame(filled(QSize(200, 100), Qt::red));
    painted = paintedBy(&view);
    QCOMPARE(painted.pixelColor(200, 150), QColor(Qt::blue));
}

void tst_ScreenSharing::screensOverlap_data()
{
    QTest::addColumn<QRect>("shared");
    QTest::addColumn<QRect>("mainScreen");
    QTest::addColumn<bool>("overlap");
    QTest::newRow("same screen") << QRect(0, 0, 1280, 800) << QRect(0, 0, 1280, 770) << true;
    QTest::newRow("screen to the right")
        << QRect(1280, 0, 1280, 800) << QRect(0, 0, 1280, 800) << false;
    // QRect::right() is left + width - 1, so the main screen ends at column 1279. A rectangle
    // starting at 1279 shares that one column and doesn't count as overlapping; one starting at
    // 1278 shares two and does.
    QTest::newRow("touching edge column")
        << QRect(1279, 0, 100, 800) << QRect(0, 0, 1280, 800) << false;
    QTest::newRow("two columns in common")
        << QRect(1278, 0, 100, 800) << QRect(0, 0, 1280, 800) << true;
    QTest::newRow("below") << QRect(0, 800, 1280, 800) << QRect(0, 0, 1280, 800) << false;
}

void tst_ScreenSharing::screensOverlap()
{
    QFETCH(QRect, shared);
    QFETCH(QRect, mainScreen);
    QFETCH(bool, overlap);
    QCOMPARE(Utils::screensOverlap(shared, mainScreen), overlap);
    QCOMPARE(Utils::screensOverlap(mainScreen, shared), overlap);
}

void tst_ScreenSharing::panelCorner_data()
{
    QTest::addColumn<QRect>("area");
    QTest::addColumn<int>("width");
    QTest::addColumn<QPoint>("position");
    // The expected x is area.right() - width - 20 and the y is area.top() + 20: here 1919 - 250 -
    // 20 = 1649, and on the second screen 2303 - 235 - 20 = 2048 and 30 + 20 = 50.
    QTest::newRow("1920 x 1040") << QRect(0, 0, 1920, 1040) << 250 << QPoint(1649, 20);
    QTest::newRow("1280 x 800") << QRect(0, 0, 1280, 800) << 235 << QPoint(1024, 20);
    QTest::newRow("second screen") << QRect(1280, 30, 1024, 738) << 235 << QPoint(2048, 50);
}

void tst_ScreenSharing::panelCorner()
{
    QFETCH(QRect, area);
    QFETCH(int, width);
    QFETCH(QPoint, position);
    QCOMPARE(QML::ShareControlPanel::cornerPosition(area, width), position);
}

void tst_ScreenSharing::briskErrorTexts_data()
{
    QTest::addColumn<uint>("code");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("text");
    // The type picks the sentence and the code is appended: 4 gives different texts for types 0
    // and 1. Code 409 has a sentence of its own under type 1, yet gives no text at all under type
    // 3.
    QTest::newRow("start") << 4u << 0 << "Error starting share. (4)";
    QTest::newRow("already in the share")
        << 409u << 1
        << "You are already in the share. Please log out from your other clients. (409)";
    QTest::newRow("connect") << 4u << 1 << "Unable to connect to share session. (4)";
    QTest::newRow("initiate") << 500u << 2 << "Error initiating share. (500)";
    QTest::newRow("other type") << 409u << 3 << "";
}

void tst_ScreenSharing::briskErrorTexts()
{
    QFETCH(uint, code);
    QFETCH(int, type);
    QFETCH(QString, text);
    QCOMPARE(Utils::SessionShareUi::briskErrorText(code, type), text);
}

void tst_ScreenSharing::closeConfirmation_data()
{
    QTest::addColumn<bool>("group");
    QTest::addColumn<bool>("owner");
    QTest::addColumn<int>("callType");
    QTest::addColumn<int>("shareState");
    QTest::addColumn<bool>("asks");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("button");
    // A negative value makes closeConfirmation() attach no call; the real call types have to pass
    // its callType >= 0 check.
    const int noCall = -1;
    QTest::newRow("one-to-one, no call") << false << true << noCall << 0 << false << ""
                                         << "";
    QTest::newRow("one-to-one call") << false << true << int(CallBasePtr::Audio) << 0 << true
                                     << "Closing this tab/window will end your call."
                                     << "End Call";
    // A Jask call doesn't hold the session open: with the same call state as the audio row above,
    // closing goes through unasked.
    QTest::newRow("one-to-one server-controlled call")
        << false << true << int(CallBasePtr::Jask) << 0 << false << ""
        << "";
    // Text and button are chosen apart: the text names both calls and sharing, while the button
    // follows the kind of session, here one-to-one.
    QTest::newRow("one-to-one call while viewing a share")
        << false << true << int(CallBasePtr::Audio) << int(WebcollabNew::ViewingShare) << true
        << "Calls and sharing for participants may be affected.\nDo you still want to end this "
           "communication?"
        << "End Call";
    QTest::newRow("own group with a call")
        << true << true << int(CallBasePtr::Audio) << 0 << true
        << "Calls for participants may be affected.\nDo you still want to end this communication?"
        << "Leave Group";
    QTest::newRow("own group sharing, no call")
        << true << true << noCall << int(WebcollabNew::Sharing) << true
        << "Sharing for participants may be affected.\nDo you still want to end this "
           "communication?"
        << "Leave Group";
    QTest::newRow("own group, floor held in a joined room")
        << true << true << noCall << int(WebcollabNew::Joined) << true
        << "Sharing for participants may be affected.\nDo you still want to end this "
           "communication?"
        << "Leave Group";
}

void tst_ScreenSharing::closeConfirmation()
{
    QFETCH(bool, group);
    QFETCH(bool, owner);
    QFETCH(int, callType);
    QFETCH(int, shareState);
    QFETCH(bool, asks);
    QFETCH(QString, text);
    QFETCH(QString, button);
    SessionManagerBase manager(s_User, new Kelvo::Configuration::Config({}));
    std::unique_ptr<CommunicationSession> session(newSession(group, owner));
    if (callType >= 0)
        session->setCall(connectedCall(CallBasePtr::CallType(callType)));
    auto *share = new WebcollabNew(QStringLiteral("9"), s_User, owner);
    session->setWebCollab(share);
    // The state is set after the share is attached but before the UI data is built, so the rules
    // must read the current state rather than wait for a change.
    share->setState(WebcollabNew::State(shareState));
    Utils::CommunicationSessionUiData uiData(session.get(), nullptr, &manager, nullptr, nullptr);
    QCOMPARE(!uiData.canCloseWithoutConfirmation(), asks);
    if (!asks)
        return;
    const Utils::SessionCloseRules::Confirmation confirmation
        = uiData.getCloseRules()->confirmation(group && owner);
    QCOMPARE(confirmation.title, QStringLiteral("Ending Communication"));
    QCOMPARE(confirmation.text, text);
    QCOMPARE(confirmation.acceptButton, button);
    // With this setting off, closing goes through unasked even though the session still has the
    // call or share that made it ask above.
    Settings(SettingKey::UserType, s_User).setValue(SettingKey::ConfirmEndingCommunications, false);
    QVERIFY(uiData.canCloseWithoutConfirmation());
    // The settings directory is shared by the rows, so a value left behind would make the next row
    // close unasked.
    Settings(SettingKey::UserType, s_User).remove(SettingKey::ConfirmEndingCommunications);
}

void tst_ScreenSharing::dismissalTexts_data()
{
    QTest::addColumn<int>("where");
    QTest::addColumn<bool>("shareActive");
    QTest::addColumn<QString>("owner");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    // An active share alters the title and text when the place is 1. The share text names nobody,
    // and the meeting text names the room's owner instead of the person who did the dismissing.
    QTest::newRow("chat") << 1 << false << ""
                          << "Dismissed from Chat"
                          << "You have been dismissed from chat by Lars Berg.";
    QTest::newRow("chat and share") << 1 << true << ""
                                    << "Dismissed from Chat and Share"
                                    << "You have been dismissed from chat and share by Lars Berg.";
    QTest::newRow("share") << 4 << true << ""
                           << "Dismissed from Share"
                           << "You have been dismissed from share.";
    QTest::newRow("meeting") << 15 << false << "Ola Nord"
                             << "Dismissed from Meeting"
                             << "You have been dismissed from the meeting in Ola Nord's Room.";
    // Without an owner the room is left out of the sentence, so no empty name appears in it.
    QTest::newRow("meeting, no owner") << 15 << false << ""
                                       << "Dismissed from Meeting"
                                       << "You have been dismissed from the meeting.";
    QTest::newRow("unknown") << 7 << false << ""
                             << ""
                             << "";
}

void tst_ScreenSharing::dismissalTexts()
{
    QFETCH(int, where);
    QFETCH(bool, shareActive);
    QFETCH(QString, owner);
    QFETCH(QString, title);
    QFETCH(QString, text);
    const QPair<QString, QString> texts = Utils::SessionCloseRules::dismissalTexts(
        where, shareActive, QStringLiteral("Lars Berg"), owner);
    QCOMPARE(texts.first, title);
    QCOMPARE(texts.second, text);
}

QTEST_MAIN(tst_ScreenSharing)
#include "tst_screen_sharing.moc"
