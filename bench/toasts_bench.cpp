// Measures incoming calls as the user meets them: 100 calls that ring and
// are declined, each from the server's event to the first frame of its
// toast, as a ratio to the start of the minimal Qt Quick window (measured in
// the same run); the memory (VmRSS) after 20 calls and after all of them.
//
//   toasts_bench [-n calls] MINIMAL_QUICK_WINDOW
//
// Needs DISPLAY; runs on the built-in world and a profile of its own.
#include "bench_support.h"
#include "libqml/components/communication_notification.h"
#include "libqml/components/mainwindow.h"
#include "nimbra_application.h"
#include "process_entry.h"

#include <kelvo/client.h>
#include <kelvo/controllers/comms_session_controller.h>
#include <kelvo/controllers/communication_session.h>
#include <kelvo/login_handler.h>
#include <kelvo/media_engine/call_base_ptr.h>
#include <kelvo/setting/settings.h>
#include <kelvo/sim/scenario.h>

#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>
#include <QtGui/QGuiApplication>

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
    Kelvo::Controllers::CommsSessionController *sessions
        = application.getClient()->currentSession()->commsSessionController();
    QVector<double> toFrame;
    long residentAfter20 = 0;
    for (int i = 0; i < calls; ++i) {
        QElapsedTimer timer;
        timer.start();
        scenario.incomingCall(QStringLiteral("lars.berg"));
        QML::CommunicationNotification *toast = nullptr;
        QTest::qWaitFor(
            [&toast] {
                for (QWindow *shown : QGuiApplication::topLevelWindows())
                    if ((toast = qobject_cast<QML::CommunicationNotification *>(shown)))
                        return true;
                return false;
            },
            s_TimeoutMs);
        if (!toast) {
            std::fprintf(stderr, "call %d: no toast\n", i + 1);
            return 1;
        }
        bool swapped = false;
        QObject::connect(toast, &QQuickWindow::frameSwapped, toast, [&swapped] { swapped = true; });
        QTest::qWaitFor([&swapped] { return swapped; }, s_TimeoutMs);
        toFrame.append(timer.nsecsElapsed() / 1e6);
        for (Kelvo::Controllers::CommunicationSession *session : sessions->sessions())
            if (session->getCall())
                session->getCall()->decline();
        if (!QTest::qWaitFor([sessions] { return sessions->sessions().isEmpty(); }, s_TimeoutMs)) {
            std::fprintf(stderr, "call %d: the call stayed\n", i + 1);
            return 1;
        }
        idleFor(100);
        if (i + 1 == 20)
            residentAfter20 = statusKiB("VmRSS");
    }
    idleFor(s_IdleMs / 2);
    const long residentAfterAll = statusKiB("VmRSS");

    std::printf("minimal Qt Quick window: start to first frame %.1f ms (median of 7)\n", baseline);
    print("incoming call -> its toast's first frame", median(toFrame), baseline);
    std::printf("memory (VmRSS) after 20 calls %ld KiB, after %d calls %ld KiB (%.3f)\n",
                residentAfter20, calls, residentAfterAll,
                residentAfter20 > 0 ? double(residentAfterAll) / residentAfter20 : 0.0);
    std::fflush(stdout);
    application.getClient()->cbActionSignout();
    return QTest::qWaitFor([&application] { return !application.getMainWindow(); }, s_TimeoutMs)
        ? 0
        : 1;
}
