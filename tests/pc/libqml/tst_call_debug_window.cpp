// The "Call Debug Info" window of a call: its figures, the audio-mode
// writes, the refreshing only while shown and the boxes in columns of 400.
#include "Utils/Windows/shared_qml_engine_helper.h"
#include "libqml/components/call_debug_window.h"
#include "libqml/utils/style.h"
#include "window_frames.h"

#include <kelvo/media_engine/call_base_ptr.h>
#include <kelvo/media_engine/webrtc/call_debug_info.h>

#include <QtCore/QDir>
#include <QtQuick/QQuickItem>
#include <QtQuick/QQuickItemGrabResult>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <memory>

using Kelvo::MediaEngine::CallBasePtr;
using Kelvo::MediaEngine::WebRTC::CallDebugInfo;

namespace {

// The caller owns the call. The tests hand its raw pointer to a CallDebugInfo or window declared
// after it, so that the call is destroyed last.
std::unique_ptr<CallBasePtr> makeCall(CallBasePtr::CallType type)
{
    CallBasePtr::Info info;
    info.callId = QStringLiteral("call-1");
    info.phoneNumber = QStringLiteral("+47 22 40 10 02");
    info.type = type;
    return std::make_unique<CallBasePtr>(info);
}

// Repeated items are found through the visual tree.
QQuickItem *findItem(QQuickItem *item, const QString &name)
{
    if (item->objectName() == name)
        return item;
    for (QQuickItem *child : item->childItems())
        if (QQuickItem *found = findItem(child, name))
            return found;
    return nullptr;
}

// Finds a line by its object name, debugLine_ plus the property name. The placeholder text tells
// an absent line from one that is there but empty.
QString lineText(QQuickItem *root, const char *property)
{
    QQuickItem *line = findItem(root, QStringLiteral("debugLine_") + property);
    return line ? line->property("text").toString() : QStringLiteral("<missing>");
}

} // namespace

class tst_CallDebugWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Both objects belong to the test object and are in place before the first window loads.
        new Utils::SharedQmlEngineHelper(this);
        new QML::Style(true, this);
    }

    void figuresOfTheCall_data();
    void figuresOfTheCall();
    void audioModesAreWritten();
    void refreshesOnlyWhileShown();
    void boxesFillColumnsOf400_data();
    void boxesFillColumnsOf400();
};

void tst_CallDebugWindow::figuresOfTheCall_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("sentVideoCodec");
    QTest::addColumn<bool>("talker");
    QTest::newRow("audio") << int(CallBasePtr::Audio) << QString() << false;
    // Only the video call has a sent video codec and a talker in stream 0; stream 1 has no talker
    // in either row.
    QTest::newRow("video") << int(CallBasePtr::Video) << QStringLiteral("VP8") << true;
}

void tst_CallDebugWindow::figuresOfTheCall()
{
    QFETCH(int, type);
    QFETCH(QString, sentVideoCodec);
    QFETCH(bool, talker);
    const auto call = makeCall(CallBasePtr::CallType(type));
    CallDebugInfo info(call.get());
    QCOMPARE(info.SendAplname().toString(), QStringLiteral("opus"));
    QCOMPARE(info.RecvAplfreq().toInt(), 48000);
    QCOMPARE(info.sendVidCodecName().toString(), sentVideoCodec);
    // The list has its full length even for an audio call. A failed QCOMPARE leaves the function,
    // so at() below is not reached with a shorter list.
    QCOMPARE(info.recvVidTalkerStatus().size(), CallDebugInfo::s_VideoStreams);
    QCOMPARE(info.recvVidTalkerStatus().at(0).toBool(), talker);
    QCOMPARE(info.recvVidTalkerStatus().at(1).toBool(), false);
    QVERIFY(info.lastError().toString().isEmpty());
}

void tst_CallDebugWindow::audioModesAreWritten()
{
    const auto call = makeCall(CallBasePtr::Audio);
    CallDebugInfo info(call.get());
    QSignalSpy changed(&info, &CallDebugInfo::audioStatisticsChanged);
    // Written through the property system, as a QML binding would do it. Each of the two writes
    // has to announce itself once, hence the count of 2.
    info.setProperty("EcModes", 2);
    info.setProperty("NsModes", 0);
    QCOMPARE(info.EcModes().toInt(), 2);
    QCOMPARE(info.NsModes().toInt(), 0);
    QCOMPARE(changed.count(), 2);
    // After init() the status flags follow the modes written above: mode 0 reads as off, mode 2 as
    // on.
    info.init();
    QCOMPARE(info.NsStatus().toBool(), false);
    QCOMPARE(info.EcStatus().toBool(), true);
    // Without a built-in echo canceller it cannot be put to use.
    info.setProperty("BuiltinECInUse", true);
    QCOMPARE(info.BuiltinECInUse().toBool(), false);
}

void tst_CallDebugWindow::refreshesOnlyWhileShown()
{
    const auto call = makeCall(CallBasePtr::Audio);
    QML::CallDebugWindow window(call.get());
    CallDebugInfo *info = window.debugInfo();
    QVERIFY(!info->isRefreshing());
    QVERIFY(window.loadAndShow());
    QTRY_VERIFY(info->isRefreshing());
    QSignalSpy changed(info, &CallDebugInfo::audioStatisticsChanged);
    QVERIFY(changed.wait(2500));
    window.hide();
    QVERIFY(!info->isRefreshing());
    changed.clear();
    // Passes only if no signal arrives for the whole 1500 ms, so a good run always spends that
    // time here.
    QVERIFY(!changed.wait(1500));
}

void tst_CallDebugWindow::boxesFillColumnsOf400_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("columns");
    QTest::newRow("400") << 400 << 1;
    // The column count is the number of whole 400s that fit: 799 / 400 gives 1, and one pixel more
    // gives 2.
    QTest::newRow("799") << 799 << 1;
    QTest::newRow("800") << 800 << 2;
    QTest::newRow("1200") << 1200 << 3;
}

void tst_CallDebugWindow::boxesFillColumnsOf400()
{
    QFETCH(int, width);
    QFETCH(int, columns);
    const auto call = makeCall(CallBasePtr::Audio);
    QML::CallDebugWindow window(call.get());
    QVERIFY(window.loadAndShow());
    QCOMPARE(window.title(), QStringLiteral("Call Debug Info"));
    window.resize(width, 700);
    QQuickItem *root = window.rootObject();
    QVERIFY(root);
    // The new size reaches the root item through the event loop, so the width is awaited before
    // the column count is read.
    QTRY_COMPARE(root->width(), qreal(width));
    auto *grid = root->findChild<QQuickItem *>(QStringLiteral("debugGrid"));
    QVERIFY(grid);
    QCOMPARE(grid->property("columns").toInt(), columns);
    // Texts are compared whole, uneven spaces around the colons included, so a changed label in
    // the window must be changed here too.
    QCOMPARE(lineText(root, "SendAplname"), QStringLiteral("Sent plname: opus"));
    QCOMPARE(lineText(root, "SpeakerVolume"), QStringLiteral("Mic Level : 180"));
    QCOMPARE(lineText(root, "decodeRenderDelay"), QStringLiteral("Render Delay (ms):0"));
    QCOMPARE(lineText(root, "EcModes"), QStringLiteral("EcMode : 4"));
    QCOMPARE(lineText(root, "recvVidDiscarded"), QStringLiteral("Discarded frames (other): 0"));
    if (width == 800) {
        QVERIFY(waitUntilStill(&window));
        // QImage::save() does not create missing folders.
        QDir().mkpath(QStringLiteral(PELLAM_SCREENSHOT_DIR));
        const QSharedPointer<QQuickItemGrabResult> grab = root->grabToImage();
        QVERIFY(grab);
        // grabToImage() delivers later, through ready. The spy is connected before the event loop
        // runs again, and grab keeps the result alive until then.
        QSignalSpy ready(grab.data(), &QQuickItemGrabResult::ready);
        QVERIFY(ready.wait(5000));
        QVERIFY(grab->image().save(QStringLiteral(PELLAM_SCREENSHOT_DIR)
                                   + QStringLiteral("/call_debug_info.png")));
    }
}

QTEST_MAIN(tst_CallDebugWindow)
#include "tst_call_debug_window.moc"
