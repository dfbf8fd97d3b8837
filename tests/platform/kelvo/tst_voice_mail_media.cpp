// The media of voice mails as the simulated server serves them: a video
// message of the world gets a playable clip (made in the user's private
// temporary folder) or the file the world names; the entry fetches it once
// and keeps the playback position for every view of the message.
#include "event_settle.h"
#include "kelvo_fixture.h"

#include <kelvo/models/timeline.h>
#include <kelvo/models/timeline_entry_voice_mail.h>
#include <kelvo/setting/settings.h>

#include <QtCore/QTemporaryDir>
#include <QtCore/QtEndian>
#include <QtGui/QImage>
#include <QtTest/QSignalSpy>

using namespace Kelvo;
using Models::TimelineEntryVoiceMail;

namespace {

const QString Ann = QStringLiteral("ann@test.example");
const QString AnnPassword = QStringLiteral("ann-pw");

// The extra fields are inserted last, and insert() replaces an existing key, so a test can
// override a default such as the length of 3 seconds as well as add a field.
QJsonObject voiceMail(const QString &id, const QString &account, const QJsonObject &extra)
{
    QJsonObject message{{QStringLiteral("id"), id},
                        {QStringLiteral("account"), account},
                        {QStringLiteral("from"), QStringLiteral("lars")},
                        {QStringLiteral("time"), QStringLiteral("2026-01-05T09:00:00Z")},
                        {QStringLiteral("durationSec"), 3}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        message.insert(it.key(), it.value());
    return message;
}

// The second account owns a video message of its own. Since AnnHistory::open() waits for exactly
// one row, serving that message to Ann as well would make it fail.
QJsonObject world(const QJsonObject &annMessage)
{
    return {{QStringLiteral("name"), QStringLiteral("Test Company")},
            {QStringLiteral("accounts"),
             QJsonArray{
                 account(Ann, AnnPassword, QStringLiteral("ann")),
                 account(QStringLiteral("zed@test.example"), QStringLiteral("zed-pw"), QString())}},
            {QStringLiteral("directory"),
             QJsonArray{
                 person(QStringLiteral("ann"), QStringLiteral("Ann"), QStringLiteral("Lind")),
                 person(QStringLiteral("lars"), QStringLiteral("Lars"), QStringLiteral("Berg"))}},
            {QStringLiteral("voicemail"),
             QJsonArray{annMessage,
                        voiceMail(QStringLiteral("zed-1"), QStringLiteral("zed@test.example"),
                                  {{QStringLiteral("video"), true}})}}};
}

// Reads four bytes at any alignment and does not check bounds, so the caller must make sure that
// at + 4 lies within the data.
quint32 le32(const QByteArray &data, int at)
{
    return qFromLittleEndian<quint32>(data.constData() + at);
}

// The frames of an AVI file's "movi" list, in order.
QVector<QByteArray> aviFrames(const QByteArray &avi)
{
    QVector<QByteArray> frames;
    const int movi = avi.indexOf("movi");
    if (movi < 0)
        return frames;
    const int end = movi - 4 + int(le32(avi, movi - 4));
    for (int at = movi + 4; at + 8 <= end && at + 8 <= avi.size();) {
        const quint32 size = le32(avi, at + 4);
        // The id "00dc" marks a compressed video frame of stream 0. Chunks with another id are
        // stepped over without being collected.
        if (avi.mid(at, 4) == "00dc")
            frames.append(avi.mid(at + 8, int(size)));
        // A chunk is an 8-byte header, its data and a pad byte when the size is odd, because RIFF
        // chunks start at even offsets. Sizes 5 and 6 both advance by 14; without the pad the walk
        // would lose step after the first odd frame.
        at += 8 + int(size + (size % 2));
    }
    return frames;
}

// Ann signed in with her history fetched: its one voice mail.
struct AnnHistory
{
    AnnHistory(const QString &folder, const QJsonObject &message)
        : test(folder, world(message))
    { }

    // Runs the steps in the order they depend on each other: sign in, build the timeline on the
    // session, wait for the history, take the entry. It returns false at the first step that
    // fails, and entry must not be used then.
    bool open()
    {
        if (!test.ready() || !test.signIn(Ann, AnnPassword))
            return false;
        timeline
            = std::make_unique<Models::Timeline>(test.session(), test.session()->contactsManager(),
                                                 Models::Timeline::VisualVoiceMail, true);
        // Both conditions are needed: a row may be there while the fetch is still running, and an
        // idle timeline may have no row yet.
        if (!QTest::qWaitFor(
                [this] { return timeline->rowCount() == 1 && !timeline->isFetching(); }))
            return false;
        entry = qobject_cast<TimelineEntryVoiceMail *>(
            timeline->index(0, 0).data(Models::Timeline::EntryRole).value<QObject *>());
        // The pointer converts to bool: qobject_cast gives null when the row's object is not a
        // voice mail entry, and open() then reports failure.
        return entry;
    }

    // Declared before the timeline so that it is destroyed after it; the timeline is built on this
    // fixture's session and contacts manager.
    KelvoFixture test;
    std::unique_ptr<Models::Timeline> timeline;
    // Not owned here. It is null until open() has succeeded.
    TimelineEntryVoiceMail *entry = nullptr;
};

} // namespace

class TestVoiceMailMedia : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void fetchedMediaIsWhatTheWorldDeclares_data();
    void fetchedMediaIsWhatTheWorldDeclares();
    void madeClipIsAPlayableVideo();
    void positionIsKeptForEveryView();

private:
    // Holds the settings, the sample clip and each fixture's data, and is removed together with
    // the test object.
    QTemporaryDir m_Dir;
};

void TestVoiceMailMedia::initTestCase()
{
    // Set before the first fixture is built, so that the settings used by the tests lie in the
    // temporary folder.
    Setting::Settings::setPath(Setting::SettingKey::ApplicationType, m_Dir.filePath("settings"));
    Setting::Settings::setPath(Setting::SettingKey::ProxyType, m_Dir.filePath("proxy"));
    qunsetenv("KELVO_WORLD_FILE");
}

// The sample file holds four bytes only, which is enough because these rows compare paths and
// never play the clip. In the subType column 1 stands for a video message and 0 for audio.
void TestVoiceMailMedia::fetchedMediaIsWhatTheWorldDeclares_data()
{
    const QString clip = m_Dir.filePath(QStringLiteral("greeting.avi"));
    QFile file(clip);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("RIFF");
    file.close();

    QTest::addColumn<QJsonObject>("fields");
    QTest::addColumn<int>("subType");
    QTest::addColumn<QString>("path");
    QTest::addColumn<TimelineEntryVoiceMail::MediaState>("state");
    // An empty path stands for the clip the server makes.
    QTest::newRow("video without a file: a clip is made")
        << QJsonObject{{QStringLiteral("video"), true}} << 1 << QString()
        << TimelineEntryVoiceMail::MediaAvailable;
    QTest::newRow("video with its file")
        << QJsonObject{{QStringLiteral("video"), true}, {QStringLiteral("media"), clip}} << 1
        << clip << TimelineEntryVoiceMail::MediaAvailable;
    QTest::newRow("audio with its file") << QJsonObject{{QStringLiteral("media"), clip}} << 0
                                         << clip << TimelineEntryVoiceMail::MediaAvailable;
    // A path of "-" stands for a refused fetch: the path stays empty and the state falls back to
    // NoMedia. The file named here is never created.
    QTest::newRow("file gone: refused")
        << QJsonObject{{QStringLiteral("video"), true},
                       {QStringLiteral("media"), m_Dir.filePath(QStringLiteral("gone.avi"))}}
        << 1 << "-" << TimelineEntryVoiceMail::NoMedia;
    QTest::newRow("audio without media: refused")
        << QJsonObject() << 0 << "-" << TimelineEntryVoiceMail::NoMedia;
}

void TestVoiceMailMedia::fetchedMediaIsWhatTheWorldDeclares()
{
    QFETCH(QJsonObject, fields);
    QFETCH(int, subType);
    QFETCH(QString, path);
    QFETCH(TimelineEntryVoiceMail::MediaState, state);
    AnnHistory history(m_Dir.path(), voiceMail(QStringLiteral("vm-1"), Ann, fields));
    QVERIFY(history.open());
    TimelineEntryVoiceMail *entry = history.entry;
    QCOMPARE(entry->subType(), subType);
    QCOMPARE(entry->getMediaState(), TimelineEntryVoiceMail::NoMedia);

    // Both spies are connected before the fetch starts, so neither outcome can be missed.
    QSignalSpy pathChanged(entry, &TimelineEntryVoiceMail::mediaPathChanged);
    QSignalSpy failed(entry, &TimelineEntryVoiceMail::mediaFetchFailed);
    entry->fetchMedia();
    QCOMPARE(entry->getMediaState(), TimelineEntryVoiceMail::MediaDownloading);
    // A second request while the first is downloading must be swallowed; the journal below has to
    // show a single fetch.
    entry->fetchMedia();
    // The sum covers both outcomes: one signal arrives, either a path or a failure, and the state
    // compared next tells which was expected.
    QTRY_COMPARE(pathChanged.count() + failed.count(), 1);
    QCOMPARE(entry->getMediaState(), state);
    // Collects the arguments of the media requests from the scenario's journal, so the test counts
    // what was really asked instead of trusting the entry's state.
    const QVector<QJsonObject> asked = [&] {
        QVector<QJsonObject> found;
        for (const QJsonObject &line : history.test.scenario.journal())
            if (line.value(QStringLiteral("request")).toString() == "fetchVoiceMailMedia")
                found.append(line.value(QStringLiteral("args")).toObject());
        return found;
    }();
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.first().value(QStringLiteral("entryId")).toString(), QStringLiteral("vm-1"));
    if (path == QLatin1String("-")) {
        QVERIFY(entry->mediaPath().isEmpty());
        return;
    }
    if (path.isEmpty()) {
        QVERIFY2(entry->mediaPath().endsWith(QStringLiteral("/voice-mail-vm-1.avi")),
                 qPrintable(entry->mediaPath()));
        const QFileInfo made(entry->mediaPath());
        QVERIFY(made.isFile());
        // The clip lies in a folder only the user can enter.
        const QFileInfo folder(made.absolutePath());
        // Without the execute bit on a folder, group and others cannot reach the files in it,
        // whatever the permissions of the clip itself.
        QCOMPARE(folder.permissions() & (QFile::ExeOther | QFile::ExeGroup), QFile::Permissions());
    } else {
        QCOMPARE(entry->mediaPath(), path);
    }
    // Once there, the media is not asked for again.
    entry->fetchMedia();
    // Pending events run first; otherwise the count could still read 1 just because a second
    // answer had not been delivered yet.
    QVERIFY(settleEvents());
    QCOMPARE(pathChanged.count(), 1);
}

void TestVoiceMailMedia::madeClipIsAPlayableVideo()
{
    AnnHistory history(m_Dir.path(),
                       voiceMail(QStringLiteral("vm-2"), Ann, {{QStringLiteral("video"), true}}));
    QVERIFY(history.open());
    TimelineEntryVoiceMail *entry = history.entry;
    entry->fetchMedia();
    QTRY_VERIFY(!entry->mediaPath().isEmpty());

    QFile file(entry->mediaPath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray avi = file.readAll();
    QCOMPARE(avi.left(4), QByteArray("RIFF"));
    // The size in a RIFF header leaves out the 8 bytes of the tag and the size field, so adding
    // them must give the whole file.
    QCOMPARE(int(le32(avi, 4)) + 8, avi.size());
    QCOMPARE(avi.mid(8, 4), QByteArray("AVI "));
    QVERIFY(avi.contains("vidsMJPG"));
    // Three seconds of the message at ten frames a second, each indexed.
    const QVector<QByteArray> frames = aviFrames(avi);
    QCOMPARE(frames.size(), 30);
    const int index = avi.indexOf("idx1");
    QVERIFY(index > 0);
    // An idx1 entry takes 16 bytes, so 30 frames need an index of 480 bytes.
    QCOMPARE(int(le32(avi, index + 4)), 30 * 16);
    // Frames are pictures of the caller's card that change over time.
    QImage first;
    QVERIFY(first.loadFromData(frames.first(), "JPG"));
    QCOMPARE(first.size(), QSize(320, 240));
    QImage last;
    QVERIFY(last.loadFromData(frames.last(), "JPG"));
    QVERIFY(first != last);
    // Frames 0 and 10 are one second apart, so the picture has to change within that time and not
    // only by the end of the clip.
    QVERIFY(frames.first() != frames.at(10));
}

// The first call moves the position to 1500, the repeat changes nothing and stays silent, and -20
// is clamped to 0, which is a change again: two signals for three calls.
void TestVoiceMailMedia::positionIsKeptForEveryView()
{
    AnnHistory history(m_Dir.path(),
                       voiceMail(QStringLiteral("vm-3"), Ann, {{QStringLiteral("video"), true}}));
    QVERIFY(history.open());
    TimelineEntryVoiceMail *entry = history.entry;
    QSignalSpy moved(entry, &TimelineEntryVoiceMail::mediaPositionChanged);
    entry->setMediaPosition(1500);
    entry->setMediaPosition(1500);
    entry->setMediaPosition(-20);
    QCOMPARE(moved.count(), 2);
    QCOMPARE(moved.first().first().toLongLong(), 1500);
    QCOMPARE(entry->mediaPosition(), 0);
}

QTEST_MAIN(TestVoiceMailMedia)
#include "tst_voice_mail_media.moc"
