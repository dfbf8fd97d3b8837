// Measures communication sessions reaching the screen: 100 calls that the
// server reports in progress (activeCall) and then ends (callEnded), each
// from the event to the main window's first frame with the call's tab, as a
// ratio to the start of the minimal Qt Quick window (measured in the same
// run); the memory (VmRSS) every ten calls, which levels off; and the
// processor time and frames once the tabs are gone.
//
//   calls_bench [-n calls] MINIMAL_QUICK_WINDOW
//
// Needs DISPLAY; runs on the built-in world and a profile of its own.
#include "libqml/components/mainwindow.h"
#include "nimbra_application.h"
#include "signed_in_run.h"

#include <kelvo/client.h>
#include <kelvo/sim/scenario.h>

#include <QtCore/QAbstractItemModel>

using namespace Bench;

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
    const QAbstractItemModel *tabs = window->getTabbedCommunicationsModel();
    QVector<double> toFrame;
    QVector<long> resident;
    for (int i = 0; i < calls; ++i) {
        toFrame.append(timeToNextFrame(window, [&scenario, tabs] {
            scenario.activeCall(QStringLiteral("lars.berg"));
            QTest::qWaitFor([tabs] { return tabs->rowCount() > 0; }, s_TimeoutMs);
        }));
        scenario.callEnded();
        if (!QTest::qWaitFor([tabs] { return tabs->rowCount() == 0; }, s_TimeoutMs)) {
            std::fprintf(stderr, "call %d: the tab stayed\n", i + 1);
            return 1;
        }
        idleFor(100);
        if ((i + 1) % 10 == 0)
            resident.append(statusKiB("VmRSS"));
    }
    idleFor(s_IdleMs / 2);
    int idleFrames = 0;
    const QMetaObject::Connection counter = QObject::connect(
        window, &QQuickWindow::frameSwapped, window, [&idleFrames] { ++idleFrames; });
    const double idleStart = processorMs();
    idleFor(s_IdleMs);
    const double idle = processorMs() - idleStart;
    QObject::disconnect(counter);

    std::printf("minimal Qt Quick window: start to first frame %.1f ms (median of 7)\n", baseline);
    print("call in progress -> its tab's first frame", median(toFrame), baseline);
    std::printf("memory (VmRSS) every ten calls, KiB:");
    for (const long kib : resident)
        std::printf(" %ld", kib);
    std::printf("\nonce the tabs are gone: processor time %.1f ms in %d ms (%.2f %%), %d frames\n",
                idle, s_IdleMs, idle * 100 / s_IdleMs, idleFrames);
    std::fflush(stdout);
    application.getClient()->cbActionSignout();
    return QTest::qWaitFor([&application] { return !application.getMainWindow(); }, s_TimeoutMs)
        ? 0
        : 1;
}
