// The crash reporter: a process that crashes starts the crash service with
// the report, the build, the crash reporter application and how to restart
// the program, and dies of its signal.
#include <kelvo/utils/crash_handling/crash_reporter.h>
#include <quor/log_capture.h>

#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

#include <csignal>
#include <cstdlib>

using Kelvo::Utils::CrashHandling::CrashReporter;

namespace {

// Marks a start of this same binary that is meant to crash; the test passes it ahead of the
// folder, and the entry point looks for it before running any tests.
const char CrashProbeArgument[] = "--crash-probe";

// In the probe process: sets the reporter up as the application does and crashes.
int runCrashProbe(const QString &folder)
{
    CrashReporter reporter;
    reporter.setCrashReporterExe(folder + QStringLiteral("/crashreporter.exe"));
    // One restart argument contains a blank, so the test notices if the list is joined and split
    // again on its way to the service.
    reporter.setRestartOptions(QStringLiteral("/opt/pellam/pellam"),
                               {QStringLiteral("--minimized"), QStringLiteral("two words")});
    reporter.setBuildVersion(QStringLiteral("22.7.3.269"));
    // A refused installation ends the probe with a normal exit and code 2, which the test's
    // CrashExit check tells apart from the intended abort.
    if (!reporter.installExceptionHandler(folder + QStringLiteral("/NimbraCrashService.exe"),
                                          folder + QStringLiteral("/dumps")))
        return 2;
    std::abort();
}

// A crash service that writes its arguments, one a line, beside itself.
void writeService(const QString &folder)
{
    QFile service(folder + QStringLiteral("/NimbraCrashService.exe"));
    QVERIFY(service.open(QIODevice::WriteOnly));
    // printf repeats its format for each argument, so "two words" stays on one line. The list is
    // written under a temporary name and renamed once complete, so the polling test never finds a
    // half-written arguments.txt.
    service.write("#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$(dirname \"$0\")/arguments.tmp\"\n"
                  "mv \"$(dirname \"$0\")/arguments.tmp\" \"$(dirname \"$0\")/arguments.txt\"\n");
    // Closing flushes the script and gives up the write handle; Linux refuses to execute a file
    // that is still open for writing.
    service.close();
    QVERIFY(service.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                   | QFileDevice::ExeOwner));
}

} // namespace

class tst_CrashReporter : public QObject
{
    Q_OBJECT

private slots:
    void crashIsHandedToTheService();
    void missingServiceIsRefused();
};

void tst_CrashReporter::crashIsHandedToTheService()
{
    QTemporaryDir folder;
    writeService(folder.path());
    QProcess probe;
    probe.start(QCoreApplication::applicationFilePath(),
                {QLatin1String(CrashProbeArgument), folder.path()});
    QVERIFY(probe.waitForStarted());
    // Read while the probe runs, because QProcess reports 0 after the process has finished; the
    // report's file name is built from it.
    const qint64 pid = probe.processId();
    QVERIFY(probe.waitForFinished(30000));
    QCOMPARE(probe.exitStatus(), QProcess::CrashExit);
    QCOMPARE(probe.exitCode(), SIGABRT);

    QFile arguments(folder.filePath(QStringLiteral("arguments.txt")));
    // The service is not this test's child and may still be writing after the probe has died, so
    // its output is polled for.
    QTRY_VERIFY_WITH_TIMEOUT(arguments.exists(), 10000);
    QVERIFY(arguments.open(QIODevice::ReadOnly));
    const QStringList seen = QString::fromLocal8Bit(arguments.readAll()).split('\n');
    const QString report = folder.filePath(QStringLiteral("dumps/crash-%1.txt").arg(pid));
    // Each of the ten arguments ends in a newline, so the split gives eleven parts, the last one
    // empty.
    const QStringList expected{QStringLiteral("--report"),
                               report,
                               QStringLiteral("--build"),
                               QStringLiteral("22.7.3.269"),
                               QStringLiteral("--reporter"),
                               folder.filePath(QStringLiteral("crashreporter.exe")),
                               QStringLiteral("--restart"),
                               QStringLiteral("/opt/pellam/pellam"),
                               QStringLiteral("--minimized"),
                               QStringLiteral("two words"),
                               QString()};
    QCOMPARE(seen, expected);
    QFile reportFile(report);
    QVERIFY(reportFile.open(QIODevice::ReadOnly));
    // With SIGABRT being 6 on Linux, the report must start with "signal=6"; the newline keeps a
    // number such as 61 from matching.
    QVERIFY(reportFile.readAll().startsWith("signal=" + QByteArray::number(SIGABRT) + '\n'));
}

void tst_CrashReporter::missingServiceIsRefused()
{
    QTemporaryDir folder;
    Quor::Core::Logging::LogCapture capture;
    CrashReporter reporter;
    QVERIFY(!reporter.installExceptionHandler(folder.filePath(QStringLiteral("none.exe")),
                                              folder.path()));
    QVERIFY(!reporter.isInstalled());
    QVERIFY(capture.messages().join('\n').contains(QStringLiteral("does not exist")));
}

PELLAM_TEST_ENTRY(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    // Must come before qExec, which would take the probe argument for one of its own. Three
    // arguments are the program, the marker and the folder.
    if (arguments.size() == 3 && arguments.at(1) == QLatin1String(CrashProbeArgument))
        return runCrashProbe(arguments.at(2));
    tst_CrashReporter test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_crash_reporter.moc"
