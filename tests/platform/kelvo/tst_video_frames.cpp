// The generated video of a call: frames reach a bound renderer ten times a
// second while a video call is connected, the own side's mirrored; without a
// renderer, or without running video, no frames and no timer.
#include <kelvo/media_engine/call_base_ptr.h>
#include <kelvo/media_engine/i_video_renderer.h>
#include <kelvo/media_engine/video_frame_source.h>

#include <QtCore/QTimer>
#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>

#include <memory>

using Kelvo::MediaEngine::CallBasePtr;
using Kelvo::MediaEngine::IVideoRenderer;
using Kelvo::MediaEngine::VideoFrameSource;

namespace {

std::unique_ptr<CallBasePtr> call(CallBasePtr::CallType type)
{
    CallBasePtr::Info info;
    info.callId = QStringLiteral("call-1");
    info.callerName = QStringLiteral("Lars Berg");
    info.type = type;
    return std::make_unique<CallBasePtr>(info);
}

int activeTimers(const QObject &owner)
{
    int active = 0;
    for (const QTimer *timer : owner.findChildren<QTimer *>())
        active += timer->isActive();
    return active;
}

// A connected video call whose frames mark the time: a frame that the call
// under test would have drawn by now has been drawn once this one has
// drawn its next frames.
class FrameClock
{
public:
    FrameClock()
        : m_Call(call(CallBasePtr::Video))
        , m_Renderer(IVideoRenderer::CreateVideoRenderer(nullptr))
        , m_Painted(m_Renderer.get(), &IVideoRenderer::updatePainting)
    {
        m_Call->setCallState(CallBasePtr::InACall);
        m_Call->setRemoteRenderer(QVariant::fromValue<QObject *>(m_Renderer.get()));
    }

    // Waits until the clock has drawn frames more frames.
    bool waitFrames(int frames)
    {
        const int until = m_Painted.size() + frames;
        return QTest::qWaitFor([this, until] { return m_Painted.size() >= until; });
    }

private:
    std::unique_ptr<CallBasePtr> m_Call;
    std::unique_ptr<IVideoRenderer> m_Renderer;
    QSignalSpy m_Painted;
};

} // namespace

class tst_VideoFrames : public QObject
{
    Q_OBJECT

private slots:
    void framesFlowOnlyWhileBoundAndRunning_data();
    void framesFlowOnlyWhileBoundAndRunning();
    void framesArePicturesOfTheirSide();
};

void tst_VideoFrames::framesFlowOnlyWhileBoundAndRunning_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("local");
    QTest::addColumn<bool>("flows");
    QTest::newRow("video call, remote")
        << int(CallBasePtr::Video) << int(CallBasePtr::InACall) << false << true;
    QTest::newRow("video call, own")
        << int(CallBasePtr::Video) << int(CallBasePtr::InACall) << true << true;
    QTest::newRow("video conference")
        << int(CallBasePtr::VideoConference) << int(CallBasePtr::InACall) << false << true;
    QTest::newRow("video call ringing")
        << int(CallBasePtr::Video) << int(CallBasePtr::WaitingForUs) << false << false;
    QTest::newRow("video call on hold")
        << int(CallBasePtr::Video) << int(CallBasePtr::OnHold) << false << false;
    QTest::newRow("audio call") << int(CallBasePtr::Audio) << int(CallBasePtr::InACall) << false
                                << false;
}

void tst_VideoFrames::framesFlowOnlyWhileBoundAndRunning()
{
    QFETCH(int, type);
    QFETCH(int, state);
    QFETCH(bool, local);
    QFETCH(bool, flows);
    const std::unique_ptr<CallBasePtr> subject = call(CallBasePtr::CallType(type));
    subject->setCallState(CallBasePtr::CallState(state));
    std::unique_ptr<IVideoRenderer> renderer(IVideoRenderer::CreateVideoRenderer(nullptr));
    QSignalSpy painted(renderer.get(), &IVideoRenderer::updatePainting);
    const int idleTimers = activeTimers(*subject);

    const QVariant bound = QVariant::fromValue<QObject *>(renderer.get());
    local ? subject->setLocalRenderer(bound) : subject->setRemoteRenderer(bound);
    QCOMPARE(local ? subject->getLocalRenderer() : subject->getRemoteRenderer(), renderer.get());
    FrameClock clock;
    if (flows) {
        QTRY_VERIFY2(painted.size() >= 3, qPrintable(QString::number(painted.size())));
        QCOMPARE(renderer->getCurrentFrame().size(),
                 QSize(VideoFrameSource::s_Width, VideoFrameSource::s_Height));
        QVERIFY(qAbs(renderer->getVideoAspectRatio() - 16.0f / 9.0f) < 0.001f);
        QVERIFY(qAbs(subject->videoAspectRatio() - 16.0f / 9.0f) < 0.001f);
        QCOMPARE(activeTimers(*subject), idleTimers + 1);
    } else {
        QVERIFY(clock.waitFrames(5));
        QCOMPARE(painted.size(), 0);
        QCOMPARE(activeTimers(*subject), idleTimers);
    }

    // Detached, or the call ended: the frames and their timer stop.
    local ? subject->setLocalRenderer(QVariant()) : subject->setRemoteRenderer(QVariant());
    const int afterDetach = painted.size();
    QVERIFY(clock.waitFrames(3));
    QCOMPARE(painted.size(), afterDetach);
    QCOMPARE(activeTimers(*subject), idleTimers);
    local ? subject->setLocalRenderer(bound) : subject->setRemoteRenderer(bound);
    subject->setCallState(CallBasePtr::NotInACall);
    QCOMPARE(activeTimers(*subject), 0);
}

// The own picture is the mirror image of an unmirrored one; successive
// frames differ, and frames forty apart repeat.
void tst_VideoFrames::framesArePicturesOfTheirSide()
{
    VideoFrameSource own(true, nullptr);
    VideoFrameSource peer(false, nullptr);
    own.setName(QStringLiteral("Lars Berg"));
    peer.setName(QStringLiteral("Lars Berg"));
    QCOMPARE(own.frame(3), peer.frame(3).mirrored(true, false));
    QVERIFY(peer.frame(3) != peer.frame(4));
    QCOMPARE(peer.frame(3), peer.frame(43));
    VideoFrameSource other(false, nullptr);
    other.setName(QStringLiteral("Maja Lind"));
    QVERIFY(other.frame(3) != peer.frame(3));
    QVERIFY(!peer.isPresenting());
}

QTEST_MAIN(tst_VideoFrames)
#include "tst_video_frames.moc"
