// Measures the main window on a world: sign-in (the login handler starting
// the sign-in, as Return does) to the main window's first frame, to its first
// contacts and to its complete history; then, left alone right after, the
// processor time, wakeups (context switches of every thread) and frames while
// shown and while hidden; switching views (contacts -> call history ->
// directory -> contacts), each from the view slot to the window's next frame,
// and the directory view's first showing to its whole listing; the
// proportional set size (PSS) and the resident memory over sign-out/sign-in
// cycles, with the classes of which more objects live after the last cycle
// than after the tenth. Every figure is printed with its ratio to the minimal
// Qt Quick window measured in the same run (its start to its first frame,
// its idle figures and PSS once shown).
//
//   main_window_bench [-n cycles] [-c sign-in cycles] [-i idle seconds] [-w WORLD]
//                     MINIMAL_QUICK_WINDOW
//
// Needs DISPLAY; KELVO_WORLD_FILE names the world (the built-in one unless
// set; scripts/generate-world.py writes large ones). With -w, one run measures
// the built-in world and then WORLD, each in a process of its own, one after
// the other. Runs on a profile of its own.
#include "Utils/Windows/shared_qml_engine_helper.h"
#include "bench_support.h"
#include "libqml/components/mainwindow.h"
#include "nimbra_application.h"
#include "object_census.h"
#include "process_entry.h"

#include <kelvo/client.h>
#include <kelvo/contacts/contacts.h>
#include <kelvo/login_handler.h>
#include <kelvo/models/groups.h>
#include <kelvo/models/timeline.h>
#include <kelvo/setting/settings.h>

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QEventLoop>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtQml/QQmlEngine>
#include <QtTest/QTest>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <unistd.h>
#include <utility>

using namespace Bench;

namespace {

// Processor time and context switches of every thread of a process so far.
struct Activity
{
    double processorMs = 0;
    long switches = 0;
};

Activity activityOf(qint64 pid)
{
    Activity activity;
    const QString tasks = QStringLiteral("/proc/%1/task").arg(pid);
    for (const QString &task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile stat(tasks + QLatin1Char('/') + task + QStringLiteral("/stat"));
        if (stat.open(QIODevice::ReadOnly)) {
            // The fields after the command's closing parenthesis: utime and stime are 12th and
            // 13th.
            const QList<QByteArray> fields = stat.readAll().split(')').last().split(' ');
            if (fields.size() > 14)
                activity.processorMs += (fields.at(12).toLong() + fields.at(13).toLong()) * 1000.0
                    / sysconf(_SC_CLK_TCK);
        }
        QFile status(tasks + QLatin1Char('/') + task + QStringLiteral("/status"));
        if (status.open(QIODevice::ReadOnly)) {
            for (const QByteArray &line : status.readAll().split('\n')) {
                if (line.contains("ctxt_switches:"))
                    activity.switches += line.split(':').last().trimmed().toLong();
            }
        }
    }
    return activity;
}

struct Idle
{
    double cpuPercent = 0;
    double wakeupsPerSecond = 0;
};

// What process does while left alone for milliseconds; wait runs meanwhile.
Idle idleOf(qint64 pid, int milliseconds, const std::function<void(int)> &wait)
{
    const Activity before = activityOf(pid);
    wait(milliseconds);
    const Activity after = activityOf(pid);
    return {(after.processorMs - before.processorMs) * 100 / milliseconds,
            (after.switches - before.switches) * 1000.0 / milliseconds};
}

// The proportional set size of a process in KiB.
long pssKiB(qint64 pid)
{
    QFile rollup(QStringLiteral("/proc/%1/smaps_rollup").arg(pid));
    if (!rollup.open(QIODevice::ReadOnly))
        return 0;
    const QRegularExpressionMatch match
        = QRegularExpression(QStringLiteral("Pss:\\s*(\\d+)")).match(rollup.readAll());
    return match.hasMatch() ? match.captured(1).toLong() : 0;
}

struct Minimal
{
    double startMs = -1;
    Idle idle;
    long pssKiB = 0;
};

// The minimal window's process start to its first frame (it prints a line
// then) and, with idleMs, what it does left alone after it and its PSS.
Minimal measureMinimalWindow(const QString &program, int idleMs)
{
    QProcess process;
    Minimal minimal;
    const double startMs = startMinimalWindow(process, program);
    if (startMs < 0)
        return minimal;
    minimal.startMs = startMs;
    if (idleMs > 0) {
        idleFor(s_IdleMs / 2);
        minimal.idle = idleOf(process.processId(), idleMs, idleFor);
        minimal.pssKiB = pssKiB(process.processId());
    }
    process.kill();
    process.waitForFinished();
    return minimal;
}

// A ratio, or the figure alone when the minimal window's is zero.
QByteArray ratio(double value, double baseline)
{
    return baseline > 0 ? QByteArray::number(value / baseline, 'f', 2) + 'x'
                        : QByteArrayLiteral("n/a (the minimal window's is 0)");
}

void printIdle(const char *label, const Idle &idle, int frames, const Minimal &minimal)
{
    std::printf("%-44s %6.2f %% of a core (ratio %s), %5.1f wakeups/s (ratio %s), %d frames\n",
                label, idle.cpuPercent, ratio(idle.cpuPercent, minimal.idle.cpuPercent).constData(),
                idle.wakeupsPerSecond,
                ratio(idle.wakeupsPerSecond, minimal.idle.wakeupsPerSecond).constData(), frames);
}

// Signs in with the demo account and waits for the main window.
QML::MainWindow *signIn(NimbraApplication &application)
{
    Kelvo::LoginHandler *login = application.getClient()->getLoginHandler();
    if (!QTest::qWaitFor(
            [login] { return login->getLoginState() == Kelvo::LoginHandler::SignedOut; },
            s_TimeoutMs))
        return nullptr;
    login->setUsername(QStringLiteral("demo@orvik.example"));
    login->setPassword(QStringLiteral("Orvik-Demo-2022"));
    login->beginSignin();
    if (!QTest::qWaitFor([&application] { return application.getMainWindow(); }, s_TimeoutMs))
        return nullptr;
    return application.getMainWindow();
}

bool signOut(NimbraApplication &application)
{
    application.getClient()->cbActionSignout();
    return QTest::qWaitFor([&application] { return !application.getMainWindow(); }, s_TimeoutMs);
}

// This benchmark's own arguments without "-w WORLD", run once on the built-in
// world and once on WORLD, each in a process of its own; 0 when both ran.
int measureBothWorlds(int argc, char *argv[], const QString &world)
{
    QCoreApplication application(argc, argv);
    QStringList arguments;
    for (int i = 1; i < argc; ++i) {
        if (qstrcmp(argv[i], "-w") == 0)
            ++i;
        else
            arguments << QString::fromLocal8Bit(argv[i]);
    }
    const QString worlds[] = {QString(), QFileInfo(world).absoluteFilePath()};
    for (const QString &file : worlds) {
        std::printf("== %s ==\n",
                    file.isEmpty() ? "built-in world"
                                   : qPrintable(QStringLiteral("%1 (%2 MB)")
                                                    .arg(file)
                                                    .arg(QFileInfo(file).size() / 1e6, 0, 'f', 1)));
        std::fflush(stdout);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        if (file.isEmpty())
            environment.remove(QStringLiteral("KELVO_WORLD_FILE"));
        else
            environment.insert(QStringLiteral("KELVO_WORLD_FILE"), file);
        QProcess run;
        run.setProcessEnvironment(environment);
        run.setProcessChannelMode(QProcess::ForwardedChannels);
        run.start(QCoreApplication::applicationFilePath(), arguments);
        if (!run.waitForFinished(-1) || run.exitStatus() != QProcess::NormalExit
            || run.exitCode() != 0) {
            std::fprintf(stderr, "the run on %s failed\n",
                         file.isEmpty() ? "the built-in world" : qPrintable(file));
            return 1;
        }
    }
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    int cycles = 7;
    int signInCycles = 50;
    int idleMs = s_IdleMs;
    QString minimalWindow;
    QString world;
    for (int i = 1; i < argc; ++i) {
        if (qstrcmp(argv[i], "-n") == 0 && i + 1 < argc)
            cycles = std::max(1, QByteArray(argv[++i]).toInt());
        else if (qstrcmp(argv[i], "-c") == 0 && i + 1 < argc)
            signInCycles = std::max(10, QByteArray(argv[++i]).toInt());
        else if (qstrcmp(argv[i], "-i") == 0 && i + 1 < argc)
            idleMs = std::max(1, QByteArray(argv[++i]).toInt()) * 1000;
        else if (qstrcmp(argv[i], "-w") == 0 && i + 1 < argc)
            world = QString::fromLocal8Bit(argv[++i]);
        else
            // The client may change the working folder: the program is kept by its full path.
            minimalWindow = QFileInfo(QString::fromLocal8Bit(argv[i])).absoluteFilePath();
    }
    if (minimalWindow.isEmpty()) {
        std::fprintf(stderr,
                     "usage: [KELVO_WORLD_FILE=world.json] %s [-n cycles] [-c sign-in cycles] "
                     "[-i idle seconds] [-w world.json] MINIMAL_QUICK_WINDOW\n",
                     argv[0]);
        return 2;
    }
    if (!world.isEmpty())
        return measureBothWorlds(argc, argv, world);
    Bench::ObjectCensus::install();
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
        starts.append(measureMinimalWindow(minimalWindow, 0).startMs);
    const double baseline = median(starts);
    const Minimal minimal = measureMinimalWindow(minimalWindow, idleMs);
    if (baseline <= 0) {
        std::fprintf(stderr, "the minimal window showed no frame\n");
        return 1;
    }

    QElapsedTimer signInTimer;
    signInTimer.start();
    const double signInStart = processorMs();
    QML::MainWindow *window = signIn(application);
    if (!window || !QTest::qWaitForWindowExposed(window, s_TimeoutMs))
        return 1;
    timeToNextFrame(window, [] {});
    const double signedIn = signInTimer.nsecsElapsed() / 1e6;
    const double signInProcessor = processorMs() - signInStart;

    // The contacts and the history arrive after the window: the switches start once they are there.
    Kelvo::Contacts::Contacts *contacts
        = application.getClient()->currentSession()->contactsManager();
    if (!QTest::qWaitFor([contacts] { return contacts->count() > 1; }, s_TimeoutMs)) {
        std::fprintf(stderr, "no contacts arrived\n");
        return 1;
    }
    const double firstContacts = signInTimer.nsecsElapsed() / 1e6;
    Kelvo::Models::Timeline *history = window->getTimeline();
    if (!QTest::qWaitFor([history] { return history->rowCount() > 0; }, s_TimeoutMs)) {
        std::fprintf(stderr, "the history did not arrive\n");
        return 1;
    }
    timeToNextFrame(window, [] {});
    const double complete = signInTimer.nsecsElapsed() / 1e6;
    // The history comes a page at a time: complete is its first page drawn.
    std::printf("world: %d contacts in %d groups, %d history rows%s\n", contacts->count() - 1,
                contacts->groups()->rowCount(), history->rowCount(),
                history->canFetchMore(QModelIndex()) ? " fetched, more as the view scrolls" : "");

    // Signed in and left alone, as the main window first shows: nothing
    // should run and no frame should be drawn, shown or hidden.
    int idleFrames = 0;
    const QMetaObject::Connection counter = QObject::connect(
        window, &QQuickWindow::frameSwapped, window, [&idleFrames] { ++idleFrames; });
    const Idle shown = idleOf(QCoreApplication::applicationPid(), idleMs, idleFor);
    const int shownFrames = std::exchange(idleFrames, 0);
    window->hide();
    idleFor(idleMs / 4);
    idleFrames = 0;
    const Idle hidden = idleOf(QCoreApplication::applicationPid(), idleMs, idleFor);
    QObject::disconnect(counter);
    window->show();
    const long pss = pssKiB(QCoreApplication::applicationPid());

    // The directory is listed when its view first shows.
    QElapsedTimer directoryTimer;
    directoryTimer.start();
    window->showEnterpriseDirectory();
    const bool listed
        = QTest::qWaitFor([window] { return !window->isEnterpriseSearching(); }, s_TimeoutMs);
    timeToNextFrame(window, [] {});
    const double directoryListed = listed ? directoryTimer.nsecsElapsed() / 1e6 : -1;
    window->showContactList();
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

    std::printf(
        "minimal Qt Quick window: start to first frame %.1f ms (median of %d), idle %.2f %% "
        "of a core, %.1f wakeups/s, PSS %ld KiB\n",
        baseline, cycles, minimal.idle.cpuPercent, minimal.idle.wakeupsPerSecond, minimal.pssKiB);
    print("sign-in to the main window's first frame", signedIn, baseline);
    std::printf("  of which processor time (every thread)    %8.1f ms\n", signInProcessor);
    print("sign-in to the first contacts", firstContacts, baseline);
    print("sign-in to the complete history, drawn", complete, baseline);
    print("contacts -> call history, next frame", median(switches[0]), baseline);
    print("call history -> directory, next frame", median(switches[1]), baseline);
    print("directory -> contacts, next frame", median(switches[2]), baseline);
    print("directory first shown to its whole listing", directoryListed, baseline);
    std::printf("peak memory (VmHWM) %ld KiB; view switches: median of %d cycles\n",
                statusKiB("VmHWM"), cycles);
    const int half = (cycles - 1) / 2;
    std::printf("memory (VmRSS) after view-switch cycle 1: %ld KiB, then cycle %d: %+ld KiB, "
                "cycle %d: %+ld KiB\n",
                resident.first(), half + 1, resident.at(half) - resident.first(), cycles,
                resident.last() - resident.at(half));
    std::printf("PSS signed in (before the directory view) %ld KiB, ratio to the minimal "
                "window's %s\n",
                pss, ratio(pss, minimal.pssKiB).constData());
    std::printf("PSS after the view switches %ld KiB, ratio %s\n",
                pssKiB(QCoreApplication::applicationPid()),
                ratio(pssKiB(QCoreApplication::applicationPid()), minimal.pssKiB).constData());
    std::printf("left alone %d s right after sign-in:\n", idleMs / 1000);
    printIdle("  shown", shown, shownFrames, minimal);
    printIdle("  hidden", hidden, idleFrames, minimal);
    std::fflush(stdout);

    // Sign-out/sign-in cycles, as a user does over a day: the memory levels off.
    long afterTen = 0;
    long afterTwenty = 0;
    Bench::ObjectCensus::Counts objectsAfterTen;
    for (int i = 1; i <= signInCycles; ++i) {
        if (!signOut(application) || !(window = signIn(application))
            || !QTest::qWaitForWindowExposed(window, s_TimeoutMs)
            || !QTest::qWaitFor([window] { return window->getTimeline()->rowCount() > 0; },
                                s_TimeoutMs)) {
            std::fprintf(stderr, "sign-in cycle %d did not complete\n", i);
            return 1;
        }
        if (i == 10) {
            afterTen = statusKiB("VmRSS");
            objectsAfterTen = Bench::ObjectCensus::take();
        }
        if (i == 20)
            afterTwenty = statusKiB("VmRSS");
    }
    const long afterAll = statusKiB("VmRSS");
    auto printGrowth = [&](int from, long fromKiB) {
        std::printf("memory (VmRSS) after %d sign-in cycles %ld KiB, after %d: %+ld KiB (ratio to "
                    "the minimal window's PSS %.3fx)\n",
                    from, fromKiB, signInCycles, afterAll - fromKiB,
                    double(afterAll - fromKiB) / double(std::max(1L, minimal.pssKiB)));
    };
    printGrowth(10, afterTen);
    if (afterTwenty > 0)
        printGrowth(20, afterTwenty);
    // Only what is still reachable counts: the script heap's garbage goes first.
    Utils::SharedQmlEngineHelper::getSharedQmlEngine()->collectGarbage();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    std::printf("live objects added from sign-in cycle 10 to %d, by class:\n", signInCycles);
    Bench::ObjectCensus::printGrowth(objectsAfterTen, Bench::ObjectCensus::take(),
                                     signInCycles - 10, 15);
    std::fflush(stdout);
    // Signed out, as a user quits: the main window goes with its session.
    return signOut(application) ? 0 : 1;
}
