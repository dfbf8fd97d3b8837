// The sound players: the ring catalogue and its defaults, the on/off
// settings read at every play, call waiting, loop counts and the pool of
// ring previews, checked through the media engine's journaled notices.
#include "Utils/Sounds/blf_ring_player.h"
#include "Utils/Sounds/incoming_call_player.h"
#include "Utils/Sounds/incoming_message_player.h"
#include "Utils/Sounds/ring_signals.h"

#include <kelvo/client.h>
#include <kelvo/setting/settings.h>
#include <kelvo/sim/scenario.h>
#include <kelvo/utils/string_bytes.h>

#include <QtMultimedia/QAudioDeviceInfo>
#include <QtTest/QtTest>

#include <memory>

using Kelvo::Setting::SettingKey;
using Utils::Sounds::TemporaryFilePlayer;

namespace {

// The sound notices of the journal as "playSound file loop" / "stopSound file".
QStringList soundNotices(const Kelvo::Sim::Scenario &scenario)
{
    // The journal keeps the order of the requests, so the list shows them in the order they were
    // made. Requests other than the two sound ones are passed over, which lets the tests compare
    // whole lists.
    QStringList notices;
    for (const QJsonObject &entry : scenario.journal()) {
        const QString request = entry.value(QStringLiteral("request")).toString();
        const QJsonObject args = entry.value(QStringLiteral("args")).toObject();
        if (request == QLatin1String("playSound"))
            notices << QStringLiteral("playSound %1 %2")
                           .arg(args.value(QStringLiteral("file")).toString(),
                                args.value(QStringLiteral("loop")).toBool() ? "loop" : "once");
        else if (request == QLatin1String("stopSound"))
            notices << QStringLiteral("stopSound ") + args.value(QStringLiteral("file")).toString();
    }
    return notices;
}

// Each call opens the settings anew, so a test writes a value and reads back what a player stored
// without holding a shared object.
Kelvo::Setting::Settings userSettings()
{
    return Kelvo::Setting::Settings(SettingKey::UserType);
}

} // namespace

// Each test gets its own client and scenario from init() and loses them in cleanup(), so the
// journal holds the notices of that test only and can be compared from its start.
class tst_SoundPlayers : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void catalogueListsTheShippedRingers();
    void emptyRingChoicesTakeTheCatalogueDefaults();
    void catalogueMarksAreCaseSensitive();
    void enablingSettingIsReadAtEveryPlay();
    void activeCallsSwitchToTheCallWaitingTone();
    void loopCountDecidesHowOften_data();
    void loopCountDecidesHowOften();
    void emptyFileKeepsTheLoadedSound();
    void previewsStopEachOther();
    void previewsWithoutStoppingReuseFinishedSlots();

private:
    // The scenario is built on a reference to this client, so the client is declared first:
    // members are destroyed in reverse order, and the scenario goes before what it refers to.
    std::unique_ptr<Kelvo::Client> m_Client;
    std::unique_ptr<Kelvo::Sim::Scenario> m_Scenario;
};

void tst_SoundPlayers::init()
{
    // The client must exist before the scenario, which takes it by reference.
    m_Client.reset(new Kelvo::Client(nullptr, nullptr));
    m_Scenario.reset(new Kelvo::Sim::Scenario(*m_Client));
    Kelvo::Setting::Settings settings = userSettings();
    // The settings outlive a single test, and creating a player can store a default in them.
    // Removing the keys lets every test begin without a choice: 64 and 66 are read back below as
    // ring files, 69 as the switch of the message sound.
    for (int key : {64, 65, 66, 69})
        settings.remove(key);
}

void tst_SoundPlayers::cleanup()
{
    // Reverse order of init(): the scenario refers to the client and goes first.
    m_Scenario.reset();
    m_Client.reset();
}

void tst_SoundPlayers::catalogueListsTheShippedRingers()
{
    // The files are compiled-in resources, so a path missing from the resources already fails at
    // the existence check. The descriptions are compared as a list, so their order counts too.
    const Quor::Xml::Element root = Utils::Sounds::readRingSignals();
    QCOMPARE(root.Name(), QByteArray("ringers"));
    QStringList rows;
    for (const Quor::Xml::Element &ringer : root.Children()) {
        const QString file = Kelvo::BTQS(ringer.getAttribute("file").Value());
        QVERIFY2(QFile::exists(file), qPrintable(file));
        rows << Kelvo::BTQS(ringer.getAttribute("description").Value());
    }
    QCOMPARE(rows,
             QStringList({"Standard ring signal", "Digital 1", "Digital 2", "Mobile 1", "Mobile 2",
                          "Mobile 3", "Moog", "Moog dual tone", "Phone", "Tune"}));
}

// With no stored choice a player takes the default of the catalogue as it is created and also
// writes it to its setting, 64 for the call ring and 66 for the BLF ring. A choice already stored
// wins over the default, as the third player shows.
void tst_SoundPlayers::emptyRingChoicesTakeTheCatalogueDefaults()
{
    Utils::Sounds::IncomingCallPlayer ring(nullptr);
    QCOMPARE(ring.file(), QStringLiteral(":/sounds/ringing.wav"));
    QCOMPARE(userSettings().value(64).toString(), QStringLiteral(":/sounds/ringing.wav"));
    Utils::Sounds::BlfRingPlayer blf(nullptr);
    QCOMPARE(blf.file(), QStringLiteral(":/sounds/digital2.wav"));
    QCOMPARE(userSettings().value(66).toString(), QStringLiteral(":/sounds/digital2.wav"));

    // This has to be stored before the next player is created, since the file is checked straight
    // after construction, with no call in between.
    userSettings().setValue(64, QStringLiteral(":/sounds/moog.wav"));
    Utils::Sounds::IncomingCallPlayer chosen(nullptr);
    QCOMPARE(chosen.file(), QStringLiteral(":/sounds/moog.wav"));
}

void tst_SoundPlayers::catalogueMarksAreCaseSensitive()
{
    // Each of the three entries differs in one respect: the first has the mark but another element
    // name, the second writes it in capitals, and the third alone meets both conditions, which
    // leaves "c".
    const QByteArray text = "<ringers><other default=\"true\" file=\"a\"/>"
                            "<ringer default=\"TRUE\" file=\"b\"/>"
                            "<ringer default=\"true\" file=\"c\"/></ringers>";
    const Quor::Xml::Element root = Quor::Xml::Parser::parse(text);
    QStringList taken;
    for (const Quor::Xml::Element &ringer : root.Children()) {
        if (ringer.Name() == "ringer" && ringer.getAttribute("default").Value() == "true")
            taken << Kelvo::BTQS(ringer.getAttribute("file").Value());
    }
    QCOMPARE(taken, QStringList("c"));
    // The inner element is never closed. The parser answers such text with an empty element, so a
    // caller can tell by isEmpty() that nothing was read.
    QVERIFY(Quor::Xml::Parser::parse("<ringers><ringer></ringers>").isEmpty());
}

void tst_SoundPlayers::enablingSettingIsReadAtEveryPlay()
{
    // One player serves both plays, so the second result shows that the switch is not remembered
    // from construction or from the first play. The journal adds up: one entry at the end means
    // the first play left none.
    Utils::Sounds::IncomingMessagePlayer message(nullptr);
    userSettings().setValue(69, false);
    message.play();
    QCOMPARE(soundNotices(*m_Scenario), QStringList());
    userSettings().setValue(69, true);
    message.play();
    QCOMPARE(soundNotices(*m_Scenario),
             QStringList("playSound :/sounds/incoming_message.wav once"));
}

void tst_SoundPlayers::activeCallsSwitchToTheCallWaitingTone()
{
    Utils::Sounds::IncomingCallPlayer ring(nullptr);
    ring.onActiveCallsChanged(true);
    QCOMPARE(ring.file(), QStringLiteral(":/sounds/call_waiting.wav"));
    // A file set during a call survives a second report of active calls: only the change from none
    // to some brings the call waiting tone. The report that no call is left then returns to the
    // ring of the settings, not to the tune.
    ring.setFile(QStringLiteral(":/sounds/tune.wav"));
    ring.onActiveCallsChanged(true);
    QCOMPARE(ring.file(), QStringLiteral(":/sounds/tune.wav"));
    ring.onActiveCallsChanged(false);
    QCOMPARE(ring.file(), QStringLiteral(":/sounds/ringing.wav"));
}

void tst_SoundPlayers::loopCountDecidesHowOften_data()
{
    QTest::addColumn<int>("loops");
    QTest::addColumn<QStringList>("notices");
    const QString file = QStringLiteral(":/sounds/calling.wav");
    QTest::newRow("once") << 1 << QStringList{"playSound " + file + " once", "stopSound " + file};
    // A count of -1 repeats until stop() and is journaled as "loop", while 1 is journaled as
    // "once". With 0 neither play() nor stop() leaves a notice.
    QTest::newRow("until stopped")
        << -1 << QStringList{"playSound " + file + " loop", "stopSound " + file};
    QTest::newRow("never") << 0 << QStringList();
}

void tst_SoundPlayers::loopCountDecidesHowOften()
{
    QFETCH(int, loops);
    QFETCH(QStringList, notices);
    TemporaryFilePlayer player(nullptr, QStringLiteral(":/sounds/calling.wav"));
    player.setLoops(loops);
    player.play();
    player.stop();
    // Without an output device the play is still journaled but the stop is not, so the last
    // expected notice goes. The row with 0 loops expects an empty list, from which nothing may be
    // removed.
    if (QAudioDeviceInfo::defaultOutputDevice().isNull() && loops != 0)
        notices.removeLast();
    QCOMPARE(soundNotices(*m_Scenario), notices);
}

void tst_SoundPlayers::emptyFileKeepsTheLoadedSound()
{
    TemporaryFilePlayer player(nullptr, QStringLiteral(":/sounds/tune.wav"));
    // An empty name is ignored and does not unload the sound: both file() and the play that
    // follows still use the tune.
    player.setFile(QString());
    QCOMPARE(player.file(), QStringLiteral(":/sounds/tune.wav"));
    player.play();
    QCOMPARE(soundNotices(*m_Scenario), QStringList("playSound :/sounds/tune.wav once"));
}

void tst_SoundPlayers::previewsStopEachOther()
{
    // The previews become children of this object, which is how the test finds them and how they
    // are freed at its end.
    QObject parent;
    TemporaryFilePlayer::playPreview(QStringLiteral(":/sounds/moog.wav"), &parent, true);
    TemporaryFilePlayer::playPreview(QStringLiteral(":/sounds/phone.wav"), &parent, true);
    const QList<TemporaryFilePlayer *> players = parent.findChildren<TemporaryFilePlayer *>();
    QCOMPARE(players.size(), 1);
    QCOMPARE(players.first()->file(), QStringLiteral(":/sounds/phone.wav"));
    // Only the first and last notices are compared, because a stop notice between them depends on
    // whether the machine has an output device.
    QCOMPARE(soundNotices(*m_Scenario).first(), QStringLiteral("playSound :/sounds/moog.wav once"));
    QCOMPARE(soundNotices(*m_Scenario).last(), QStringLiteral("playSound :/sounds/phone.wav once"));
}

void tst_SoundPlayers::previewsWithoutStoppingReuseFinishedSlots()
{
    QObject parent;
    TemporaryFilePlayer::playPreview(QStringLiteral(":/sounds/moog.wav"), &parent, false);
    const QList<TemporaryFilePlayer *> first = parent.findChildren<TemporaryFilePlayer *>();
    QCOMPARE(first.size(), 1);
    // Stopping ends the first preview at once instead of waiting for the sound to play out. The
    // next preview then finds a finished player, and the parent still has one child, now with the
    // new file.
    first.first()->stop();
    TemporaryFilePlayer::playPreview(QStringLiteral(":/sounds/phone.wav"), &parent, false);
    const QList<TemporaryFilePlayer *> second = parent.findChildren<TemporaryFilePlayer *>();
    QCOMPARE(second.size(), 1);
    QCOMPARE(second.first()->file(), QStringLiteral(":/sounds/phone.wav"));
}

QTEST_MAIN(tst_SoundPlayers)
#include "tst_sound_players.moc"
