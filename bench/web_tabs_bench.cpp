// Measures web tabs of the main window: opening one, from the request to the
// window's next frame, as a ratio to the start of the minimal Qt Quick window
// (measured in the same run); and web tabs opened and closed in rounds of
// five, with the memory (VmRSS) after each round, which should level off.
//
//   web_tabs_bench [-n tabs] MINIMAL_QUICK_WINDOW
//
// Needs DISPLAY; runs on the built-in world and a profile of its own.
#include "Models/tabbed_communications_model.h"
#include "Providers/factory.h"
#include "Utils/Communications/web_tab_data.h"
#include "Utils/Windows/communications_window_manager.h"
#include "libqml/components/mainwindow.h"
#include "nimbra_application.h"
#include "signed_in_run.h"

#include <kelvo/client.h>

#include <QtCore/QPointer>

using namespace Bench;

namespace {

constexpr int s_RoundTabs = 5;

} // namespace

int main(int argc, char *argv[])
{
    SignedInRun run(argc, argv, 40, s_RoundTabs, "tabs");
    if (const int failed = run.start())
        return failed;
    const int total = run.count();
    const double baseline = run.baseline();
    NimbraApplication &application = run.application();
    QML::MainWindow *window = run.window();
    Utils::CommunicationsWindowManager *manager = application.getProvidersFactory()
        ? application.getProvidersFactory()->getCommunicationsWindowManager()
        : nullptr;
    if (!manager) {
        std::fprintf(stderr, "no communications window manager\n");
        return 1;
    }
    auto *tabs
        = qobject_cast<Models::TabbedCommunicationsModel *>(window->getTabbedCommunicationsModel());

    QVector<double> opens;
    QVector<long> resident;
    resident.append(statusKiB("VmRSS"));
    for (int opened = 0; opened < total; opened += s_RoundTabs) {
        QList<QPointer<Utils::WebTabData>> round;
        for (int i = 0; i < s_RoundTabs; ++i) {
            const QString url = QStringLiteral("http://127.0.0.1:9/page%1").arg(opened + i);
            opens.append(timeToNextFrame(
                window, [manager, url, &round] { round.append(manager->openTabWebView(url)); }));
        }
        idleFor(300);
        for (const QPointer<Utils::WebTabData> &tab : qAsConst(round))
            if (tab)
                manager->onCloseWebTab(tab->getId());
        if (!QTest::qWaitFor([tabs] { return tabs->rowCount() == 0; }, s_TimeoutMs)) {
            std::fprintf(stderr, "web tabs left open: %d\n", tabs->rowCount());
            return 1;
        }
        idleFor(200);
        resident.append(statusKiB("VmRSS"));
    }

    std::printf("minimal Qt Quick window: start to first frame %.1f ms (median of 7)\n", baseline);
    print("open a web tab -> next frame", median(opens), baseline);
    std::printf("slowest open %.1f ms\n", *std::max_element(opens.cbegin(), opens.cend()));
    std::printf("%d web tabs opened and closed; memory (VmRSS) before and after each round of %d, "
                "KiB:",
                total, s_RoundTabs);
    for (const long kib : resident)
        std::printf(" %ld", kib);
    std::printf("\n");
    std::fflush(stdout);
    application.getClient()->cbActionSignout();
    return QTest::qWaitFor([&application] { return !application.getMainWindow(); }, s_TimeoutMs)
        ? 0
        : 1;
}
