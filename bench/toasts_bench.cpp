// Measures incoming calls as the user meets them: 100 calls that ring and
// are declined, each from the server's event to the first frame of its
// toast, as a ratio to the start of the minimal Qt Quick window (measured in
// the same run); the memory (VmRSS) after 20 calls and after all of them.
//
//   toasts_bench [-n calls] MINIMAL_QUICK_WINDOW
//
// Needs DISPLAY; runs on the built-in world and a profile of its own.
#include "libqml/components/communication_notification.h"
#include "libqml/components/mainwindow.h"
#include "nimbra_application.h"
#include "signed_in_run.h"

#include <kelvo/client.h>
#include <kelvo/controllers/comms_session_controller.h>
#include <kelvo/controllers/communication_session.h>
#include <kelvo/media_engine/call_base_ptr.h>
#include <kelvo/sim/scenario.h>

#include <QtGui/QGuiApplication>

using namespace Bench;

int main(int argc, char *argv[])
{
    SignedInRun run(argc, argv, 100, 10, "calls");
    if (const int failed = run.start())
        return failed;
    const int calls = run.count();
    const double baseline = run.baseline();
    NimbraApplication &application = run.application();

    Kelvo::Sim::Scenario scenario(*application.getClient());
    Kelvo::Controllers::CommsSessionController *sessions
        = application.getClient()->currentSession()->commsSessionController();
    QVector<double> toFrame;
    long residentAfter20 = 0;
    for (int i = 0; i < calls; ++i) {
        QElapsedTimer timer;
        timer.start();
        scenario.incomingCall(QStringLiteral("lars.berg"));
        QML::CommunicationNotification *toast = nullptr;
        QTest::qWaitFor(
            [&toast] {
                for (QWindow *shown : QGuiApplication::topLevelWindows())
                    if ((toast = qobject_cast<QML::CommunicationNotification *>(shown)))
                        return true;
                return false;
            },
            s_TimeoutMs);
        if (!toast) {
            std::fprintf(stderr, "call %d: no toast\n", i + 1);
            return 1;
        }
        bool swapped = false;
        QObject::connect(toast, &QQuickWindow::frameSwapped, toast, [&swapped] { swapped = true; });
        QTest::qWaitFor([&swapped] { return swapped; }, s_TimeoutMs);
        toFrame.append(timer.nsecsElapsed() / 1e6);
        for (Kelvo::Controllers::CommunicationSession *session : sessions->sessions())
            if (session->getCall())
                session->getCall()->decline();
        if (!QTest::qWaitFor([sessions] { return sessions->sessions().isEmpty(); }, s_TimeoutMs)) {
            std::fprintf(stderr, "call %d: the call stayed\n", i + 1);
            return 1;
        }
        idleFor(100);
        if (i + 1 == 20)
            residentAfter20 = statusKiB("VmRSS");
    }
    idleFor(s_IdleMs / 2);
    const long residentAfterAll = statusKiB("VmRSS");

    std::printf("minimal Qt Quick window: start to first frame %.1f ms (median of 7)\n", baseline);
    print("incoming call -> its toast's first frame", median(toFrame), baseline);
    std::printf("memory (VmRSS) after 20 calls %ld KiB, after %d calls %ld KiB (%.3f)\n",
                residentAfter20, calls, residentAfterAll,
                residentAfter20 > 0 ? double(residentAfterAll) / residentAfter20 : 0.0);
    std::fflush(stdout);
    application.getClient()->cbActionSignout();
    return QTest::qWaitFor([&application] { return !application.getMainWindow(); }, s_TimeoutMs)
        ? 0
        : 1;
}
