#include <quor/apache_logger.h>
#include <quor/checks.h>
#include <quor/log_capture.h>
#include <quor/trace_scope.h>

#include <QtTest/QtTest>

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

private:
    static QString readAll(const QString &path);
    QTemporaryDir m_Data;
};

QString tst_ApacheLogger::readAll(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return QString::fromUtf8(file.readAll());
}

void tst_ApacheLogger::initTestCase()
{
    // Written before the log configuration is known: kept and written first.
    LOG_DEBUG << "written before the start";
    QVERIFY(
        ApacheLogger::CopyLogConfiguration(QCoreApplication::applicationDirPath(), m_Data.path()));
    QVERIFY(QFile::exists(m_Data.filePath(QStringLiteral("log4cxx.properties"))));
    QVERIFY(QFileInfo(m_Data.filePath(QStringLiteral("log4cxx.properties"))).isWritable());
    ApacheLogger::ReStart();
    QVERIFY(ApacheLogger::isRunning());
    QVERIFY(readAll(ApacheLogger::currentLogFile())
                .contains(QStringLiteral("written before the start")));
}

void tst_ApacheLogger::recordCarriesFunctionFileAndLine()
{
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

void tst_ApacheLogger::thresholdsAreLog4cxxNumbers()
{
    QCOMPARE(ApacheLogger::getLevel("AppLogger"), 10000);
    QCOMPARE(ApacheLogger::getLevel("ContactSearchLogger"), 20000);
}

void tst_ApacheLogger::stopAndRestart()
{
    const QString before = ApacheLogger::currentLogFile();
    QVERIFY(ApacheLogger::Stop());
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
    ApacheLogger::clearLogs(true);
    QDir logs(m_Data.filePath(QStringLiteral("logs")));
    LOG_INFO << "new line";
    QCOMPARE(logs.entryList(QDir::Files).size(), 1);
    QVERIFY(!readAll(ApacheLogger::currentLogFile()).contains(QStringLiteral("old line")));
    ApacheLogger::clearLogs(false);
    QVERIFY(!ApacheLogger::isRunning());
    QVERIFY(logs.entryList(QDir::Files).isEmpty());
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
    auto run = [&]() -> int {
        if (kind == 0)
            CHECK(value == 1);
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
    QCOMPARE(result, kind == 2 ? 7 : 0);
    QVERIFY(!wentOn);
}

QTEST_GUILESS_MAIN(tst_ApacheLogger)
#include "tst_apache_logger.moc"
