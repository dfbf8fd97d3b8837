// Measures the main window's communication tabs: switching between ten open
// call tabs, each from the switch to the window's next frame, as a ratio to
// the start of the minimal Qt Quick window (measured in the same run); and
// 200 tabs opened and closed in rounds of eleven, with the memory (VmRSS)
// after each round, which levels off, and the number of loaded tab UIs while
// eleven tabs are open (ten: the eleventh unloads the oldest).
//
//   tabs_bench [-n tabs] MINIMAL_QUICK_WINDOW
//
// Needs DISPLAY; runs on the built-in world and a profile of its own.
#include "Models/tabbed_communications_model.h"
#include "Utils/Communications/communication_session_ui_data.h"
#include "libqml/components/mainwindow.h"
#include "nimbra_application.h"
#include "signed_in_run.h"

#include <kelvo/client.h>
#include <kelvo/controllers/communication_session.h>
#include <kelvo/media_engine/call_base_ptr.h>
#include <kelvo/sim/scenario.h>

#include <QtQuick/QQuickItem>

using namespace Bench;

namespace {

constexpr int s_RoundTabs = 11;

QString peer(int i)
{
    return QStringLiteral("555%1").arg(1000 + i);
}

// The loaders of the tab UIs under the item, and how many hold a UI.
int loadedTabUis(QQuickItem *item)
{
    int loaded = item->objectName().startsWith(QLatin1String("tabUi: "))
            && item->property("item").value<QObject *>()
        ? 1
        : 0;
    for (QQuickItem *child : item->childItems())
        loaded += loadedTabUis(child);
    return loaded;
}

// Ends the calls of every tab; true once the tabs are gone.
bool endAllCalls(Kelvo::Sim::Scenario &scenario, Models::TabbedCommunicationsModel *tabs)
{
    QStringList calls;
    for (int row = 0; row < tabs->rowCount(); ++row) {
        const auto *uiData = qobject_cast<Utils::CommunicationSessionUiData *>(
            tabs->data(tabs->index(row), Models::TabbedCommunicationsModel::TabDataRole)
                .value<QObject *>());
        if (uiData && uiData->getSession() && uiData->getSession()->getCall())
            calls << uiData->getSession()->getCall()->getCallId();
    }
    for (const QString &call : qAsConst(calls))
        scenario.callEnded(call);
    return QTest::qWaitFor([tabs] { return tabs->rowCount() == 0; }, s_TimeoutMs);
}

bool openCalls(Kelvo::Sim::Scenario &scenario, const QAbstractItemModel *tabs, int first, int count)
{
    for (int i = 0; i < count; ++i) {
        const int before = tabs->rowCount();
        scenario.activeCall(peer(first + i));
        if (!QTest::qWaitFor([tabs, before] { return tabs->rowCount() > before; }, s_TimeoutMs))
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    SignedInRun run(argc, argv, 200, s_RoundTabs, "tabs");
    if (const int failed = run.start())
        return failed;
    const int total = run.count();
    const double baseline = run.baseline();
    NimbraApplication &application = run.application();
    QML::MainWindow *window = run.window();

    Kelvo::Sim::Scenario scenario(*application.getClient());
    scenario.setLatency(0);
    auto *tabs
        = qobject_cast<Models::TabbedCommunicationsModel *>(window->getTabbedCommunicationsModel());

    // Ten open call tabs, each made current in turn, three times round.
    if (!openCalls(scenario, tabs, 0, 10))
        return 1;
    idleFor(s_IdleMs);
    QVector<double> switches;
    for (int round = 0; round < 3; ++round)
        for (int row = 0; row < 10; ++row)
            switches.append(timeToNextFrame(window, [tabs, row] { tabs->setCurrentIndex(row); }));
    if (!endAllCalls(scenario, tabs))
        return 1;
    idleFor(s_IdleMs / 2);

    // Rounds of eleven tabs opened one after the other, then closed.
    QVector<long> resident;
    QVector<int> loadedAtEleven;
    for (int opened = 0; opened < total; opened += s_RoundTabs) {
        const int count = std::min(s_RoundTabs, total - opened);
        if (!openCalls(scenario, tabs, 10 + opened, count))
            return 1;
        idleFor(200);
        if (count == s_RoundTabs)
            loadedAtEleven.append(loadedTabUis(window->contentItem()));
        if (!endAllCalls(scenario, tabs))
            return 1;
        idleFor(100);
        resident.append(statusKiB("VmRSS"));
    }

    std::printf("minimal Qt Quick window: start to first frame %.1f ms (median of 7)\n", baseline);
    print("switch between ten call tabs -> next frame", median(switches), baseline);
    std::printf("slowest switch %.1f ms\n", *std::max_element(switches.cbegin(), switches.cend()));
    std::printf("%d tabs opened and closed; loaded tab UIs with eleven open:", total);
    for (const int loaded : loadedAtEleven)
        std::printf(" %d", loaded);
    std::printf("\nmemory (VmRSS) after each round of %d tabs, KiB:", s_RoundTabs);
    for (const long kib : resident)
        std::printf(" %ld", kib);
    std::printf("\n");
    std::fflush(stdout);
    application.getClient()->cbActionSignout();
    return QTest::qWaitFor([&application] { return !application.getMainWindow(); }, s_TimeoutMs)
        ? 0
        : 1;
}
