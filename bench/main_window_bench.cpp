// Measures the main window on a large world: sign-in (the login handler
// starting the sign-in, as Return does) to the main window's first frame,
// and switching views (contacts -> call history -> directory -> contacts),
// each from the view slot to the window's next frame. Every figure is
// printed with its ratio to the start of the minimal Qt Quick window (its
// process start to its first frame, measured in the same run), and the
// program's peak memory (VmHWM) follows, with the memory the view switches
// added after their first cycle (VmRSS) and the processor time the signed-in
// window takes while idle.
//
//   main_window_bench [-n cycles] MINIMAL_QUICK_WINDOW
//
// Needs DISPLAY and KELVO_WORLD_FILE (scripts/generate-world.py writes one;
// scripts/bench.sh runs it with 1,000 contacts in 20 groups and 1,000 history
// entries). Runs on a profile of its own.
#include "bench_support.h"
#include "libqml/components/mainwindow.h"
#include "nimbra_application.h"
#include "process_entry.h"

#include <kelvo/client.h>
#include <kelvo/contacts/contacts.h>
#include <kelvo/login_handler.h>
#include <kelvo/models/groups.h>
#include <kelvo/models/timeline.h>
#include <kelvo/setting/settings.h>

#include <QtCore/QElapsedTimer>
#include <QtCore/QEventLoop>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtTest/QTest>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>

using namespace Bench;

int main(int argc, char *argv[])
{
    int cycles = 7;
    QString minimalWindow;
    for (int i = 1; i < argc; ++i) {
        if (qstrcmp(argv[i], "-n") == 0 && i + 1 < argc)
            cycles = std::max(1, QByteArray(argv[++i]).toInt());
        else
            // The client may change the working folder: the program is kept by its full path.
            minimalWindow = QFileInfo(QString::fromLocal8Bit(argv[i])).absoluteFilePath();
    }
    if (minimalWindow.isEmpty() || qEnvironmentVariableIsEmpty("KELVO_WORLD_FILE")) {
        std::fprintf(stderr,
                     "usage: KELVO_WORLD_FILE=world.json %s [-n cycles] "
                     "MINIMAL_QUICK_WINDOW\n",
                     argv[0]);
        return 2;
    }
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toLocal8Bit());

    ProcessEntry::configureRenderer(ProcessEntry::argumentList(argc, argv));
    ProcessEntry::applySceneGraphBackend();
    NimbraApplication application(argc, argv);
    Kelvo::Setting::Settings(Kelvo::Setting::SettingKey::ApplicationType)
        .setValue(Kelvo::Setting::SettingKey::DefaultCallingApplicationAnswer, true);
    if (!application.initialize())
        return 1;

    QVector<double> starts;
    for (int i = 0; i < cycles; ++i)
        starts.append(minimalWindowStart(minimalWindow));
    const double baseline = median(starts);
    if (baseline <= 0) {
        std::fprintf(stderr, "the minimal window showed no frame\n");
        return 1;
    }

    Kelvo::LoginHandler *login = application.getClient()->getLoginHandler();
    if (!QTest::qWaitFor(
            [login] { return login->getLoginState() == Kelvo::LoginHandler::SignedOut; },
            s_TimeoutMs))
        return 1;
    login->setUsername(QStringLiteral("demo@orvik.example"));
    login->setPassword(QStringLiteral("Orvik-Demo-2022"));
    QElapsedTimer signIn;
    signIn.start();
    const double signInStart = processorMs();
    login->beginSignin();
    if (!QTest::qWaitFor([&application] { return application.getMainWindow(); }, s_TimeoutMs))
        return 1;
    QML::MainWindow *window = application.getMainWindow();
    if (!QTest::qWaitForWindowExposed(window, s_TimeoutMs))
        return 1;
    timeToNextFrame(window, [] {});
    const double signedIn = signIn.nsecsElapsed() / 1e6;
    const double signInProcessor = processorMs() - signInStart;

    // The history arrives after the window: the switches start once it is there.
    Kelvo::Contacts::Contacts *contacts
        = application.getClient()->currentSession()->contactsManager();
    Kelvo::Models::Timeline *history = window->getTimeline();
    if (!QTest::qWaitFor([history] { return history->rowCount() > 0; }, s_TimeoutMs)) {
        std::fprintf(stderr, "the history did not arrive\n");
        return 1;
    }
    std::printf("world: %d contacts in %d groups, %d history rows\n", contacts->count() - 1,
                contacts->groups()->rowCount(), history->rowCount());

    QVector<double> switches[3];
    const std::function<void()> views[3]
        = {[window] { window->showCallHistory(); }, [window] { window->showEnterpriseDirectory(); },
           [window] { window->showContactList(); }};
    // The memory after each cycle: growing at first (caches, the script heap), then level.
    QVector<long> resident;
    for (int i = 0; i < cycles; ++i) {
        for (int view = 0; view < 3; ++view)
            switches[view].append(timeToNextFrame(window, views[view]));
        resident.append(statusKiB("VmRSS"));
    }
    // Signed in and left alone, once the answers to the last switches are in:
    // nothing should run and no frame should be drawn.
    idleFor(s_IdleMs / 2);
    int idleFrames = 0;
    const QMetaObject::Connection counter = QObject::connect(
        window, &QQuickWindow::frameSwapped, window, [&idleFrames] { ++idleFrames; });
    const double idleStart = processorMs();
    idleFor(s_IdleMs);
    const double idle = processorMs() - idleStart;
    QObject::disconnect(counter);

    std::printf("minimal Qt Quick window: start to first frame %.1f ms (median of %d)\n", baseline,
                cycles);
    print("sign-in to the main window's first frame", signedIn, baseline);
    std::printf("  of which processor time (every thread)    %8.1f ms\n", signInProcessor);
    print("contacts -> call history, next frame", median(switches[0]), baseline);
    print("call history -> directory, next frame", median(switches[1]), baseline);
    print("directory -> contacts, next frame", median(switches[2]), baseline);
    std::printf("peak memory (VmHWM) %ld KiB; view switches: median of %d cycles\n",
                statusKiB("VmHWM"), cycles);
    const int half = (cycles - 1) / 2;
    std::printf("memory (VmRSS) after view-switch cycle 1: %ld KiB, then cycle %d: %+ld KiB, "
                "cycle %d: %+ld KiB\n",
                resident.first(), half + 1, resident.at(half) - resident.first(), cycles,
                resident.last() - resident.at(half));
    std::printf("while idle after sign-in: processor time %.1f ms in %d ms (%.2f %%), %d frames\n",
                idle, s_IdleMs, idle * 100 / s_IdleMs, idleFrames);
    std::fflush(stdout);
    // Signed out, as a user quits: the main window goes with its session.
    application.getClient()->cbActionSignout();
    return QTest::qWaitFor([&application] { return !application.getMainWindow(); }, s_TimeoutMs)
        ? 0
        : 1;
}
