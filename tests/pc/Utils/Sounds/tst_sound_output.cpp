// What the players send to the audio output really sounds: a private sound
// server with a null sink records the ring while it plays and silence once it
// is stopped. Skipped where the sound server's programs are not installed.
#include "Utils/Sounds/incoming_call_player.h"

#include <kelvo/client.h>
#include <kelvo/sim/scenario.h>

#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QtEndian>
#include <QtTest/QtTest>

#include <memory>

namespace {

constexpr int kRecordMs = 2500;

// The loudest sample of what the null sink's monitor records for a while.
int recordedPeak()
{
    QProcess recorder;
    recorder.start(QStringLiteral("parec"),
                   {QStringLiteral("-d"), QStringLiteral("pellam_null.monitor"),
                    QStringLiteral("--format=s16le"), QStringLiteral("--channels=1"),
                    QStringLiteral("--rate=22050")});
    if (!recorder.waitForStarted())
        return -1;
    QTest::qWait(kRecordMs);
    recorder.terminate();
    recorder.waitForFinished();
    const QByteArray data = recorder.readAllStandardOutput();
    if (data.isEmpty())
        return -1;
    int peak = 0;
    for (int i = 0; i + 1 < data.size(); i += 2)
        peak = qMax(peak, qAbs(int(qFromLittleEndian<qint16>(data.constData() + i))));
    return peak;
}

} // namespace

class tst_SoundOutput : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void ringSoundsUntilStopped();

private:
    QProcess m_Server;
};

void tst_SoundOutput::initTestCase()
{
    if (QStandardPaths::findExecutable(QStringLiteral("pulseaudio")).isEmpty()
        || QStandardPaths::findExecutable(QStringLiteral("parec")).isEmpty()
        || QStandardPaths::findExecutable(QStringLiteral("pactl")).isEmpty())
        QSKIP("pulseaudio, parec and pactl (packages pulseaudio, pulseaudio-utils) are not "
              "installed");
    m_Server.start(QStringLiteral("pulseaudio"),
                   {QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=-1"),
                    QStringLiteral("-n"),
                    QStringLiteral("--load=module-null-sink sink_name=pellam_null"),
                    QStringLiteral("--load=module-native-protocol-unix")});
    QVERIFY(m_Server.waitForStarted());
    const QString socket
        = qEnvironmentVariable("XDG_RUNTIME_DIR") + QStringLiteral("/pulse/native");
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(socket), 10000);
}

void tst_SoundOutput::cleanupTestCase()
{
    if (m_Server.state() == QProcess::NotRunning)
        return;
    m_Server.terminate();
    m_Server.waitForFinished();
}

void tst_SoundOutput::ringSoundsUntilStopped()
{
    Kelvo::Client client(nullptr, nullptr);
    Kelvo::Sim::Scenario scenario(client);
    Utils::Sounds::IncomingCallPlayer ring(nullptr);
    ring.setLoops(-1);
    ring.play();
    QCOMPARE(scenario.journal().last().value(QStringLiteral("request")).toString(),
             QStringLiteral("playSound"));
    QVERIFY2(scenario.journal()
                 .last()
                 .value(QStringLiteral("args"))
                 .toObject()
                 .value(QStringLiteral("started"))
                 .toBool(),
             "no audio output device although the sound server runs");
    // The sound is loaded before it starts.
    QTest::qWait(1000);
    const int ringing = recordedPeak();
    QVERIFY2(ringing > 3000, qPrintable(QString::number(ringing)));
    ring.stop();
    // What the server had buffered drains first.
    QTest::qWait(500);
    const int stopped = recordedPeak();
    QVERIFY2(stopped >= 0 && stopped < 100, qPrintable(QString::number(stopped)));
}

QTEST_MAIN(tst_SoundOutput)
#include "tst_sound_output.moc"
