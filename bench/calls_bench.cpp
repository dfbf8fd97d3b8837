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
#include "bench_support.h"
#include "libqml/components/mainwindow.h"
#include "nimbra_application.h"
#include "process_entry.h"

#include <kelvo/client.h>
#include <kelvo/login_handler.h>
#include <kelvo/setting/settings.h>
#include <kelvo/sim/scenario.h>

#include <QtCore/QAbstractItemModel>
#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>

using namespace Bench;

int main(int argc, char *argv[])
{
    int calls = 100;
    QString minimalWindow;
    for (int i = 1; i < argc; ++i) {
        if (qstrcmp(argv[i], "-n") == 0 && i + 1 < argc)
            calls = std::max(10, QByteArray(argv[++i]).toInt());
        else
            minimalWindow = QFileInfo(QString::fromLocal8Bit(argv[i])).absoluteFilePath();
    }
    if (minimalWindow.isEmpty()) {
        std::fprintf(stderr, "usage: %s [-n calls] MINIMAL_QUICK_WINDOW\n", argv[0]);
        return 2;
    }
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toLocal8Bit());
    qunsetenv("KELVO_WORLD_FILE");

    ProcessEntry::configureRenderer(ProcessEntry::argumentList(argc, argv));
    ProcessEntry::applySceneGraphBackend();
    NimbraApplication application(argc, argv);
    Kelvo::Setting::Settings(Kelvo::Setting::SettingKey::ApplicationType)
        .setValue(Kelvo::Setting::SettingKey::DefaultCallingApplicationAnswer, true);
    if (!application.initialize())
        return 1;
    QVector<double> starts;
    for (int i = 0; i < 7; ++i)
        starts.append(minimalWindowStart(minimalWindow));
    const double baseline = median(starts);
    if (baseline <= 0)
        return 1;

    Kelvo::LoginHandler *login = application.getClient()->getLoginHandler();
    if (!QTest::qWaitFor(
            [login] { return login->getLoginState() == Kelvo::LoginHandler::SignedOut; },
            s_TimeoutMs))
        return 1;
    login->setUsername(QStringLiteral("demo@orvik.example"));
    login->setPassword(QStringLiteral("Orvik-Demo-2022"));
    login->beginSignin();
    if (!QTest::qWaitFor([&application] { return application.getMainWindow(); }, s_TimeoutMs))
        return 1;
    QML::MainWindow *window = application.getMainWindow();
    if (!QTest::qWaitForWindowExposed(window, s_TimeoutMs))
        return 1;
    idleFor(s_IdleMs);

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
