// The switch of a video voice mail to full screen and back: the window is
// made on first use and kept, it shows the entry's media from the entry's
// position, starts playback shortly after showing when the inline player was
// playing, and hands back whether to go on and whether the media ended.
#include "Utils/Windows/shared_qml_engine_helper.h"
#include "libqml/components/full_screen_video_window.h"
#include "libqml/items/full_screen_video.h"
#include "libqml/qml_types.h"
#include "libqml/utils/style.h"

#include <kelvo/models/timeline_entry_voice_mail.h>

#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <memory>

using Kelvo::Models::TimelineEntry;
using Kelvo::Models::TimelineEntryVoiceMail;
using QML::FullScreenVideo;
using QML::FullScreenVideoWindow;

namespace {

std::unique_ptr<TimelineEntryVoiceMail> makeEntry(const QString &path)
{
    TimelineEntry::Info info;
    info.entryId = QStringLiteral("vm-1");
    info.subType = TimelineEntry::VideoMessage;
    return std::make_unique<TimelineEntryVoiceMail>(info, path, nullptr);
}

} // namespace

class tst_FullScreenVideo : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QML::registerQmlTypes();
        new Utils::SharedQmlEngineHelper(this);
        new QML::Style(true, this);
    }

    void entryIsSetOnce();
    void windowIsMadeOnFirstUse();
    void fullScreenStates_data();
    void fullScreenStates();
    void closingTheWindowLeavesAsEscape();
    void windowGoesWithTheItem();
};

void tst_FullScreenVideo::entryIsSetOnce()
{
    auto entry = makeEntry(QStringLiteral("/tmp/a.avi"));
    QObject other;
    FullScreenVideo item;
    QSignalSpy changed(&item, &FullScreenVideo::entryChanged);
    QSignalSpy source(&item, &FullScreenVideo::mediaSourceChanged);
    item.setEntry(entry.get());
    item.setEntry(entry.get());
    QCOMPARE(changed.count(), 1);
    QCOMPARE(item.entry(), entry.get());
    QCOMPARE(item.mediaSource(), QUrl::fromLocalFile(QStringLiteral("/tmp/a.avi")));
    QCOMPARE(source.count(), 1);
    // Anything but a voice mail counts as none.
    item.setEntry(&other);
    QCOMPARE(item.entry(), nullptr);
    QCOMPARE(item.mediaSource(), QUrl());
    QCOMPARE(changed.count(), 2);
    item.setEntry(nullptr);
    QCOMPARE(changed.count(), 2);
}

void tst_FullScreenVideo::windowIsMadeOnFirstUse()
{
    auto entry = makeEntry(QStringLiteral("/tmp/a.avi"));
    FullScreenVideo item;
    item.setEntry(entry.get());
    QVERIFY(!item.fullScreenWindow());
    emit item.enterFullScreen(false);
    QPointer<FullScreenVideoWindow> window = item.fullScreenWindow();
    QVERIFY(window);
    QCOMPARE(window->voiceMailEntry(), entry.get());
    QVERIFY(window->rootObject());
    QCOMPARE(window->rootObject()->objectName(), QStringLiteral("fullScreenVideo"));
    window->exitFullScreenAndHide(false, false);
    emit item.enterFullScreen(false);
    QCOMPARE(item.fullScreenWindow(), window.data());
    // A later entry reaches the kept window.
    auto second = makeEntry(QStringLiteral("/tmp/b.avi"));
    QSignalSpy source(window.data(), &FullScreenVideoWindow::mediaSourceChanged);
    item.setEntry(second.get());
    QCOMPARE(window->voiceMailEntry(), second.get());
    QCOMPARE(source.count(), 1);
    QCOMPARE(window->mediaSource(), QUrl::fromLocalFile(QStringLiteral("/tmp/b.avi")));
}

void tst_FullScreenVideo::fullScreenStates_data()
{
    QTest::addColumn<bool>("playing");
    QTest::addColumn<qint64>("leftAt");
    QTest::addColumn<bool>("goOn");
    QTest::addColumn<bool>("atEnd");
    // The inline player plays or not; full screen is left playing, paused
    // (Escape) or at the end.
    QTest::newRow("playing, left playing") << true << qint64(2300) << true << false;
    QTest::newRow("playing, Escape") << true << qint64(1800) << false << false;
    QTest::newRow("paused, Escape") << false << qint64(1200) << false << false;
    QTest::newRow("playing to the end") << true << qint64(3000) << false << true;
}

void tst_FullScreenVideo::fullScreenStates()
{
    QFETCH(bool, playing);
    QFETCH(qint64, leftAt);
    QFETCH(bool, goOn);
    QFETCH(bool, atEnd);
    auto entry = makeEntry(QStringLiteral("/tmp/clip.avi"));
    entry->setMediaPosition(1200);
    FullScreenVideo item;
    item.setEntry(entry.get());
    QSignalSpy exited(&item, &FullScreenVideo::exitFullScreen);

    emit item.enterFullScreen(false);
    FullScreenVideoWindow *window = item.fullScreenWindow();
    QVERIFY(window);
    window->exitFullScreenAndHide(false, false);
    exited.clear();
    QSignalSpy source(window, &FullScreenVideoWindow::mediaSourceChanged);
    QSignalSpy position(window, &FullScreenVideoWindow::mediaPositionChanged);
    QSignalSpy play(window, &FullScreenVideoWindow::playMedia);

    emit item.enterFullScreen(playing);
    QVERIFY(window->isVisible());
    QCOMPARE(window->windowStates() & Qt::WindowFullScreen, Qt::WindowFullScreen);
    QCOMPARE(source.count(), 1);
    QCOMPARE(source.first().first().toUrl(), QUrl::fromLocalFile(QStringLiteral("/tmp/clip.avi")));
    QCOMPARE(position.count(), 1);
    QCOMPARE(position.first().first().toLongLong(), 1200);
    // Playback goes on only after the window has shown.
    QCOMPARE(play.count(), 0);
    if (playing) {
        QTRY_COMPARE(play.count(), 1);
    } else {
        // Playback would begin a fixed time after the window shows, which
        // nothing marks: the time itself passes.
        QTest::qWait(120);
        QCOMPARE(play.count(), 0);
    }

    // What the window's view does on leaving.
    window->setMediaPosition(leftAt);
    window->exitFullScreenAndHide(goOn, atEnd);
    QCOMPARE(entry->mediaPosition(), leftAt);
    QVERIFY(!window->isVisible());
    QCOMPARE(exited.count(), 1);
    QCOMPARE(exited.first().at(0).toBool(), goOn);
    QCOMPARE(exited.first().at(1).toBool(), atEnd);
    // The entry's position moved: the window follows it for the next time.
    QCOMPARE(position.count(), leftAt == 1200 ? 1 : 2);
    QCOMPARE(window->mediaPosition(), leftAt);
}

void tst_FullScreenVideo::closingTheWindowLeavesAsEscape()
{
    auto entry = makeEntry(QStringLiteral("/tmp/a.avi"));
    FullScreenVideo item;
    item.setEntry(entry.get());
    emit item.enterFullScreen(false);
    QPointer<FullScreenVideoWindow> window = item.fullScreenWindow();
    QSignalSpy exited(&item, &FullScreenVideo::exitFullScreen);
    QVERIFY(!window->handleClose());
    // The view leaves as on Escape: paused, not at the end.
    QTRY_COMPARE(exited.count(), 1);
    QCOMPARE(exited.first().at(0).toBool(), false);
    QVERIFY(!window->isVisible());
    QCoreApplication::processEvents();
    QVERIFY(window);
}

void tst_FullScreenVideo::windowGoesWithTheItem()
{
    auto entry = makeEntry(QStringLiteral("/tmp/a.avi"));
    QPointer<FullScreenVideoWindow> window;
    {
        FullScreenVideo item;
        item.setEntry(entry.get());
        emit item.enterFullScreen(false);
        window = item.fullScreenWindow();
        QVERIFY(window);
    }
    QTRY_VERIFY(!window);
    // The entry no longer reaches a window.
    entry->setMediaPosition(5);
}

QTEST_MAIN(tst_FullScreenVideo)
#include "tst_full_screen_video.moc"
