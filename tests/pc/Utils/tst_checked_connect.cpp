/*
 * Pins down what the CONNECT and UNIQUE_CONNECT macros give back and what they log. The tests open
 * a LogCapture before using a macro and then compare the captured lines, with a null sender or
 * receiver to provoke the failures.
 */
#include "Utils/Core/checked_connect.h"

#include <quor/log_capture.h>

#include <QtCore/QRegularExpression>
#include <QtTest/QTest>

using Quor::Core::Logging::LogCapture;

class tst_CheckedConnect : public QObject
{
    Q_OBJECT

signals:
    void ping();

private slots:
    void connectsAndLogsNothing();
    void nullReceiverIsSkipped();
    void failedConnectionLogsExpression();
    void uniqueDuplicateIsNoError();
    void uniqueNeverSucceededIsLogged();
};

void tst_CheckedConnect::connectsAndLogsNothing()
{
    LogCapture capture;
    QObject receiver;
    int calls = 0;
    QVERIFY(CONNECT(this, &tst_CheckedConnect::ping, &receiver, [&calls] { ++calls; }));
    emit ping();
    QCOMPARE(calls, 1);
    QVERIFY(capture.messages().isEmpty());
}

void tst_CheckedConnect::nullReceiverIsSkipped()
{
    LogCapture capture;
    QObject *receiver = nullptr;
    // The null receiver is caught before Qt sees it, so no Qt warning is expected here, unlike
    // with a null sender.
    QVERIFY(!CONNECT(this, &tst_CheckedConnect::ping, receiver, &QObject::deleteLater));
    QCOMPARE(
        capture.messages(),
        QStringList{
            "receiver failed. \"Signal receiver must not be NULL because it causes a crash.\""});
}

void tst_CheckedConnect::failedConnectionLogsExpression()
{
    LogCapture capture;
    tst_CheckedConnect *sender = nullptr;
    // Must come before the connection attempt. QtTest also fails the test if the announced warning
    // does not appear.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("QObject::connect.*")));
    QVERIFY(!CONNECT(sender, &tst_CheckedConnect::ping, this, &QObject::deleteLater,
                     Qt::QueuedConnection));
    // The logged text is the macro's arguments as written, so renaming sender changes the expected
    // line.
    QCOMPARE(capture.messages(),
             QStringList{"connect( sender, &tst_CheckedConnect::ping, this, &QObject::deleteLater, "
                         "Qt::QueuedConnection ) failed"});
}

void tst_CheckedConnect::uniqueDuplicateIsNoError()
{
    LogCapture capture;
    for (int i = 0; i < 2; ++i)
        UNIQUE_CONNECT(this, &tst_CheckedConnect::ping, this, &tst_CheckedConnect::deleteLater);
    QVERIFY(capture.messages().isEmpty());
    // Left connected, a later ping would schedule deletion of the test object itself.
    disconnect(this, &tst_CheckedConnect::ping, this, &tst_CheckedConnect::deleteLater);
}

void tst_CheckedConnect::uniqueNeverSucceededIsLogged()
{
    LogCapture capture;
    tst_CheckedConnect *sender = nullptr;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("QObject::connect.*")));
    UNIQUE_CONNECT(sender, &tst_CheckedConnect::ping, this, &QObject::deleteLater);
    // UNIQUE_CONNECT logs its own check name and not the arguments.
    QCOMPARE(capture.messages(), QStringList{"___uniq_conn4_chk___ failed"});
}

QTEST_GUILESS_MAIN(tst_CheckedConnect)
#include "tst_checked_connect.moc"
