// The log of the application object: what a fresh start writes, the silent
// handler while logging is off (and a fatal message that still ends the
// process), starting the log over before and after sign-in with the
// configuration printed without its secrets, and opening the log folder.
#include "nimbra_application.h"
#include "probe_environment.h"

#include <kelvo/client.h>
#include <kelvo/login_handler.h>
#include <kelvo/setting/settings.h>
#include <kelvo/utils/path.h>
#include <quor/log_capture.h>

#include <QtCore/QTemporaryDir>
#include <QtGui/QDesktopServices>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <csignal>
#include <cstdio>

using Kelvo::Setting::SettingKey;
using Quor::Core::Logging::LogCapture;

namespace {

const char FatalProbeArgument[] = "--fatal-probe";
const char User[] = "ann@test.example";
const char Password[] = "Ann-Secret-Pw-1";

// Every secret of the world file; none may reach the log.
const QStringList &worldSecrets()
{
    static const QStringList secrets{QLatin1String(Password),
                                     QStringLiteral("Lars-Secret-Pw-2"),
                                     QStringLiteral("client-id-383-secret"),
                                     QStringLiteral("client-key-384-secret"),
                                     QStringLiteral("Url-Pass-464"),
                                     QStringLiteral("tok464abcdef"),
                                     QStringLiteral("eyJhbGciOiJIUzI1NiJ9.eyJzdWIiOiJhbm4ifQ.c2ln"),
                                     QStringLiteral("A1b2C3d4E5f6G7h8I9j0K1l2M3n4")};
    return secrets;
}

// All log files of the data folder, oldest first, as one text.
QString logText()
{
    QDir logs(Kelvo::Utils::Path::writableDataPath() + QStringLiteral("/logs"));
    QString text;
    const QStringList names = logs.entryList({QStringLiteral("*.log")}, QDir::Files, QDir::Name);
    for (const QString &name : names) {
        QFile file(logs.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            text += QString::fromUtf8(file.readAll());
    }
    return text;
}

// In the probe process: logging switched off as the settings page does it,
// then a Qt warning and a fatal message.
int runFatalProbe(Application &application)
{
    Kelvo::Setting::Settings().setValue(SettingKey::BasicLogging, false);
    application.enableBasicLogging(false);
    qWarning("probe warning while logging is off");
    std::printf("warned\n");
    std::fflush(stdout);
    qFatal("probe fatal while logging is off");
    return 0;
}

} // namespace

// Receives what QDesktopServices would open.
class UrlReceiver : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> opened;

public slots:
    void open(const QUrl &url) { opened.append(url); }
};

class tst_LogMaintenance : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void freshStartLogs();
    void qtMessagesFollowBasicLogging();
    void fatalMessageAbortsWhileLoggingIsOff();
    void startingOverBeforeSignIn();
    void startingOverAfterSignInMasksSecrets();
    void logFolderOpensAsLocalFile();

private:
    LogCapture m_StartCapture;
    NimbraApplication *m_Application = nullptr;
};

void tst_LogMaintenance::initTestCase()
{
    m_Application = qobject_cast<NimbraApplication *>(QCoreApplication::instance());
    QVERIFY(m_Application);
    qputenv("KELVO_WORLD_FILE", PELLAM_TEST_WORLD);
    QVERIFY(m_Application->initialize());
}

void tst_LogMaintenance::freshStartLogs()
{
    QVERIFY(QFileInfo(Kelvo::Utils::Path::writableDataPath() + QStringLiteral("/logs")).isDir());
    const QString log = logText();
    QVERIFY(log.contains(QStringLiteral("Logging initialized")));
    // Nothing named "crashreporter.exe" lies beside the test program.
    QVERIFY(log.contains(QStringLiteral(
        "Unable to find crash reporting application. Crash reporting will be unavailable.")));
    QVERIFY(m_StartCapture.contains(QStringLiteral(
        "Unable to find crash reporting application. Crash reporting will be unavailable.")));
}

void tst_LogMaintenance::qtMessagesFollowBasicLogging()
{
    QSignalSpy enabled(m_Application, &Application::basicLoggingEnabled);
    LogCapture capture;
    m_Application->enableBasicLogging(false);
    qWarning("a warning while logging is off");
    QVERIFY(!capture.contains(QStringLiteral("a warning while logging is off")));

    m_Application->enableBasicLogging(true);
    qWarning("a warning while logging is on");
    QVERIFY(capture.contains(QStringLiteral("a warning while logging is on")));
    QCOMPARE(enabled.count(), 2);
    QCOMPARE(enabled.at(0).at(0).toBool(), false);
    QCOMPARE(enabled.at(1).at(0).toBool(), true);
}

void tst_LogMaintenance::fatalMessageAbortsWhileLoggingIsOff()
{
    QTemporaryDir home;
    QProcess probe;
    probe.setProcessEnvironment(probeEnvironment(home.path()));
    probe.start(QCoreApplication::applicationFilePath(), {QLatin1String(FatalProbeArgument)});
    QVERIFY(probe.waitForFinished(60000));
    QCOMPARE(probe.exitStatus(), QProcess::CrashExit);
    QCOMPARE(probe.exitCode(), SIGABRT);
    QVERIFY(probe.readAllStandardOutput().contains("warned"));

    QDir logs(home.filePath(QStringLiteral("data/Orvik/PellamData/logs")));
    QString log;
    const QStringList names = logs.entryList({QStringLiteral("*.log")}, QDir::Files);
    for (const QString &name : names) {
        QFile file(logs.filePath(name));
        QVERIFY(file.open(QIODevice::ReadOnly));
        log += QString::fromUtf8(file.readAll());
    }
    QVERIFY(log.contains(QStringLiteral("Logging initialized")));
    QVERIFY(!log.contains(QStringLiteral("probe warning")));
    QVERIFY(!log.contains(QStringLiteral("probe fatal")));
}

void tst_LogMaintenance::startingOverBeforeSignIn()
{
    QVERIFY(!m_Application->getConfig());
    QSignalSpy cleared(m_Application, &Application::clearLogs);
    LogCapture capture;
    m_Application->deleteLogFiles();
    QVERIFY(capture.contains(QStringLiteral("Log files removed. Starting over.")));
    QVERIFY(capture.contains(QStringLiteral("no config available to print out")));
    QCOMPARE(cleared.count(), 1);
    const QString log = logText();
    QVERIFY(!log.contains(QStringLiteral("Logging initialized")));
    QVERIFY(log.contains(QStringLiteral("Log files removed. Starting over.")));
}

void tst_LogMaintenance::startingOverAfterSignInMasksSecrets()
{
    Kelvo::LoginHandler *login = m_Application->getClient()->getLoginHandler();
    QTRY_COMPARE_WITH_TIMEOUT(login->getLoginState(), Kelvo::LoginHandler::SignedOut, 20000);
    QVERIFY(login->signIn(QLatin1String(User), QLatin1String(Password)));
    QTRY_VERIFY_WITH_TIMEOUT(m_Application->getConfig(), 20000);

    LogCapture capture;
    m_Application->deleteLogFiles();
    QVERIFY(!capture.contains(QStringLiteral("no config available to print out")));
    QVERIFY(capture.contains(QStringLiteral("  talk-first")));
    QVERIFY(capture.contains(QStringLiteral("  64")));
    QVERIFY(capture.contains(
        QStringLiteral("  https://ann:********@e911.test.example/verify?token=********&user=ann")));
    const QString log = logText();
    QVERIFY(log.contains(QStringLiteral("Log files removed. Starting over.")));
    QVERIFY(log.contains(QStringLiteral("talk-first")));
    for (const QString &secret : worldSecrets())
        QVERIFY2(!log.contains(secret), qPrintable(secret));
}

void tst_LogMaintenance::logFolderOpensAsLocalFile()
{
    UrlReceiver receiver;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &receiver, "open");
    m_Application->openLogFolder();
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    const QUrl expected
        = QUrl::fromLocalFile(Kelvo::Utils::Path::writableDataPath() + QStringLiteral("/logs"));
    QCOMPARE(receiver.opened, QList<QUrl>{expected});
    QVERIFY(receiver.opened.at(0).isLocalFile());
}

PELLAM_TEST_ENTRY(int argc, char *argv[])
{
    NimbraApplication application(argc, argv);
    if (QCoreApplication::arguments().contains(QLatin1String(FatalProbeArgument)))
        return runFatalProbe(application);
    tst_LogMaintenance test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_log_maintenance.moc"
