// The simulated server's history domain: the marks on the signed-in user's
// history and its voice mails, as the next fetch of the timeline reports them.
#include "server_test_world.h"

#include <kelvo/models/timeline.h>
#include <kelvo/models/timeline_entry.h>

namespace {

using Models::Timeline;

// Ann's world with a missed call and a voice mail of her own history.
QJsonObject historyWorld()
{
    QJsonObject world = testWorld();
    QJsonArray accounts = world.value(QStringLiteral("accounts")).toArray();
    // Relies on ann being the first account of the test world. The object is a copy, so it's put
    // back into the array and the array into the world.
    QJsonObject ann = accounts.at(0).toObject();
    // insert() replaces a history the account may have had, so the counts start from exactly one
    // missed call and one voice mail.
    ann.insert(QStringLiteral("history"),
               QJsonArray{QJsonObject{{QStringLiteral("kind"), QStringLiteral("missed")},
                                      {QStringLiteral("with"), QStringLiteral("lars")},
                                      {QStringLiteral("minutesAgo"), 10}},
                          QJsonObject{{QStringLiteral("kind"), QStringLiteral("voicemail")},
                                      {QStringLiteral("with"), QStringLiteral("ines")},
                                      {QStringLiteral("minutesAgo"), 20},
                                      {QStringLiteral("seconds"), 15}}});
    accounts.replace(0, ann);
    world.insert(QStringLiteral("accounts"), accounts);
    return world;
}

// A timeline of the signed-in user, once the server answered its first fetch.
std::unique_ptr<Timeline> fetchedTimeline(KelvoFixture &test)
{
    auto timeline = std::make_unique<Timeline>(test.session(), test.session()->contactsManager(),
                                               Timeline::VisualVoiceMail, true);
    // Both conditions are needed: rows may show while a fetch still runs, and a timeline that
    // hasn't begun to fetch has no rows. An empty history therefore runs into the timeout and
    // gives null, so a case must leave at least one entry in it.
    if (!QTest::qWaitFor([&] { return timeline->rowCount() > 0 && !timeline->isFetching(); }))
        return nullptr;
    return timeline;
}

int rowOfType(const Timeline &timeline, Models::TimelineEntry::EntryType type)
{
    // Gives the first row of that type, or -1 when there is none, which the deletion case uses as
    // its sign that the voice mail is gone.
    for (int row = 0; row < timeline.rowCount(); ++row) {
        if (timeline.entryAt(row)->entryType() == type)
            return row;
    }
    return -1;
}

} // namespace

// Each case changes the history through one timeline and then fetches a second one in the same
// session. The second starts without the first one's state, so what it shows is what the server
// kept.
class TestKelvoServerHistory : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { m_Dir.prepareSettings(); }
    void init() { m_Dir.clearForCase(); }

    void clearedMarksHoldForTheNextFetch_data();
    void clearedMarksHoldForTheNextFetch();
    void deletedVoiceMailLeavesTheHistory();

private:
    ServerTestFolder m_Dir;
};

void TestKelvoServerHistory::clearedMarksHoldForTheNextFetch_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("calls");
    QTest::addColumn<int>("chats");
    QTest::addColumn<int>("voiceMails");
    // The numbers are what the second timeline should count. Every row starts from one new call,
    // one new chat and one unread voice mail, so a 0 marks a kind that was cleared.
    QTest::newRow("calls") << QStringLiteral("calls") << 0 << 1 << 1;
    QTest::newRow("chats") << QStringLiteral("chats") << 1 << 0 << 1;
    QTest::newRow("voice mails") << QStringLiteral("voicemails") << 1 << 1 << 0;
    QTest::newRow("everything") << QStringLiteral("all") << 0 << 0 << 0;
}

// What one timeline clears, the server keeps: a timeline fetched afterwards
// finds that kind seen and every other kind still new.
void TestKelvoServerHistory::clearedMarksHoldForTheNextFetch()
{
    QFETCH(QString, kind);
    QFETCH(int, calls);
    QFETCH(int, chats);
    QFETCH(int, voiceMails);
    Fixture test(m_Dir.path(), historyWorld());
    QVERIFY(test.ready());
    QVERIFY(test.signIn(QStringLiteral("ann@test.example"), QStringLiteral("ann-pw")));
    test.scenario.chatMessage(QStringLiteral("ines"), QStringLiteral("Are you there?"));
    // The chat is made after sign-in, unlike the two entries from the world. It must be in the
    // server's journal before the timeline fetches, or newChatsCount() could still be 0.
    QTRY_VERIFY(journalNames(test.scenario, QStringLiteral("event"))
                    .contains(QStringLiteral("chatMessage")));

    std::unique_ptr<Timeline> first = fetchedTimeline(test);
    QVERIFY(first);
    QCOMPARE(first->newCallsCount(), 1);
    QCOMPARE(first->newChatsCount(), 1);
    QCOMPARE(first->unreadVoiceMailsCount(), 1);
    // Maps a row's kind to the method that clears it. A kind missing here would make value()
    // return a null member pointer, which must not be called, so a new data row needs an entry
    // too.
    const QHash<QString, void (Timeline::*)()> clear{
        {QStringLiteral("calls"), &Timeline::clearMissedCalls},
        {QStringLiteral("chats"), &Timeline::clearMissedChatItems},
        {QStringLiteral("voicemails"), &Timeline::clearUnreadVoiceMails},
        {QStringLiteral("all"), &Timeline::clearMissedHistory}};
    (first.get()->*clear.value(kind))();
    // The request is journaled during the call itself, so no wait is needed, and the fetch below
    // comes after it.
    QVERIFY(journalNames(test.scenario, QStringLiteral("request"))
                .contains(QStringLiteral("clearMissed")));

    // The first timeline stays alive, but its own counts prove nothing about the server; that
    // takes a fresh fetch.
    std::unique_ptr<Timeline> next = fetchedTimeline(test);
    QVERIFY(next);
    QCOMPARE(next->newCallsCount(), calls);
    QCOMPARE(next->newChatsCount(), chats);
    QCOMPARE(next->unreadVoiceMailsCount(), voiceMails);
}

// A deleted voice mail is gone from the server's history; deleting it again is refused.
void TestKelvoServerHistory::deletedVoiceMailLeavesTheHistory()
{
    Fixture test(m_Dir.path(), historyWorld());
    QVERIFY(test.ready());
    QVERIFY(test.signIn(QStringLiteral("ann@test.example"), QStringLiteral("ann-pw")));
    std::unique_ptr<Timeline> timeline = fetchedTimeline(test);
    QVERIFY(timeline);
    const int row = rowOfType(*timeline, Models::TimelineEntry::VoiceMail);
    QVERIFY(row >= 0);
    // The id is taken while the entry exists; after the deletion the row can't be asked for it.
    const QString id = timeline->entryAt(row)->entryId();
    timeline->deleteVoiceMail(id);
    // This shows just that the timeline dropped its row. The fetch that follows shows that the
    // server dropped the voice mail too; the missed call keeps that timeline from being empty.
    QTRY_COMPARE(rowOfType(*timeline, Models::TimelineEntry::VoiceMail), -1);

    std::unique_ptr<Timeline> next = fetchedTimeline(test);
    QVERIFY(next);
    QCOMPARE(rowOfType(*next, Models::TimelineEntry::VoiceMail), -1);
    QSignalSpy failed(next.get(), &Timeline::voicemailDeleteFailed);
    // The second timeline has no such row, yet the id still has to reach the server, whose refusal
    // comes back as voicemailDeleteFailed.
    next->deleteVoiceMail(id);
    QVERIFY(failed.wait());
}

QTEST_MAIN(TestKelvoServerHistory)
#include "tst_kelvo_server_history.moc"
