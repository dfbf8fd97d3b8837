// What the players send to the audio output really sounds: a private sound
// server with a null sink records the ring while it plays and silence once it
// is stopped. Skipped where the sound server's programs are not installed.
#include "Utils/Sounds/incoming_call_player.h"

#include <kelvo/client.h>
#include <kelvo/sim/scenario.h>

#include <QtCore/QDeadlineTimer>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QtEndian>
#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>

#include <memory>

namespace {

constexpr int kRate = 22050;
constexpr int kRecordMs = 2500;
constexpr int kDrainMs = 500;
constexpr int kTimeoutMs = 15000;

// What the null sink's monitor records, read as it arrives: the recorded
// audio itself tells how much time has passed on the output.
class MonitorRecording
{
public:
    MonitorRecording()
    {
        m_Recorder.start(QStringLiteral("parec"),
                         {QStringLiteral("-d"), QStringLiteral("pellam_null.monitor"),
                          QStringLiteral("--format=s16le"), QStringLiteral("--channels=1"),
                          QStringLiteral("--rate=") + QString::number(kRate)});
    }

    ~MonitorRecording()
    {
        m_Recorder.terminate();
        m_Recorder.waitForFinished();
    }

    bool started() { return m_Recorder.waitForStarted(); }

    // Reads until a sample louder than level arrives; false when none comes.
    bool hears(int level)
    {
        QDeadlineTimer deadline(kTimeoutMs);
        while (!deadline.hasExpired()) {
            for (const int sample : nextSamples())
                if (sample > level)
                    return true;
        }
        return false;
    }

    // The loudest sample of the next ms of audio once skipMs of it have
    // passed; -1 when the recording does not reach that far.
    int peakOfNext(int skipMs, int ms)
    {
        const qint64 skip = qint64(skipMs) * kRate / 1000;
        const qint64 total = skip + qint64(ms) * kRate / 1000;
        qint64 read = 0;
        int peak = 0;
        QDeadlineTimer deadline(kTimeoutMs);
        while (read < total && !deadline.hasExpired()) {
            for (const int sample : nextSamples()) {
                if (read >= skip && read < total)
                    peak = qMax(peak, sample);
                ++read;
            }
        }
        return read < total ? -1 : peak;
    }

private:
    // The loudness of the samples that arrived since the last call.
    QVector<int> nextSamples()
    {
        // The players load and play through the event loop, which runs meanwhile.
        QSignalSpy(&m_Recorder, &QProcess::readyReadStandardOutput).wait(100);
        m_Pending += m_Recorder.readAllStandardOutput();
        QVector<int> samples;
        int i = 0;
        for (; i + 1 < m_Pending.size(); i += 2)
            samples << qAbs(int(qFromLittleEndian<qint16>(m_Pending.constData() + i)));
        m_Pending.remove(0, i);
        return samples;
    }

    QProcess m_Recorder;
    QByteArray m_Pending;
};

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
    {
        // The sound is loaded before it starts: the ring is heard once it is.
        MonitorRecording ringing;
        QVERIFY(ringing.started());
        QVERIFY2(ringing.hears(3000), "the ring was not heard on the output");
    }
    ring.stop();
    // What the server had buffered drains first.
    MonitorRecording stopped;
    QVERIFY(stopped.started());
    const int peak = stopped.peakOfNext(kDrainMs, kRecordMs);
    QVERIFY2(peak >= 0 && peak < 100, qPrintable(QString::number(peak)));
}

QTEST_MAIN(tst_SoundOutput)
#include "tst_sound_output.moc"
