// Measures creating a chat room and giving it up: "Add Room" (the request
// for a new room) to the "Create Room" dialog shown and painted, as a ratio
// to the start of the minimal Qt Quick window (measured in the same run),
// and the memory (VmRSS) after every 50 creations and cancellations, with
// the number of configuration dialogs left at the end, which must be 0.
//
//   room_config_bench [-n cycles] MINIMAL_QUICK_WINDOW
//
// Needs DISPLAY; runs on the built-in world and a profile of its own.
#include "Dialogs/configure_room.h"
#include "signed_in_run.h"

#include <kelvo/controllers/comms_session_controller.h>
#include <kelvo/sessions/session_manager_base.h>
#include <kelvo/sim/scenario.h>

#include <QtCore/QElapsedTimer>
#include <QtWidgets/QApplication>

using namespace Bench;

namespace {

Dialogs::ConfigureRoom *openDialog()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *dialog = qobject_cast<Dialogs::ConfigureRoom *>(widget);
            dialog && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

int dialogsAlive()
{
    int count = 0;
    for (QWidget *widget : QApplication::topLevelWidgets())
        count += qobject_cast<Dialogs::ConfigureRoom *>(widget) != nullptr;
    return count;
}

} // namespace

int main(int argc, char *argv[])
{
    SignedInRun run(argc, argv, 200, 50, "cycles");
    if (const int failed = run.start())
        return failed;
    const double baseline = run.baseline();
    NimbraApplication &application = run.application();
    Kelvo::Sim::Scenario(*application.getClient()).setLatency(0);
    Kelvo::Controllers::CommsSessionController *comms
        = application.getClient()->currentSession()->commsSessionController();
    idleFor(s_IdleMs);

    QVector<double> openings;
    QVector<long> resident;
    for (int i = 1; i <= run.count(); ++i) {
        QElapsedTimer timer;
        timer.start();
        comms->createChat({}, true);
        if (!QTest::qWaitFor([] { return openDialog() != nullptr; }, s_TimeoutMs))
            return 1;
        Dialogs::ConfigureRoom *dialog = openDialog();
        if (!QTest::qWaitForWindowExposed(dialog->windowHandle(), s_TimeoutMs))
            return 1;
        openings.append(timer.nsecsElapsed() / 1e6);
        dialog->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (i % 50 == 0) {
            idleFor(100);
            resident.append(statusKiB("VmRSS"));
        }
    }

    std::printf("minimal Qt Quick window: start to first frame %.1f ms (median of 7)\n", baseline);
    print("first \"Add Room\" -> \"Create Room\" shown", openings.first(), baseline);
    print("later ones (median)", median(openings.mid(1)), baseline);
    std::printf("memory (VmRSS) after every 50 creations and cancellations, KiB:");
    for (const long kib : resident)
        std::printf(" %ld", kib);
    std::printf("\nconfiguration dialogs left at the end: %d\n", dialogsAlive());
    std::fflush(stdout);
    application.getClient()->cbActionSignout();
    return QTest::qWaitFor([&application] { return !application.getMainWindow(); }, s_TimeoutMs)
        ? 0
        : 1;
}
