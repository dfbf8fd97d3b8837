// What the benchmarks of a signed-in client share: "-n count" and the
// minimal window's path from the command line, a profile of their own on the
// built-in world (or on a world file the benchmark names), the minimal
// window's start as the baseline (median of seven) and the demo user signed
// in with the main window shown.
#pragma once

#include "bench_support.h"
#include "libqml/components/mainwindow.h"
#include "nimbra_application.h"
#include "process_entry.h"

#include <kelvo/client.h>
#include <kelvo/login_handler.h>
#include <kelvo/setting/settings.h>

#include <QtCore/QFileInfo>
#include <QtCore/QTemporaryDir>

#include <memory>

namespace Bench {

class SignedInRun
{
public:
    // countName names the count in the usage line; the count is at least minimumCount.
    SignedInRun(int &argc, char **argv, int defaultCount, int minimumCount, const char *countName)
        : m_Argc(argc)
        , m_Argv(argv)
        , m_Count(defaultCount)
        , m_MinimumCount(minimumCount)
        , m_CountName(countName)
    { }

    // 0 once signed in; else the exit code (2 after the usage line).
    int start()
    {
        if (!readArguments()) {
            std::fprintf(stderr, "usage: %s [-n %s] MINIMAL_QUICK_WINDOW\n", m_Argv[0],
                         m_CountName);
            return 2;
        }
        useOwnProfile();
        ProcessEntry::configureRenderer(ProcessEntry::argumentList(m_Argc, m_Argv));
        ProcessEntry::applySceneGraphBackend();
        m_Application = std::make_unique<NimbraApplication>(m_Argc, m_Argv);
        Kelvo::Setting::Settings(Kelvo::Setting::SettingKey::ApplicationType)
            .setValue(Kelvo::Setting::SettingKey::DefaultCallingApplicationAnswer, true);
        if (!m_Application->initialize())
            return 1;
        QVector<double> starts;
        for (int i = 0; i < 7; ++i)
            starts.append(minimalWindowStart(m_MinimalWindow));
        m_Baseline = median(starts);
        if (m_Baseline <= 0 || !signIn())
            return 1;
        idleFor(s_IdleMs);
        return 0;
    }

    // A world file of the run's own in place of the built-in world; before start.
    void useWorld(const QString &worldFile) { m_WorldFile = worldFile; }

    int count() const { return m_Count; }
    double baseline() const { return m_Baseline; }
    NimbraApplication &application() const { return *m_Application; }
    QML::MainWindow *window() const { return m_Application->getMainWindow(); }

private:
    bool readArguments()
    {
        for (int i = 1; i < m_Argc; ++i) {
            if (qstrcmp(m_Argv[i], "-n") == 0 && i + 1 < m_Argc)
                m_Count = std::max(m_MinimumCount, QByteArray(m_Argv[++i]).toInt());
            else
                m_MinimalWindow = QFileInfo(QString::fromLocal8Bit(m_Argv[i])).absoluteFilePath();
        }
        return !m_MinimalWindow.isEmpty();
    }

    void useOwnProfile()
    {
        qputenv("HOME", m_Home.path().toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", m_Home.filePath(QStringLiteral("config")).toLocal8Bit());
        qputenv("XDG_DATA_HOME", m_Home.filePath(QStringLiteral("data")).toLocal8Bit());
        if (m_WorldFile.isEmpty())
            qunsetenv("KELVO_WORLD_FILE");
        else
            qputenv("KELVO_WORLD_FILE", m_WorldFile.toLocal8Bit());
    }

    bool signIn()
    {
        Kelvo::LoginHandler *login = m_Application->getClient()->getLoginHandler();
        if (!QTest::qWaitFor(
                [login] { return login->getLoginState() == Kelvo::LoginHandler::SignedOut; },
                s_TimeoutMs))
            return false;
        login->setUsername(QStringLiteral("demo@orvik.example"));
        login->setPassword(QStringLiteral("Orvik-Demo-2022"));
        login->beginSignin();
        NimbraApplication *application = m_Application.get();
        return QTest::qWaitFor([application] { return application->getMainWindow(); }, s_TimeoutMs)
            && QTest::qWaitForWindowExposed(window(), s_TimeoutMs);
    }

    int &m_Argc;
    char **m_Argv;
    int m_Count;
    int m_MinimumCount;
    const char *m_CountName;
    QString m_MinimalWindow;
    QString m_WorldFile;
    QTemporaryDir m_Home;
    std::unique_ptr<NimbraApplication> m_Application;
    double m_Baseline = 0;
};

} // namespace Bench
