// Measures the call views: a call placed to a contact (as Return on the
// contact places it), from the request to the main window's first frame that
// shows the call's controls, as a ratio to the start of the minimal Qt Quick
// window (measured in the same run), over 100 calls that the peer answers
// and the server ends; the memory (VmRSS) every ten calls, which levels off;
// and the frames the window draws while the first connected call is left
// alone, running and held (the timer of the tab and of the main window's row,
// which goes on while held, ticks once a second).
//
//   call_views_bench [-n calls] MINIMAL_QUICK_WINDOW
//
// Needs DISPLAY; runs on the built-in world and a profile of its own.
#include "libqml/components/mainwindow.h"
#include "nimbra_application.h"
#include "signed_in_run.h"

#include <kelvo/actions/action.h>
#include <kelvo/client.h>
#include <kelvo/controllers/comms_session_controller.h>
#include <kelvo/controllers/communication_session.h>
#include <kelvo/media_engine/call_base_ptr.h>
#include <kelvo/sessions/session_manager_base.h>
#include <kelvo/sim/scenario.h>

#include <QtQuick/QQuickItem>

using namespace Bench;
using Kelvo::MediaEngine::CallBasePtr;

namespace {

const QString s_Number = QStringLiteral("+47 22 40 10 02");
// Longer than a notice stays with its fading.
constexpr int s_NoticeMs = 6000;

// A visible item of that name in the window's visual tree.
bool showsItem(const QQuickItem *item, const QString &name)
{
    if (!item || !item->isVisible())
        return false;
    if (item->objectName() == name)
        return true;
    const QList<QQuickItem *> children = item->childItems();
    return std::any_of(children.begin(), children.end(),
                       [&name](const QQuickItem *child) { return showsItem(child, name); });
}

// Frames the window draws while the event loop runs that long.
int framesWhileIdle(QQuickWindow *window, int milliseconds)
{
    int frames = 0;
    const QMetaObject::Connection counter
        = QObject::connect(window, &QQuickWindow::frameSwapped, window, [&frames] { ++frames; });
    idleFor(milliseconds);
    QObject::disconnect(counter);
    return frames;
}

} // namespace

int main(int argc, char *argv[])
{
    SignedInRun run(argc, argv, 100, 10, "calls");
    if (const int failed = run.start())
        return failed;
    const int calls = run.count();
    const double baseline = run.baseline();
    NimbraApplication &application = run.application();
    QML::MainWindow *window = run.window();
    Kelvo::Sim::Scenario scenario(*application.getClient());
    Kelvo::Controllers::CommsSessionController *controller
        = application.getClient()->currentSession()->commsSessionController();
    const auto activeCall = [controller]() -> CallBasePtr * {
        const QVector<Kelvo::Controllers::CommunicationSession *> sessions
            = controller->commsList();
        for (Kelvo::Controllers::CommunicationSession *session : sessions)
            if (session->getCall())
                return session->getCall();
        return nullptr;
    };

    QVector<double> toFrame;
    QVector<long> resident;
    int heldFrames = -1;
    int runningFrames = -1;
    const int watchMs = 5000;
    for (int i = 0; i < calls; ++i) {
        toFrame.append(timeToNextFrame(window, [&] {
            controller->createCall(s_Number, false, Kelvo::Actions::Action::Call);
            QTest::qWaitFor([window] { return showsItem(window->contentItem(), "callControls"); },
                            s_TimeoutMs);
        }));
        scenario.callAnswered();
        if (!QTest::qWaitFor(
                [&] {
                    return activeCall() && activeCall()->getCallState() == CallBasePtr::InACall;
                },
                s_TimeoutMs)) {
            std::fprintf(stderr, "call %d: not connected\n", i + 1);
            return 1;
        }
        if (i == 0) {
            // Past the "Audio Connected." notice and its fading.
            idleFor(s_NoticeMs);
            runningFrames = framesWhileIdle(window, watchMs);
            activeCall()->toggleHold();
            QTest::qWaitFor([&] { return activeCall()->getCallState() == CallBasePtr::OnHold; },
                            s_TimeoutMs);
            idleFor(s_NoticeMs);
            heldFrames = framesWhileIdle(window, watchMs);
        }
        scenario.callEnded();
        if (!QTest::qWaitFor([&] { return !activeCall(); }, s_TimeoutMs)) {
            std::fprintf(stderr, "call %d: the call stayed\n", i + 1);
            return 1;
        }
        idleFor(100);
        if ((i + 1) % 10 == 0)
            resident.append(statusKiB("VmRSS"));
    }

    std::printf("minimal Qt Quick window: start to first frame %.1f ms (median of 7)\n", baseline);
    print("call placed -> first frame with its controls", median(toFrame), baseline);
    std::printf("memory (VmRSS) every ten calls, KiB:");
    for (const long kib : resident)
        std::printf(" %ld", kib);
    std::printf("\nconnected call's tab left alone %d ms: %d frames running, %d frames held\n",
                watchMs, runningFrames, heldFrames);
    std::fflush(stdout);
    application.getClient()->cbActionSignout();
    return QTest::qWaitFor([&application] { return !application.getMainWindow(); }, s_TimeoutMs)
        ? 0
        : 1;
}
