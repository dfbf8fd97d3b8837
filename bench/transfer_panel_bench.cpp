// Measures the transfer and the add-participant panels of a call's tab:
// each opening from the request to the window's next frame, as a ratio to
// the start of the minimal Qt Quick window (measured in the same run), and
// the memory (VmRSS) after every ten openings and closings, which levels off
// because each panel is made once per tab and only hidden between openings.
//
//   transfer_panel_bench [-n openings] MINIMAL_QUICK_WINDOW
//
// Needs DISPLAY; runs on the built-in world and a profile of its own.
#include "Models/tabbed_communications_model.h"
#include "Utils/Communications/communication_session_ui_data.h"
#include "libqml/components/mainwindow.h"
#include "nimbra_application.h"
#include "signed_in_run.h"

#include <kelvo/client.h>
#include <kelvo/sim/scenario.h>

using namespace Bench;

int main(int argc, char *argv[])
{
    SignedInRun run(argc, argv, 50, 10, "openings");
    if (const int failed = run.start())
        return failed;
    const double baseline = run.baseline();
    NimbraApplication &application = run.application();
    QML::MainWindow *window = run.window();

    Kelvo::Sim::Scenario scenario(*application.getClient());
    scenario.setLatency(0);
    auto *tabs
        = qobject_cast<Models::TabbedCommunicationsModel *>(window->getTabbedCommunicationsModel());
    scenario.activeCall(QStringLiteral("oskar.haugen"));
    if (!QTest::qWaitFor([tabs] { return tabs->rowCount() == 1; }, s_TimeoutMs))
        return 1;
    auto *uiData = qobject_cast<Utils::CommunicationSessionUiData *>(
        tabs->data(tabs->index(0), Models::TabbedCommunicationsModel::TabDataRole)
            .value<QObject *>());
    if (!uiData)
        return 1;
    idleFor(s_IdleMs);

    std::printf("minimal Qt Quick window: start to first frame %.1f ms (median of 7)\n", baseline);
    using Setter = void (Utils::CommunicationSessionUiData::*)(bool);
    const QVector<QPair<const char *, Setter>> panels{
        {"transfer panel", &Utils::CommunicationSessionUiData::setCallTransferVisible},
        {"add-participant panel", &Utils::CommunicationSessionUiData::setAddParticipantsVisible}};
    for (const auto &panel : panels) {
        const Setter show = panel.second;
        QVector<double> openings;
        QVector<long> resident;
        for (int i = 1; i <= run.count(); ++i) {
            openings.append(timeToNextFrame(window, [uiData, show] { (uiData->*show)(true); }));
            timeToNextFrame(window, [uiData, show] { (uiData->*show)(false); });
            if (i % 10 == 0) {
                idleFor(100);
                resident.append(statusKiB("VmRSS"));
            }
        }
        print(qPrintable(QStringLiteral("first opening of the %1 -> next frame")
                             .arg(QLatin1String(panel.first))),
              openings.first(), baseline);
        print("later openings -> next frame (median)", median(openings.mid(1)), baseline);
        std::printf("memory (VmRSS) after every ten openings and closings, KiB:");
        for (const long kib : resident)
            std::printf(" %ld", kib);
        std::printf("\n");
    }
    std::fflush(stdout);
    application.getClient()->cbActionSignout();
    return QTest::qWaitFor([&application] { return !application.getMainWindow(); }, s_TimeoutMs)
        ? 0
        : 1;
}
