// Measures the "New..." tab: each opening from the new-tab command to the
// first frame that shows the tab's page, as a ratio to the start of the
// minimal Qt Quick window (measured in the same run), and the memory (VmRSS)
// after every ten openings and closings, which stays level because the tab's
// models, search and preview go with the tab. It also checks that no search
// timer runs before the user types.
//
//   creation_tab_bench [-n openings] MINIMAL_QUICK_WINDOW
//
// Needs DISPLAY; runs on the built-in world and a profile of its own.
#include "Models/tabbed_communications_model.h"
#include "Utils/Communications/creation_ui_data.h"
#include "libqml/components/mainwindow.h"
#include "nimbra_application.h"
#include "signed_in_run.h"

#include <kelvo/client.h>

#include <QtQuick/QQuickItem>

using namespace Bench;

namespace {

Utils::CreationUiData *creationTab(Models::TabbedCommunicationsModel *tabs)
{
    for (int row = 0; row < tabs->rowCount(); ++row) {
        if (auto *tab = qobject_cast<Utils::CreationUiData *>(
                tabs->data(tabs->index(row), Models::TabbedCommunicationsModel::TabDataRole)
                    .value<QObject *>()))
            return tab;
    }
    return nullptr;
}

// The page is reached through the items' visual tree (a loaded page is not a
// QObject child of the window's content item).
QQuickItem *shownItem(QQuickItem *item)
{
    if (!item->isVisible())
        return nullptr;
    if (item->objectName() == QLatin1String("createChatUi"))
        return item;
    for (QQuickItem *child : item->childItems()) {
        if (QQuickItem *found = shownItem(child))
            return found;
    }
    return nullptr;
}

QQuickItem *shownPage(QQuickWindow *window)
{
    return shownItem(window->contentItem());
}

// From the command to the first frame swapped once the page is shown.
double openToFirstFrame(QML::MainWindow *window)
{
    bool shown = false;
    bool swapped = false;
    const QMetaObject::Connection connection
        = QObject::connect(window, &QQuickWindow::frameSwapped, window,
                           [&] { swapped = shown = shown || shownPage(window); });
    QElapsedTimer timer;
    timer.start();
    QMetaObject::invokeMethod(window, "openNewTab");
    window->update();
    const bool done = QTest::qWaitFor(
        [&] {
            if (!shown && shownPage(window))
                window->update();
            return swapped;
        },
        s_TimeoutMs);
    QObject::disconnect(connection);
    return done ? timer.nsecsElapsed() / 1e6 : -1;
}

} // namespace

int main(int argc, char *argv[])
{
    SignedInRun run(argc, argv, 100, 10, "openings");
    if (const int failed = run.start())
        return failed;
    const double baseline = run.baseline();
    NimbraApplication &application = run.application();
    QML::MainWindow *window = run.window();
    auto *tabs
        = qobject_cast<Models::TabbedCommunicationsModel *>(window->getTabbedCommunicationsModel());
    idleFor(s_IdleMs);

    QVector<double> openings;
    QVector<long> resident;
    bool timerBeforeTyping = false;
    for (int i = 1; i <= run.count(); ++i) {
        const double opened = openToFirstFrame(window);
        if (opened < 0) {
            std::fprintf(stderr, "opening %d: the page did not show\n", i);
            return 1;
        }
        openings.append(opened);
        Utils::CreationUiData *tab = creationTab(tabs);
        if (!tab)
            return 1;
        timerBeforeTyping = timerBeforeTyping || tab->isSearchPending();
        timeToNextFrame(window, [tab] { tab->closeUi(); });
        if (!QTest::qWaitFor([tabs] { return !creationTab(tabs); }, s_TimeoutMs))
            return 1;
        if (i % 10 == 0) {
            idleFor(100);
            resident.append(statusKiB("VmRSS"));
        }
    }

    std::printf("minimal Qt Quick window: start to first frame %.1f ms (median of 7)\n", baseline);
    print("first opening of \"New...\" -> first frame of its page", openings.first(), baseline);
    print("later openings -> first frame (median)", median(openings.mid(1)), baseline);
    std::printf("a search timer ran before typing: %s\n", timerBeforeTyping ? "yes" : "no");
    std::printf("memory (VmRSS) after every ten openings and closings, KiB:");
    for (const long kib : resident)
        std::printf(" %ld", kib);
    std::printf("\n");
    std::fflush(stdout);
    application.getClient()->cbActionSignout();
    return QTest::qWaitFor([&application] { return !application.getMainWindow(); }, s_TimeoutMs)
        ? 0
        : 1;
}
