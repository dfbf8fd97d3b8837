// A video voice mail of the history on an X server of the test's own, with
// the program's software scene graph: the selected entry fetches its media
// from the simulated server and shows the first frame, plays inline, goes on
// in full screen from the same place on a double click, and Escape brings it
// back paused where full screen left it. Pictures of each step are kept.
#include "Providers/branded_image_provider.h"
#include "Utils/Windows/shared_qml_engine_helper.h"
#include "libqml/components/full_screen_video_window.h"
#include "libqml/items/full_screen_video.h"
#include "libqml/items/media_frame_output.h"
#include "libqml/qml_types.h"
#include "libqml/utils/style.h"
#include "libqml/window/window.h"
#include "signed_in_client.h"
#include "xvfb_server.h"

#include <kelvo/models/timeline.h>
#include <kelvo/models/timeline_entry_voice_mail.h>
#include <kelvo/setting/settings.h>

#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtGui/QScreen>
#include <QtQml/QQmlEngine>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <memory>

using Kelvo::Models::TimelineEntryVoiceMail;
using Kelvo::Setting::SettingKey;
using Kelvo::Setting::Settings;

namespace {

// Serves as the user name in world(), as the owner of the voice mail and as the sign-in name, so
// these three cannot drift apart.
const QString Ann = QStringLiteral("ann@test.example");

QJsonObject person(const QString &id, const QString &first, const QString &last)
{
    return {{QStringLiteral("id"), id},
            {QStringLiteral("firstName"), first},
            {QStringLiteral("lastName"), last},
            {QStringLiteral("email"), id + QStringLiteral("@test.example")}};
}

// Ann has one video voice mail of six seconds from Lars.
QJsonObject world()
{
    // The parts refer to each other by value: contactId and from name ids in the directory, and
    // the voice mail's account names the user. The six seconds come back as 0:06 in the time
    // label, and the single voice mail is why the timeline is expected to have one row.
    return {
        {QStringLiteral("name"), QStringLiteral("Test Company")},
        {QStringLiteral("accounts"),
         QJsonArray{QJsonObject{{QStringLiteral("username"), Ann},
                                {QStringLiteral("password"), QStringLiteral("ann-pw")},
                                {QStringLiteral("contactId"), QStringLiteral("ann")}}}},
        {QStringLiteral("directory"),
         QJsonArray{
             person(QStringLiteral("ann"), QStringLiteral("Ann"), QStringLiteral("Lind")),
             person(QStringLiteral("lars"), QStringLiteral("Lars"), QStringLiteral("Berg"))}},
        {QStringLiteral("voicemail"),
         QJsonArray{QJsonObject{{QStringLiteral("id"), QStringLiteral("vm-video")},
                                {QStringLiteral("account"), Ann},
                                {QStringLiteral("from"), QStringLiteral("lars")},
                                {QStringLiteral("time"), QStringLiteral("2026-01-05T09:00:00Z")},
                                {QStringLiteral("durationSec"), 6},
                                {QStringLiteral("video"), true}}}}};
}

// Reads the position as a plain property, so no player type is needed here. Without a player the
// result is -1, which a wait for a reached position cannot mistake for progress.
qint64 positionOf(const QObject *player)
{
    return player ? player->property("position").toLongLong() : -1;
}

// A missing player counts as not playing, so the tests check separately that the player exists
// before relying on a negative answer.
bool isPlaying(const QObject *player)
{
    return player && player->property("playbackState").toInt() == 1;
}

// The frames of the clip are dark blue at the top; an empty frame area is the
// call background.
bool showsAFrame(const QImage &shot, const QRect &area)
{
    // Samples one pixel, centred across the area and 4 below its top edge, which keeps clear of
    // the play mark in the middle. A colour of (20, 30, 120) counts as a frame, while a grey of
    // (100, 100, 110) fails on its red part.
    const QColor top = shot.pixelColor(area.center().x(), area.top() + 4);
    return top.blue() > 90 && top.red() < 60;
}

} // namespace

// One signed-in client, one timeline entry and one window serve the whole run. The inline test is
// declared first, so it sees the entry before anything has played; the full screen cases then
// reset the position themselves, since they share the entry.
class tst_VoiceMailVideo : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void inlineShowsTheFirstFrame();
    void fullScreenGoesOnFromTheSamePlace_data();
    void fullScreenGoesOnFromTheSamePlace();

private:
    QQuickItem *item(const QString &name) const;
    QObject *inlinePlayer() const;
    QML::FullScreenVideo *fullScreen() const;
    QObject *fullScreenPlayer() const;
    QImage saveScreenshot(QQuickWindow *window, const QString &name);
    QRect frameRect() const;

    // Declared first and therefore destroyed last, so the directory outlasts the client whose
    // files lie in it.
    QTemporaryDir m_Dir;
    std::unique_ptr<Kelvo::Client> m_Client;
    std::unique_ptr<Kelvo::Models::Timeline> m_Timeline;
    // Turns null if the entry is deleted, for instance together with the timeline it was taken
    // from.
    QPointer<TimelineEntryVoiceMail> m_Entry;
    // A plain pointer, deleted by hand in cleanupTestCase() so that the window goes before the
    // timeline.
    QML::Window *m_Window = nullptr;
};

// Builds the chain the tests stand on, in order: settings, QML types and engine, simulated server,
// sign-in, timeline, and last the window that displays the entry. A failed check in here ends the
// run, as Qt Test skips the tests when initTestCase() fails.
void tst_VoiceMailVideo::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    // Both settings locations are moved into the temporary directory before a setting is written
    // or the client is created, so the run keeps its settings apart from the user's.
    Settings::setPath(SettingKey::ApplicationType, m_Dir.filePath(QStringLiteral("settings")));
    Settings::setPath(SettingKey::ProxyType, m_Dir.filePath(QStringLiteral("proxy")));
    QML::registerQmlTypes();
    // The program's default renderer.
    Settings::setIs2dRendererEnabled(true);
    // The helper and the style belong to this test object through their parent. The helper has to
    // exist before its shared engine is asked for below.
    new Utils::SharedQmlEngineHelper(this);
    new QML::Style(true, this);
    Utils::SharedQmlEngineHelper::getSharedQmlEngine()->addImageProvider(
        Providers::BrandedImageProvider::providerId, Providers::BrandedImageProvider::instance());

    m_Client = std::make_unique<Kelvo::Client>(nullptr, nullptr);
    // The world is loaded before the client is initialized and signs in, because the account used
    // for signing in exists only in that world.
    Kelvo::Sim::Scenario scenario(*m_Client);
    scenario.setLatency(0);
    QVERIFY(scenario.loadWorld(world()));
    QVERIFY(m_Client->Initialize(m_Dir.filePath(QStringLiteral("credentials_encrypted.db")),
                                 m_Dir.filePath(QStringLiteral("credentials.dat")), nullptr));
    // The spy is attached before the initializer is created, so a signal sent early is not lost.
    QSignalSpy proxy(m_Client.get(), &Kelvo::Client::proxyInitializerFinished);
    m_Client->createProxyInitializer();
    QVERIFY(proxy.wait());
    QVERIFY(m_Client->getLoginHandler()->signIn(Ann, QStringLiteral("ann-pw")));
    Kelvo::Sessions::SessionManagerBase *session = nullptr;
    // The session is fetched anew on each retry and keeps its last value, so it is set once the
    // wait succeeds. The contacts must be loaded as well, since the timeline is built on them.
    QTRY_VERIFY((session = m_Client->currentSession()) && session->contactsManager()->isLoaded());
    m_Timeline = std::make_unique<Kelvo::Models::Timeline>(
        session, session->contactsManager(), Kelvo::Models::Timeline::VisualVoiceMail, true);
    QTRY_COMPARE(m_Timeline->rowCount(), 1);
    // The role hands out the entry as a QObject. The cast gives null for another entry type, which
    // the next check catches.
    m_Entry = qobject_cast<TimelineEntryVoiceMail *>(
        m_Timeline->index(0, 0).data(Kelvo::Models::Timeline::EntryRole).value<QObject *>());
    QVERIFY(m_Entry);
    QCOMPARE(m_Entry->subType(), int(Kelvo::Models::TimelineEntry::VideoMessage));

    m_Window = new QML::Window();
    // Set before the QML is loaded, as the bindings that use testEntry are evaluated during
    // loading.
    m_Window->setContextProperty(QStringLiteral("testEntry"), m_Entry);
    QVERIFY(m_Window->loadQML(QStringLiteral(PELLAM_TEST_QML_DIR "/VoiceMailRow.qml"), true));
    m_Window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_Window));
}

void tst_VoiceMailVideo::cleanupTestCase()
{
    // The window shows an entry of the timeline, so it is removed first and its bindings never see
    // the entry go. The client is a member and outlives both.
    delete m_Window;
    m_Timeline.reset();
}

QQuickItem *tst_VoiceMailVideo::item(const QString &name) const
{
    // Searched anew on each call, so an item that is not there yet gives null and can be polled
    // for.
    return findQuickItem(m_Window->contentItem(), name);
}

QObject *tst_VoiceMailVideo::inlinePlayer() const
{
    // Takes two steps: the visual item is found in the item tree, and the player inside it by
    // object name among its QObject children.
    QQuickItem *player = item(QStringLiteral("voiceMailVideoPlayer"));
    return player ? player->findChild<QObject *>(QStringLiteral("voiceMailVideo")) : nullptr;
}

QML::FullScreenVideo *tst_VoiceMailVideo::fullScreen() const
{
    QQuickItem *player = item(QStringLiteral("voiceMailVideoPlayer"));
    return player ? player->findChild<QML::FullScreenVideo *>() : nullptr;
}

QObject *tst_VoiceMailVideo::fullScreenPlayer() const
{
    // The window and its root appear only once full screen has been opened, so each link is tested
    // and a gap gives null.
    QML::FullScreenVideo *video = fullScreen();
    QQuickItem *root = video && video->fullScreenWindow()
        ? qobject_cast<QQuickItem *>(video->fullScreenWindow()->rootObject())
        : nullptr;
    return root ? root->findChild<QObject *>(QStringLiteral("fullScreenVideoPlayer")) : nullptr;
}

QRect tst_VoiceMailVideo::frameRect() const
{
    QQuickItem *frame = item(QStringLiteral("voiceMailVideoFrame"));
    if (!frame)
        return QRect();
    // Scene coordinates match positions in the window, so the result serves both for aiming mouse
    // clicks and for sampling a screenshot.
    return frame->mapRectToScene(QRectF(0, 0, frame->width(), frame->height())).toRect();
}

QImage tst_VoiceMailVideo::saveScreenshot(QQuickWindow *window, const QString &name)
{
    // The spy is in place before the update is requested. The wait ends after two seconds even
    // without a new frame, and the picture is then taken regardless.
    QSignalSpy frames(window, &QQuickWindow::frameSwapped);
    window->update();
    frames.wait(2000);
    // Grabs from the screen and not from the scene graph, so the picture holds what the X server
    // really displays.
    const QImage shot = window->screen()->grabWindow(window->winId()).toImage();
    QString fileName = name.toLower();
    // Runs of other characters become one underscore: "full_screen_playing, Escape" ends up as
    // full_screen_playing_escape.
    fileName.replace(QRegularExpression(QStringLiteral("[^a-z0-9]+")), QStringLiteral("_"));
    const QString path
        = QStringLiteral(PELLAM_SCREENSHOT_DIR "/voice_mail_video_%1.png").arg(fileName);
    QDir().mkpath(QFileInfo(path).absolutePath());
    // A picture that cannot be saved does not fail the test, because the checks work on the
    // returned image.
    if (shot.save(path))
        qInfo("screenshot: %s", qPrintable(path));
    return shot;
}

void tst_VoiceMailVideo::inlineShowsTheFirstFrame()
{
    QQuickItem *row = item(QStringLiteral("voiceMailRow"));
    QVERIFY(row);
    QVERIFY(item(QStringLiteral("voiceMailVideoPlayer")));
    // The media came from the server, once.
    QTRY_VERIFY(!m_Entry->mediaPath().isEmpty());
    auto *output
        = qobject_cast<QML::MediaFrameOutput *>(item(QStringLiteral("voiceMailVideoOutput")));
    QVERIFY(output);
    // The path being known does not mean a frame has been decoded, so this has a longer limit of
    // its own.
    QTRY_VERIFY_WITH_TIMEOUT(output->hasFrame(), 10000);
    // The frame must appear without playback having been started.
    QVERIFY(!isPlaying(inlinePlayer()));
    QTRY_COMPARE(item(QStringLiteral("voiceMailVideoTime"))->property("text").toString(),
                 QStringLiteral("0:00 / 0:06"));
    QVERIFY(row->height() > 56 + 150);
    const QImage shot = saveScreenshot(m_Window, QStringLiteral("inline_first_frame"));
    QVERIFY(showsAFrame(shot, frameRect()));
    QVERIFY(item(QStringLiteral("voiceMailVideoPlayOverlay"))->isVisible());
}

void tst_VoiceMailVideo::fullScreenGoesOnFromTheSamePlace_data()
{
    // playInline says whether the clip is running when full screen opens, byEscape which way leads
    // back. The row names also end up in the screenshot file names.
    QTest::addColumn<bool>("playInline");
    QTest::addColumn<bool>("byEscape");
    // Escape comes back paused; a double click goes on as full screen was.
    QTest::newRow("playing, Escape") << true << true;
    QTest::newRow("paused, Escape") << false << true;
    QTest::newRow("playing, double click") << true << false;
}

void tst_VoiceMailVideo::fullScreenGoesOnFromTheSamePlace()
{
    QFETCH(bool, playInline);
    QFETCH(bool, byEscape);
    QObject *inlineVideo = inlinePlayer();
    QVERIFY(inlineVideo);
    // Each case starts paused at the beginning.
    m_Entry->setMediaPosition(0);
    // Setting the position on the entry is followed by showPosition, which has the inline player
    // take it up. The wait is needed because seeking is not immediate.
    QVERIFY(
        QMetaObject::invokeMethod(item(QStringLiteral("voiceMailVideoPlayer")), "showPosition"));
    QTRY_VERIFY(positionOf(inlineVideo) < 100);
    QQuickItem *playButton = item(QStringLiteral("voiceMailVideoPlayButton"));
    QVERIFY(playButton);
    // Kept in scene coordinates because the same point is clicked again at the end to pause the
    // video.
    const QPoint buttonCenter
        = playButton->mapToScene(QPointF(playButton->width() / 2, playButton->height() / 2))
              .toPoint();
    if (playInline) {
        QTest::mouseClick(m_Window, Qt::LeftButton, {}, buttonCenter);
        QTRY_VERIFY(isPlaying(inlineVideo));
        QTRY_COMPARE(m_Entry->getMediaState(), TimelineEntryVoiceMail::MediaPlaying);
        // Lets the clip run to at least 700, so that the place handed over differs clearly from
        // the beginning.
        QTRY_VERIFY(positionOf(inlineVideo) >= 700);
    } else {
        QVERIFY(!isPlaying(inlineVideo));
    }

    // A double click on the video (beside the play mark in its middle): the
    // inline player pauses and full screen takes over from its position.
    QTest::mouseDClick(m_Window, Qt::LeftButton, {}, frameRect().topLeft() + QPoint(30, 30));
    QML::FullScreenVideo *video = fullScreen();
    QVERIFY(video);
    QTRY_VERIFY(video->fullScreenWindow() && video->fullScreenWindow()->isVisible());
    QML::FullScreenVideoWindow *window = video->fullScreenWindow();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QVERIFY(window->windowStates() & Qt::WindowFullScreen);
    QCOMPARE(window->geometry(), window->screen()->geometry());
    // The entry carries the position from one player to the other. This value is the reference for
    // the checks on both sides of the switch.
    const qint64 switchedAt = m_Entry->mediaPosition();
    QVERIFY(!isPlaying(inlineVideo));
    QVERIFY(qAbs(positionOf(inlineVideo) - switchedAt) < 300);
    QObject *big = fullScreenPlayer();
    QVERIFY(big);
    auto *bigOutput = window->rootObject()->findChild<QML::MediaFrameOutput *>();
    QVERIFY(bigOutput);
    // Full screen has an output of its own, which must receive a frame even when the clip is
    // paused.
    QTRY_VERIFY_WITH_TIMEOUT(bigOutput->hasFrame(), 10000);
    if (playInline) {
        QTRY_VERIFY(isPlaying(big));
        // Being past the takeover point by more than 200 shows that the clip is moving and not
        // merely flagged as playing.
        QTRY_VERIFY(positionOf(big) > switchedAt + 200);
    } else {
        // The media player runs on threads of its own, which no event here
        // marks: the player is watched for a while.
        QVERIFY(!QTest::qWaitFor([&] { return isPlaying(big); }, 300));
        QTRY_VERIFY(qAbs(positionOf(big) - switchedAt) < 150);
    }
    const QImage bigShot = saveScreenshot(
        window, QStringLiteral("full_screen_") + QLatin1String(QTest::currentDataTag()));
    QVERIFY(showsAFrame(bigShot, QRect(QPoint(0, 0), window->size())));
    QCOMPARE(item(QStringLiteral("voiceMailVideoNotice"))->property("text").toString(),
             QStringLiteral("Playing in full screen"));

    // Back inline where full screen was.
    if (byEscape)
        QTest::keyClick(window, Qt::Key_Escape);
    else
        QTest::mouseDClick(window, Qt::LeftButton, {}, QPoint(window->width() / 2, 100));
    // The window is hidden here and not yet deleted, since its player is still read below.
    QTRY_VERIFY(!window->isVisible());
    // Full screen has written its own position back to the entry. After playing, a switch at 750
    // requires more than 950 here; after a pause the value may differ by less than 150.
    const qint64 leftAt = m_Entry->mediaPosition();
    if (playInline)
        QVERIFY(leftAt > switchedAt + 200);
    else
        QVERIFY(qAbs(leftAt - switchedAt) < 150);
    QVERIFY(!isPlaying(big));
    // True just for the row "playing, double click"; the two Escape rows must come back paused.
    const bool goesOn = playInline && !byEscape;
    if (goesOn) {
        QTRY_VERIFY(isPlaying(inlineVideo));
        QTRY_COMPARE(m_Entry->getMediaState(), TimelineEntryVoiceMail::MediaPlaying);
        // There is no upper limit because the clip is running again; the 150 allows for an inexact
        // seek.
        QVERIFY(positionOf(inlineVideo) >= leftAt - 150);
        // Pauses the video again, so the case ends as the cases are meant to start.
        QTest::mouseClick(m_Window, Qt::LeftButton, {}, buttonCenter);
        QTRY_VERIFY(!isPlaying(inlineVideo));
        return;
    }
    // The media player runs on threads of its own, which no event here
    // marks: the player is watched for a while.
    QVERIFY(!QTest::qWaitFor([&] { return isPlaying(inlineVideo); }, 400));
    QVERIFY(m_Entry->getMediaState() != TimelineEntryVoiceMail::MediaPlaying);
    // The paused player must have sought to where full screen stopped, and that seek may still be
    // under way.
    QTRY_VERIFY(qAbs(positionOf(inlineVideo) - leftAt) < 150);
    const QImage back = saveScreenshot(
        m_Window, QStringLiteral("back_inline_") + QLatin1String(QTest::currentDataTag()));
    // A paused player has to draw the frame at its new place, not leave the area empty.
    QVERIFY(showsAFrame(back, frameRect()));
    QVERIFY(item(QStringLiteral("voiceMailVideoPlayOverlay"))->isVisible());
}

PELLAM_XVFB_TEST_MAIN(tst_VoiceMailVideo)
#include "tst_voice_mail_video_x11.moc"
