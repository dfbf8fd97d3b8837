// Measures screen sharing as the user meets it, in a call with Lars Berg:
// from the Start Sharing row (the communication's openBriskTargetSelector)
// to the Share window's first frame with its preview loaded, and one
// capture of the display with its scaling, each as a ratio to the start of
// the minimal Qt Quick window measured in the same run; the memory (VmRSS)
// over repeated opening and closing of the Share window.
//
//   share_bench [-n cycles] MINIMAL_QUICK_WINDOW
//
// Needs DISPLAY; runs on the built-in world and a profile of its own.
#include "Models/tabbed_communications_model.h"
#include "Utils/Communications/communication_session_ui_data.h"
#include "Utils/Communications/session_share_ui.h"
#include "libqml/components/brisk_share_selector.h"
#include "libqml/components/mainwindow.h"
#include "libqml/items/futureimage.h"
#include "nimbra_application.h"
#include "signed_in_run.h"

#include <brisk/scraping_object_manager.h>
#include <kelvo/client.h>
#include <kelvo/sim/scenario.h>

#include <QtQuick/QQuickItem>

using namespace Bench;

namespace {

FutureImage *previewOf(QQuickItem *item)
{
    if (auto *preview = qobject_cast<FutureImage *>(item))
        return preview;
    for (QQuickItem *child : item->childItems())
        if (FutureImage *found = previewOf(child))
            return found;
    return nullptr;
}

// From the row's action to the first frame that shows the loaded preview.
double openSelector(Utils::CommunicationSessionUiData *uiData)
{
    QElapsedTimer timer;
    timer.start();
    uiData->openBriskTargetSelector();
    QML::BriskShareSelector *selector = uiData->getShareUi()->selector();
    FutureImage *preview = selector ? previewOf(selector->contentItem()) : nullptr;
    if (!preview || !QTest::qWaitFor([preview] { return preview->isImageLoaded(); }, s_TimeoutMs))
        return -1;
    bool swapped = false;
    QObject::connect(selector, &QQuickWindow::frameSwapped, selector,
                     [&swapped] { swapped = true; });
    selector->update();
    QTest::qWaitFor([&swapped] { return swapped; }, s_TimeoutMs);
    return timer.nsecsElapsed() / 1e6;
}

bool closeSelector(Utils::CommunicationSessionUiData *uiData)
{
    uiData->closeBriskTargetSelector();
    return QTest::qWaitFor([uiData] { return !uiData->getShareUi()->selector(); }, s_TimeoutMs);
}

double captureDisplay()
{
    QElapsedTimer timer;
    timer.start();
    const BriskClient::ImageFuturePtr future
        = BriskClient::ScrapingObjectManager::asyncGetDisplayImage(0);
    QTest::qWaitFor([future] { return future->getState() != BriskClient::FutureBase::Pending; },
                    s_TimeoutMs);
    return future->getState() == BriskClient::FutureBase::Succeeded ? timer.nsecsElapsed() / 1e6
                                                                    : -1;
}

} // namespace

int main(int argc, char *argv[])
{
    SignedInRun run(argc, argv, 20, 5, "cycles");
    if (const int failed = run.start())
        return failed;
    const int cycles = run.count();
    const double baseline = run.baseline();
    NimbraApplication &application = run.application();
    auto *tabs = qobject_cast<Models::TabbedCommunicationsModel *>(
        run.window()->getTabbedCommunicationsModel());

    Kelvo::Sim::Scenario scenario(*application.getClient());
    scenario.activeCall(QStringLiteral("lars.berg"));
    if (!QTest::qWaitFor([tabs] { return tabs->rowCount() > 0; }, s_TimeoutMs))
        return 1;
    auto *uiData = qobject_cast<Utils::CommunicationSessionUiData *>(
        tabs->data(tabs->index(0), Models::TabbedCommunicationsModel::TabDataRole)
            .value<QObject *>());
    if (!uiData)
        return 1;
    idleFor(s_IdleMs);

    QVector<double> opens;
    QVector<double> captures;
    long residentAfter5 = 0;
    for (int i = 0; i < cycles; ++i) {
        const double opened = openSelector(uiData);
        if (opened < 0) {
            std::fprintf(stderr, "cycle %d: no preview\n", i + 1);
            return 1;
        }
        opens.append(opened);
        if (!closeSelector(uiData))
            return 1;
        captures.append(captureDisplay());
        idleFor(200);
        if (i + 1 == 5)
            residentAfter5 = statusKiB("VmRSS");
    }
    idleFor(s_IdleMs / 2);
    const long residentAfterAll = statusKiB("VmRSS");

    std::printf("minimal Qt Quick window: start to first frame %.1f ms (median of 7)\n", baseline);
    print("Start Sharing row -> Share window's first frame with its preview", median(opens),
          baseline);
    print("one display capture with scaling", median(captures), baseline);
    std::printf("memory (VmRSS) after 5 selector cycles %ld KiB, after %d cycles %ld KiB (%.3f)\n",
                residentAfter5, cycles, residentAfterAll,
                residentAfter5 > 0 ? double(residentAfterAll) / residentAfter5 : 0.0);
    std::fflush(stdout);
    application.getClient()->cbActionSignout();
    return QTest::qWaitFor([&application] { return !application.getMainWindow(); }, s_TimeoutMs)
        ? 0
        : 1;
}
