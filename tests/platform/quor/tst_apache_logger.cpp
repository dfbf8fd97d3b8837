/*
 * Checks the logger by its results: the files in a temporary data folder, the records caught by
 * LogCapture and the text on stderr. The slots share that folder and the logger's static state, so
 * initTestCase() has to copy the configuration and start the logger before the others run. A slot
 * that stops the logger or changes its limits restarts it before it ends, so the next slot finds
 * it running. Most checks log a line and read the current file at once, which requires a record to
 * be in the file when its statement is done.
 */
#include <quor/apache_logger.h>
#include <quor/checks.h>
#include <quor/log_capture.h>
#include <quor/trace_scope.h>

#include "../../resource_limit.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryFile>
#include <QtTest/QTest>

#include <csignal>
#include <sys/file.h>
#include <unistd.h>

using Quor::Core::Logging::ApacheLogger;
using Quor::Core::Logging::LogCapture;

class tst_ApacheLogger : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void recordCarriesFunctionFileAndLine();
    void thresholdsAreLog4cxxNumbers();
    void stopAndRestart();
    void clearLogsRemovesFiles();
    void checksLogTheExpression_data();
    void checksLogTheExpression();
    void logFilesAreOwnerOnly();
    void recordTextIsSafe_data();
    void recordTextIsSafe();
    void longRecordIsCut();
    void failedWritesAreDroppedAndReported();
    void folderKeepsTheNewestFiles();
    void fileInUseIsNeverRemoved();

private:
    static QString readAll(const QString &path);
    void configureLimits(int maxFiles, int maxFileBytes);
    QStringList logFiles() const;
    QTemporaryDir m_Data;
};

// Runs a block with stderr going to a file, and gives what it wrote.
class StderrCapture
{
public:
    // Keeps a duplicate of the real stderr, so that restore() can put it back after descriptor 2
    // has been pointed at the file.
    StderrCapture()
        : m_Saved(::dup(STDERR_FILENO))
    {
        // The temporary file has no descriptor until it is opened, and the dup2() below needs one.
        m_File.open();
        // Text still buffered from earlier belongs to the real stderr and is pushed out before the
        // switch.
        std::fflush(stderr);
        ::dup2(m_File.handle(), STDERR_FILENO);
    }
    // Covers a test that returns early from a failed check: stderr comes back even if text() was
    // never called.
    ~StderrCapture() { restore(); }
    QString text()
    {
        // Reading ends the capture: what is written to stderr after this call goes to its usual
        // place.
        restore();
        m_File.seek(0);
        return QString::fromLocal8Bit(m_File.readAll());
    }

private:
    // Runs from both text() and the destructor. The value -1 marks the work as done, so the second
    // call neither switches nor closes a descriptor again.
    void restore()
    {
        if (m_Saved < 0)
            return;
        // Flushed while descriptor 2 still leads to the file, so buffered output is counted as
        // captured.
        std::fflush(stderr);
        ::dup2(m_Saved, STDERR_FILENO);
        ::close(m_Saved);
        m_Saved = -1;
    }
    int m_Saved;
    QTemporaryFile m_File;
};

QString tst_ApacheLogger::readAll(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return QString::fromUtf8(file.readAll());
}

// Rewrites the limits in the copied configuration. The logger is not told, so callers follow up
// with ReStart().
void tst_ApacheLogger::configureLimits(int maxFiles, int maxFileBytes)
{
    QFile config(m_Data.filePath(QStringLiteral("log4cxx.properties")));
    QVERIFY(config.open(QIODevice::ReadOnly));
    QByteArray text = config.readAll();
    config.close();
    QVERIFY(config.open(QIODevice::WriteOnly | QIODevice::Truncate));
    for (QByteArray line : text.split('\n')) {
        // Limits from an earlier call are left out, so each key stands in the file once, with the
        // new value.
        if (!line.startsWith("pellam.logs."))
            config.write(line + '\n');
    }
    // The file is closed when config goes out of scope, so the new limits are written out before
    // the caller can restart the logger.
    config.write("pellam.logs.maxFiles=" + QByteArray::number(maxFiles) + '\n');
    config.write("pellam.logs.maxFileBytes=" + QByteArray::number(maxFileBytes) + '\n');
}

QStringList tst_ApacheLogger::logFiles() const
{
    return QDir(m_Data.filePath(QStringLiteral("logs"))).entryList(QDir::Files);
}

void tst_ApacheLogger::initTestCase()
{
    // The product link case of recordTextIsSafe() relies on this registration. The second one
    // differs only in case and must not alter the result.
    ApacheLogger::hideLinkPayloads(QStringLiteral("nimbra"));
    ApacheLogger::hideLinkPayloads(QStringLiteral("Nimbra")); // the same scheme again
    // Written before the log configuration is known: kept and written first.
    LOG_DEBUG << "written before the start";
    QVERIFY(
        ApacheLogger::CopyLogConfiguration(QCoreApplication::applicationDirPath(), m_Data.path()));
    QVERIFY(QFile::exists(m_Data.filePath(QStringLiteral("log4cxx.properties"))));
    // configureLimits() writes to this copy later.
    QVERIFY(QFileInfo(m_Data.filePath(QStringLiteral("log4cxx.properties"))).isWritable());
    ApacheLogger::ReStart();
    QVERIFY(ApacheLogger::isRunning());
    QVERIFY(readAll(ApacheLogger::currentLogFile())
                .contains(QStringLiteral("written before the start")));
}

void tst_ApacheLogger::recordCarriesFunctionFileAndLine()
{
    // Names the line of the log statement directly below, so the two lines must stay together.
    const int line = __LINE__ + 1;
    LOG_INFO << "hello " << 42 << ' ' << true << ' ' << QStringLiteral("wörld");
    const QString file = ApacheLogger::currentLogFile();
    QVERIFY(file.startsWith(m_Data.path() + QStringLiteral("/logs/")));
    const QString text = readAll(file);
    QVERIFY2(text.contains(QStringLiteral("hello 42 true wörld")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("tst_apache_logger.cpp:%1").arg(line)));
    QVERIFY(text.contains(QStringLiteral("recordCarriesFunctionFileAndLine")));
    QVERIFY(text.contains(QStringLiteral("AppLogger")));
}

// On the log4cxx scale 10000 is DEBUG and 20000 is INFO, so the two loggers have different
// thresholds.
void tst_ApacheLogger::thresholdsAreLog4cxxNumbers()
{
    QCOMPARE(ApacheLogger::getLevel("AppLogger"), 10000);
    QCOMPARE(ApacheLogger::getLevel("ContactSearchLogger"), 20000);
}

void tst_ApacheLogger::stopAndRestart()
{
    // Remembered before the stop, because the restart may go on in another file.
    const QString before = ApacheLogger::currentLogFile();
    QVERIFY(ApacheLogger::Stop());
    // Stop() returns true only when it ended a running logger; the second call finds none.
    QVERIFY(!ApacheLogger::Stop());
    LOG_ERROR << "written while stopped";
    QVERIFY(!readAll(before).contains(QStringLiteral("written while stopped")));
    ApacheLogger::ReStart();
    LOG_ERROR << "written after restart";
    QVERIFY(
        readAll(ApacheLogger::currentLogFile()).contains(QStringLiteral("written after restart")));
}

void tst_ApacheLogger::clearLogsRemovesFiles()
{
    LOG_INFO << "old line";
    // With true the logger goes on after clearing, so the next record lands in the one file left.
    // With false, used further down, it stays stopped and the folder stays empty.
    ApacheLogger::clearLogs(true);
    QDir logs(m_Data.filePath(QStringLiteral("logs")));
    LOG_INFO << "new line";
    QCOMPARE(logs.entryList(QDir::Files).size(), 1);
    QVERIFY(!readAll(ApacheLogger::currentLogFile()).contains(QStringLiteral("old line")));
    ApacheLogger::clearLogs(false);
    QVERIFY(!ApacheLogger::isRunning());
    QVERIFY(logs.entryList(QDir::Files).isEmpty());
    // The slots that follow expect a running logger.
    ApacheLogger::ReStart();
}

void tst_ApacheLogger::checksLogTheExpression_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("expected");
    QTest::newRow("check") << 0 << QStringLiteral("value == 1 failed");
    QTest::newRow("return") << 1
                            << QStringLiteral("value == 1 failed. Returning from failed assertion");
    QTest::newRow("return value")
        << 2
        << QStringLiteral("value == 1 failed. Returning from failed assertion with return value");
}

void tst_ApacheLogger::checksLogTheExpression()
{
    QFETCH(int, kind);
    QFETCH(QString, expected);
    LogCapture capture;
    const int value = 2;
    bool wentOn = false;
    // The failing check sits in a lambda, so that a return made by the macro ends only the lambda
    // and the slot can examine what happened.
    auto run = [&]() -> int {
        if (kind == 0)
            CHECK(value == 1);
        // CHECK_RETURN returns without a value, which does not fit a lambda returning int, hence
        // the inner one. The flag wentOn would be set if the macro did not leave.
        if (kind == 1)
            [&] {
                CHECK_RETURN(value == 1);
                wentOn = true;
            }();
        if (kind == 2)
            CHECK_RETURN_VAL(value == 1, 7);
        return 0;
    };
    const int result = run();
    QCOMPARE(capture.messages(), QStringList{expected});
    QCOMPARE(capture.records().first().level, int(Quor::Core::Logging::Error));
    // Only kind 2 returns through the macro, with 7; the other two reach the return of 0.
    QCOMPARE(result, kind == 2 ? 7 : 0);
    QVERIFY(!wentOn);
}

void tst_ApacheLogger::logFilesAreOwnerOnly()
{
    // Qt reports the owner's bits and the current user's bits separately, and both are set because
    // the test owns the files. Comparing for equality also rules out group and other bits: modes
    // 0700 and 0600.
    const QFile::Permissions folder = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
        | QFile::ReadUser | QFile::WriteUser | QFile::ExeUser;
    const QFile::Permissions file
        = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;
    QCOMPARE(QFileInfo(m_Data.filePath(QStringLiteral("logs"))).permissions(), folder);
    QCOMPARE(QFileInfo(ApacheLogger::currentLogFile()).permissions(), file);
}

void tst_ApacheLogger::recordTextIsSafe_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("written");
    // The line break must come out as a visible backslash and n, so that the text cannot pass for
    // a second record.
    QTest::newRow("newline") << QStringLiteral("arg\n2026-01-01 00:00:00.000 [1] ERROR forged")
                             << QStringLiteral("arg\\n2026-01-01 00:00:00.000 [1] ERROR forged");
    QTest::newRow("escape") << QStringLiteral("a\x1b[2Jb\r") << QStringLiteral("a\\x1b[2Jb\\r");
    QTest::newRow("meeting password")
        << QStringLiteral("--vxmeet:https://meet.example/j/1?pwd=Secret-99&lang=en")
        << QStringLiteral("--vxmeet:https://meet.example/j/1?pwd=***&lang=en");
    // A hidden value ends at the next "&" or "#": in the row above lang=en survives, and here the
    // fragment #top does.
    QTest::newRow("token")
        << QStringLiteral("GET https://a.example/x?user=ann&access_token=abc.def#top")
        << QStringLiteral("GET https://a.example/x?user=ann&access_token=***#top");
    QTest::newRow("password in the fragment")
        << QStringLiteral("https://meet.example/j/1#pwd=Secret-99")
        << QStringLiteral("https://meet.example/j/1#pwd=***");
    // The payload is replaced by its length, 12 characters here, while the word "token:" before it
    // and the tel link after it stay as they are.
    QTest::newRow("product link") << QStringLiteral("token: --nimbra:QUJDREVGRw== --tel:123")
                                  << QStringLiteral("token: --nimbra:<12 characters> --tel:123");
    // Guards against hiding too much: an equals sign between spaces and a tab pass unchanged.
    QTest::newRow("plain") << QStringLiteral("key = value, tab\there")
                           << QStringLiteral("key = value, tab\there");
}

void tst_ApacheLogger::recordTextIsSafe()
{
    QFETCH(QString, message);
    QFETCH(QString, written);
    LOG_INFO << "outside text: " << message;
    const QStringList lines = readAll(ApacheLogger::currentLogFile()).split(QLatin1Char('\n'));
    // The file ends with a line break, so split() yields an empty last part and the newest record
    // is the one before it: "a\nb\n" gives three parts, with "b" at index 1.
    const QString last = lines.at(lines.size() - 2);
    QVERIFY2(last.endsWith(QStringLiteral("outside text: ") + written), qPrintable(last));
}

void tst_ApacheLogger::longRecordIsCut()
{
    LogCapture capture;
    // The byte limit falls inside the two-byte character: one byte would still fit, but half a
    // character must not be kept. Both bytes go, and with the 1000 that follow the record reports
    // 1002 bytes cut.
    LOG_INFO << QByteArray(ApacheLogger::MaxMessageBytes - 1, 'a') << "\xc3\xa9"
             << QByteArray(1000, 'b');
    const QString message = capture.messages().value(0);
    QCOMPARE(message,
             QString(ApacheLogger::MaxMessageBytes - 1, QLatin1Char('a'))
                 + QStringLiteral(" [... 1002 more bytes cut]"));
}

void tst_ApacheLogger::failedWritesAreDroppedAndReported()
{
    const QString file = ApacheLogger::currentLogFile();
    StderrCapture errors;
    {
        // Every write fails with EFBIG instead of raising SIGXFSZ, as on a full disk.
        std::signal(SIGXFSZ, SIG_IGN);
        // Leaves room for 100 more bytes, less than one record with its 100 x needs. The first
        // record may therefore be written in part, which is why 19 or 20 dropped records are
        // accepted below.
        const ResourceLimit full(RLIMIT_FSIZE, rlim_t(QFileInfo(file).size() + 100));
        for (int i = 0; i < 20; ++i)
            LOG_INFO << "written to a full disk " << i << ' ' << QByteArray(100, 'x');
    }
    // The limit's scope has ended, so this write succeeds, and the logger can add its note about
    // the dropped records to the file.
    LOG_INFO << "written again";
    const QString told = errors.text();
    // Twenty failures in a row give a single message on stderr.
    QCOMPARE(told.count(QStringLiteral("Log records are dropped")), 1);
    QVERIFY2(told.contains(QStringLiteral("File too large")), qPrintable(told));
    const QString text = readAll(file);
    QVERIFY(text.contains(QStringLiteral("written again")));
    QVERIFY2(text.contains(QRegularExpression(
                 QStringLiteral("(19|20) log records were dropped because the log could not be "
                                "written: .*File too large"))),
             qPrintable(text.right(400)));
}

void tst_ApacheLogger::folderKeepsTheNewestFiles()
{
    configureLimits(4, 2000);
    for (int start = 0; start < 50; ++start) {
        ApacheLogger::ReStart();
        LOG_INFO << "start " << start;
    }
    QCOMPARE(logFiles().size(), 4);
    // The hundred records carry more than 10000 bytes against a limit of 2000 per file, so the
    // logger has to roll over several times and still keep four files.
    for (int i = 0; i < 100; ++i)
        LOG_INFO << "rolling " << i << ' ' << QByteArray(100, 'r');
    QCOMPARE(logFiles().size(), 4);
    // A file may run past its limit, but by less than 400 bytes.
    for (const QString &name : logFiles())
        QVERIFY(QFileInfo(m_Data.filePath(QStringLiteral("logs/") + name)).size() < 2000 + 400);
    QVERIFY(readAll(ApacheLogger::currentLogFile()).contains(QStringLiteral("rolling 99")));
    // Wide limits again, so that later slots are not disturbed by rolling or removal.
    configureLimits(10, 10 * 1024 * 1024);
    ApacheLogger::ReStart();
}

// Another instance writes the oldest file: it holds a shared lock on it.
void tst_ApacheLogger::fileInUseIsNeverRemoved()
{
    // The date in the name makes this the oldest file and so the first candidate for removal.
    const QString inUse
        = m_Data.filePath(QStringLiteral("logs/pellam_20000101-000000-000_1_0001.log"));
    QFile other(inUse);
    QVERIFY(other.open(QIODevice::WriteOnly));
    // A flock() lock belongs to the opened file, not to the process, so this handle can play the
    // other instance within the same program.
    QCOMPARE(::flock(other.handle(), LOCK_SH), 0);
    configureLimits(2, 10 * 1024 * 1024);
    // Five starts against a limit of two files make sure that the removal reaches the oldest file.
    for (int start = 0; start < 5; ++start)
        ApacheLogger::ReStart();
    QVERIFY(QFileInfo::exists(inUse));
    QCOMPARE(logFiles().size(), 2 + 1); // the file in use comes on top of the limit
    // Closing the only handle releases the lock, and the next start may remove the file.
    other.close();
    ApacheLogger::ReStart();
    QVERIFY(!QFileInfo::exists(inUse));
    configureLimits(10, 10 * 1024 * 1024);
    ApacheLogger::ReStart();
}

QTEST_GUILESS_MAIN(tst_ApacheLogger)
#include "tst_apache_logger.moc"
