// The simulated server's updates domain: offered versions, their download
// and the update checks of a session.
#include "server_test_world.h"

// Each test builds its own Fixture, waits for ready(), then acts as the server's world through
// test.scenario and watches the signals of test.client. A spy has to exist before the call that
// sets off its signal, because QSignalSpy records nothing emitted before it was made.
class TestKelvoServerUpdates : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { m_Dir.prepareSettings(); }
    // Qt Test calls init() before each test function and before each data row, so both rows of
    // triggeredUpdateNeverRunsAnything() get their own clearing.
    void init() { m_Dir.clearForCase(); }

    void newVersionIsReported();
    void triggeredUpdateNeverRunsAnything_data();
    void triggeredUpdateNeverRunsAnything();
    void updateReportsReachTheClient();
    void sessionChecksForTheOfferedVersionAgain();

private:
    QString path(const QString &name) const { return m_Dir.filePath(name); }

    ServerTestFolder m_Dir;
};

void TestKelvoServerUpdates::newVersionIsReported()
{
    Fixture test(m_Dir.path());
    QVERIFY(test.ready());
    QSignalSpy found(&test.client, &Client::newVersionFound);
    test.scenario.newVersion(QStringLiteral("23.1"), true,
                             QStringLiteral("https://updates.test/23.1"));
    QVERIFY(found.wait());
    // The arguments are checked by position: 0 is the already-downloaded flag, which
    // triggeredUpdateNeverRunsAnything() passes explicitly, and 4 is the link. The version text is
    // not compared.
    QCOMPARE(found.first().at(0).toBool(), false);
    QCOMPARE(found.first().at(1).toBool(), true);
    QCOMPARE(found.first().at(2).toBool(), true);
    QCOMPARE(found.first().at(4).toUrl(), QUrl(QStringLiteral("https://updates.test/23.1")));
}

// Nothing is downloaded or run: a package counted as downloaded fails to
// start the updater, one that is not waits for the world's download events.
void TestKelvoServerUpdates::triggeredUpdateNeverRunsAnything_data()
{
    // updaterErrors is the expected number of errorInStartingUpdater signals, and logged is the
    // text that shows the trigger was handled.
    QTest::addColumn<bool>("isAlreadyDownloaded");
    QTest::addColumn<int>("updaterErrors");
    QTest::addColumn<QString>("logged");
    QTest::newRow("downloaded") << true << 1 << "cannot be installed: there is no updater program";
    QTest::newRow("not downloaded") << false << 0 << "its download is left to the world's events";
}

void TestKelvoServerUpdates::triggeredUpdateNeverRunsAnything()
{
    QFETCH(bool, isAlreadyDownloaded);
    QFETCH(int, updaterErrors);
    QFETCH(QString, logged);
    // Declared before the fixture and so destroyed after it: the capture exists for the fixture's
    // whole life.
    LogCapture capture;
    Fixture test(m_Dir.path());
    QVERIFY(test.ready());
    QSignalSpy found(&test.client, &Client::newVersionFound);
    test.scenario.newVersionFound(QStringLiteral("23.2"), isAlreadyDownloaded, false, true, true,
                                  QStringLiteral("https://updates.test/23.2"));
    QVERIFY(found.wait());
    QCOMPARE(found.first().at(0).toBool(), isAlreadyDownloaded);
    QCOMPARE(found.first().at(3).toBool(), true);
    QSignalSpy noUpdater(&test.client, &Client::errorInStartingUpdater);
    test.client.updateTriggered();
    test.client.updateRejected();
    // Waiting for the log text comes first, as it gives the zero of the "not downloaded" row its
    // meaning: without it the count could be read before the trigger was handled.
    QTRY_VERIFY(logMentions(capture, logged));
    const QStringList requests = journalNames(test.scenario, QStringLiteral("request"));
    QVERIFY(requests.contains(QStringLiteral("updateTriggered")));
    QVERIFY(requests.contains(QStringLiteral("updateRejected")));
    QCOMPARE(noUpdater.count(), updaterErrors);
}

// The download and updater reports of the world reach the client with their arguments.
void TestKelvoServerUpdates::updateReportsReachTheClient()
{
    Fixture test(m_Dir.path());
    QVERIFY(test.ready());
    QSignalSpy none(&test.client, &Client::noNewUpdate);
    QSignalSpy progress(&test.client, &Client::downloadInProgress);
    QSignalSpy failed(&test.client, &Client::updateDownloadError);
    QSignalSpy updater(&test.client, &Client::errorInStartingUpdater);
    test.scenario.noNewUpdate();
    test.scenario.downloadInProgress(50, 200);
    test.scenario.updateDownloadError(true);
    // This report goes in as a raw event chosen by its "kind" text, and dispatch() has to accept
    // it.
    QVERIFY(test.scenario.dispatch(
        {{QStringLiteral("kind"), QStringLiteral("errorInStartingUpdater")}}));
    // Only the report sent last is waited for. The other three are then compared at once, so the
    // test also relies on reports arriving in the order they were sent.
    QTRY_COMPARE(updater.count(), 1);
    QCOMPARE(none.count(), 1);
    QCOMPARE(progress.count(), 1);
    QCOMPARE(progress.first().at(0).toLongLong(), 50);
    QCOMPARE(progress.first().at(1).toLongLong(), 200);
    QCOMPARE(failed.count(), 1);
    QCOMPARE(failed.first().at(0).toBool(), true);
}

// The session knows whether a version is offered and reports it again on request.
void TestKelvoServerUpdates::sessionChecksForTheOfferedVersionAgain()
{
    Fixture test(m_Dir.path());
    QVERIFY(test.ready());
    QVERIFY(test.signIn(QStringLiteral("ann@test.example"), QStringLiteral("ann-pw")));
    VersionUpdateControl::VersionUpdateHandler *handler
        = test.client.currentSession()->getVersionUpdateHandler();
    QVERIFY(handler);
    QCOMPARE(handler->getApplicationState(), 0);
    QVERIFY(!handler->getUpdateAvailable());
    QSignalSpy none(&test.client, &Client::noNewUpdate);
    // With nothing offered yet, the check must be answered by noNewUpdate.
    handler->checkForUpdate(true, false, 1);
    QVERIFY(none.wait());

    QSignalSpy found(&test.client, &Client::newVersionFound);
    test.scenario.newVersionFound(QStringLiteral("23.3"), true, true, true, false,
                                  QStringLiteral("https://updates.test/23.3"));
    QVERIFY(found.wait());
    QVERIFY(handler->getUpdateAvailable());
    handler->checkForUpdate(true, false, 1);
    // wait() returns true only for a further emission, so the event's own report cannot satisfy
    // it. The total is then 2: one from the event, one from the check.
    QVERIFY(found.wait());
    QCOMPARE(found.count(), 2);
    const QList<QVariant> again = found.last();
    QCOMPARE(again.at(0).toBool(), true);
    QCOMPARE(again.at(1).toBool(), true);
    // The event was given false as its fourth flag, but the repeated report carries true here, so
    // it is not a plain replay.
    QCOMPARE(again.at(3).toBool(), true);
    QVERIFY(journalNames(test.scenario, QStringLiteral("request"))
                .contains(QStringLiteral("checkForUpdate")));
    handler->setArgumentsForUpdater(QStringLiteral("--quiet"));
    QCOMPARE(handler->getArgumentsForUpdater(), QStringLiteral("--quiet"));
}

QTEST_MAIN(TestKelvoServerUpdates)
#include "tst_kelvo_server_updates.moc"
