// The chat side of the simulated server seen through the library's chat
// classes: the conversation's roles, history, unread messages, deletion,
// typing and refusals, checked against what the server journals and holds.
#include "event_settle.h"
#include "kelvo_fixture.h"

#include <kelvo/contacts/contacts.h>
#include <kelvo/contacts/i_contact.h>
#include <kelvo/controllers/chat_interface.h>
#include <kelvo/controllers/comms_session_controller.h>
#include <kelvo/controllers/communication_session.h>
#include <kelvo/controllers/xmpp_chat.h>
#include <kelvo/controllers/xmpp_chat_controller.h>
#include <kelvo/data/comms_session_participant.h>
#include <kelvo/models/chat_model.h>
#include <kelvo/models/comms_session_participants.h>

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QTemporaryDir>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <memory>

using namespace Kelvo;
using Controllers::CommunicationSession;
using Models::ChatModel;

namespace {

// Builds one record for the world's "history" list. The account is fixed, so every record belongs
// to Ann's conversations; callers vary only the peer, time, text and direction. The callers pass
// UTC times, so the written time carries its zone and milliseconds.
QJsonObject chatEntry(const QString &id, const QString &peer, const QDateTime &time,
                      const QString &text, bool outgoing)
{
    return {{QStringLiteral("id"), id},
            {QStringLiteral("kind"), QStringLiteral("chat")},
            {QStringLiteral("account"), QStringLiteral("ann@test.example")},
            {QStringLiteral("peer"), peer},
            {QStringLiteral("time"), time.toString(Qt::ISODateWithMs)},
            {QStringLiteral("text"), text},
            {QStringLiteral("outgoing"), outgoing}};
}

// Ann can sign in and has Lars and Ines as contacts; Lars has two messages of the last hour and one
// of last year; Ines replies after a while.
QJsonObject chatWorld()
{
    // The clock is read once, so the offsets below share one instant: h1 lies exactly 600 seconds
    // before h2, and h3 400 days back.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // The oldest message, h3, stands last in the history list on purpose of order checks: when it
    // shows up in row 0 of the model, that comes from its time and not from its place here. The
    // 200 ms before Ines replies are the window in which she can be seen typing.
    return {
        {QStringLiteral("name"), QStringLiteral("Chat Company")},
        {QStringLiteral("configuration"), QJsonObject{{QStringLiteral("372"), true}}},
        {QStringLiteral("accounts"),
         QJsonArray{account(QStringLiteral("ann@test.example"), QStringLiteral("ann-pw"),
                            QStringLiteral("ann"))}},
        {QStringLiteral("directory"),
         QJsonArray{person(QStringLiteral("ann"), QStringLiteral("Ann"), QStringLiteral("Lind")),
                    person(QStringLiteral("lars"), QStringLiteral("Lars"), QStringLiteral("Berg")),
                    person(QStringLiteral("ines"), QStringLiteral("Ines"),
                           QStringLiteral("Kowalski"),
                           {{QStringLiteral("chatReply"), QStringLiteral("Got it")},
                            {QStringLiteral("replyAfterMs"), 200}})}},
        {QStringLiteral("contacts"),
         QJsonObject{
             {QStringLiteral("ann@test.example"),
              QJsonObject{{QStringLiteral("groups"),
                           QJsonArray{QJsonObject{
                               {QStringLiteral("name"), QStringLiteral("Team")},
                               {QStringLiteral("members"),
                                QJsonArray{QStringLiteral("lars"), QStringLiteral("ines")}}}}}}}}},
        {QStringLiteral("history"),
         QJsonArray{chatEntry(QStringLiteral("h1"), QStringLiteral("lars"), now.addSecs(-3600),
                              QStringLiteral("Truck 14 is loaded."), true),
                    chatEntry(QStringLiteral("h2"), QStringLiteral("lars"), now.addSecs(-3000),
                              QStringLiteral("Great, sending it out."), false),
                    chatEntry(QStringLiteral("h3"), QStringLiteral("lars"), now.addDays(-400),
                              QStringLiteral("Old news"), false)}}};
}

// Walks the journal from its end, so the newest request of that name wins over earlier ones. An
// empty object means that no such request was journaled, or that it had no arguments; tests use
// the empty result to show that nothing was sent.
QJsonObject lastRequest(const Sim::Scenario &scenario, const QString &name)
{
    // Kept in a local so that both reverse iterators belong to the same container.
    const QVector<QJsonObject> journal = scenario.journal();
    for (auto it = journal.crbegin(); it != journal.crend(); ++it) {
        if (it->value(QStringLiteral("request")).toString() == name)
            return it->value(QStringLiteral("args")).toObject();
    }
    return {};
}

// Reads the model the way a view would, through index() and data(), and returns the unformatted
// texts in row order, so one comparison checks content, order and count together.
QStringList texts(const ChatModel *chat)
{
    QStringList result;
    for (int row = 0; row < chat->rowCount(); ++row)
        result << chat->index(row).data(ChatModel::PlainTextRole).toString();
    return result;
}

} // namespace

// Qt Test runs the private slots in the order of their declaration and pairs a slot with the one
// of the same name ending in _data. Apart from the rich text test, which needs no server, each
// test builds its own signed-in fixture, so messages, deletions and injected failures do not carry
// over to the next.
class TestKelvoChat : public QObject
{
    Q_OBJECT

private slots:
    void richTextIsEscapedBeforeLinks_data();
    void richTextIsEscapedBeforeLinks();
    void historyArrivesAsOneInsertionWithoutDuplicates();
    void chatOfTheUserHasThePeerAndNoReason();
    void removedContactStaysNamedInItsChat();
    void incomingChatCarriesItsFirstTextAsReason();
    void readMessagesAreDismissedOnTheServer();
    void deletedHistoryIsGoneFromTheServer();
    void peerTypesUntilItsReplyArrives();
    void scenarioTypingReachesTheChat();
    void refusedMessageIsReportedByTheChat();
    void roomPasswordWithoutJoinIsDropped();

private:
    // Ann signed in on the chat world; null when that failed.
    std::unique_ptr<KelvoFixture> signedIn()
    {
        // chatWorld() runs again for each fixture, so the history's ages count from the start of
        // the test that uses it. Callers check the pointer before they dereference it.
        return signedInFixture(m_Dir.path(), chatWorld(), QStringLiteral("ann@test.example"),
                               QStringLiteral("ann-pw"));
    }

    // Shared by all fixtures of the run and removed with the test object; the fixtures are locals
    // of the test functions, so they are gone before it.
    QTemporaryDir m_Dir;
};

void TestKelvoChat::richTextIsEscapedBeforeLinks_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("display");
    // Angle brackets and quotes become entities, so the anchor in the message is shown as typed
    // and its address is not turned into a link.
    QTest::newRow("markup stays text")
        << "<b>x</b> <a href=\"file:///etc\">y</a>"
        << "&lt;b&gt;x&lt;/b&gt; &lt;a href=&quot;file:///etc&quot;&gt;y&lt;/a&gt;";
    // The ampersand of the query has to come out as an entity twice, once in the href and once in
    // the visible text.
    QTest::newRow("web link") << "see https://orvik.example/a?b=1&c=2"
                              << "see <a href=\"https://orvik.example/a?b=1&amp;c=2\">"
                                 "https://orvik.example/a?b=1&amp;c=2</a>";
    // Only a web address gets an anchor here; these two schemes pass through unchanged.
    QTest::newRow("other schemes stay text") << "file:///etc/passwd javascript:alert(1)"
                                             << "file:///etc/passwd javascript:alert(1)";
    QTest::newRow("smiley without smileys stays text") << "ok :)"
                                                       << "ok :)";
    // Escaping turns "a&)" into "a&amp;)", whose last two characters ";)" look like a smiley. A
    // replacement working on the escaped text must not take the entity's semicolon for part of
    // one.
    QTest::newRow("escaped ampersand is no smiley") << "a&)"
                                                    << "a&amp;)";
    QTest::newRow("line breaks") << "one\ntwo"
                                 << "one<br/>two";
}

// Uses a bare model with no server behind it. The same message is read through two roles:
// DisplayRole gives markup ready for a rich text view, PlainTextRole the body as it was received.
void TestKelvoChat::richTextIsEscapedBeforeLinks()
{
    QFETCH(QString, body);
    QFETCH(QString, display);
    ChatModel chat(QStringLiteral("lars@test.example"));
    chat.appendMessage({QStringLiteral("m1"), QStringLiteral("lars@test.example"), body,
                        QDateTime::currentDateTimeUtc(), Data::Message::Data::Incoming});
    QCOMPARE(chat.index(0).data(Qt::DisplayRole).toString(), display);
    // The plain text must come back unescaped; texts() and the tests built on it depend on that.
    QCOMPARE(chat.index(0).data(ChatModel::PlainTextRole).toString(), body);
    // Code that reads the model by role name, as QML does, finds nothing when a name changes, and
    // the compiler does not notice. LocalTimestampRole goes by the shorter name "timestamp".
    const QHash<int, QByteArray> names = chat.roleNames();
    QCOMPARE(names.value(ChatModel::SenderRole), QByteArray("sender"));
    QCOMPARE(names.value(ChatModel::LocalTimestampRole), QByteArray("timestamp"));
    QCOMPARE(names.value(ChatModel::DirectionRole), QByteArray("direction"));
}

// Fetches twice with growing reach. The second answer overlaps the first, so the model has to
// recognise the messages it already holds and put the older one in front of them.
void TestKelvoChat::historyArrivesAsOneInsertionWithoutDuplicates()
{
    auto fixture = signedIn();
    QVERIFY(fixture);
    KelvoFixture &test = *fixture;
    CommunicationSession *session
        = test.sessions()->createChat(QStringLiteral("lars@test.example"));
    ChatModel *chat = session->getChatModel();
    QVERIFY(chat);
    // Both spies are in place before the request, so no signal of the answer can be missed.
    QSignalSpy inserted(chat, &ChatModel::rowsInserted);
    QSignalSpy fetched(chat, &ChatModel::historyFetched);
    chat->appendMessagesByAge(Controllers::HistoryLinkItems::HistoryYesterday);
    QVERIFY(fetched.wait());
    // The HistoryYesterday choice travels to the server as age 0, which brings the two messages of
    // the last hour and leaves h3 out.
    QCOMPARE(lastRequest(test.scenario, QStringLiteral("fetchChatHistory"))
                 .value(QStringLiteral("age"))
                 .toInt(),
             0);
    // Two messages arrive but the rows are announced once, so a view has a single change to lay
    // out.
    QCOMPARE(inserted.count(), 1);
    QCOMPARE(texts(chat),
             (QStringList{QStringLiteral("Truck 14 is loaded."),
                          QStringLiteral("Great, sending it out.")}));
    // Direction 0 is an outgoing message and 1 an incoming one: h1 was entered with outgoing true,
    // h2 with false.
    QCOMPARE(chat->index(0).data(ChatModel::DirectionRole).toInt(), 0);
    QCOMPARE(chat->index(1).data(ChatModel::DirectionRole).toInt(), 1);
    // The world names the peer by the id "lars", while the model gives the full address as sender.
    QCOMPARE(chat->index(1).data(ChatModel::SenderRole).toString(),
             QStringLiteral("lars@test.example"));

    // All of the history: only the older message is new, in one insertion before the others.
    inserted.clear();
    // Emptying both spies makes first() below refer to the second fetch alone.
    fetched.clear();
    chat->appendMessagesByAge(Controllers::HistoryLinkItems::HistoryAll);
    QVERIFY(fetched.wait());
    // The signal counts the messages that were new to the model, not those the server sent: the
    // history holds three, two are already in rows, so it reports 1.
    QCOMPARE(fetched.first().at(0).toInt(), 1);
    QCOMPARE(inserted.count(), 1);
    // The second argument of rowsInserted is the first new row, so 0 means that the message went
    // in at the top.
    QCOMPARE(inserted.first().at(1).toInt(), 0);
    QCOMPARE(texts(chat).first(), QStringLiteral("Old news"));
    // Two rows plus one new one make three; adding the whole answer again would have made five.
    QCOMPARE(chat->rowCount(), 3);
}

// The chat with a contact the user removes goes on with the peer as
// someone outside the contacts, under the name and address it had.
void TestKelvoChat::removedContactStaysNamedInItsChat()
{
    auto fixture = signedIn();
    QVERIFY(fixture);
    KelvoFixture &test = *fixture;
    Contacts::Contacts *contacts = test.session()->contactsManager();
    CommunicationSession *session
        = test.sessions()->createChat(QStringLiteral("lars@test.example"));
    // The contact object is deleted later in the test. A QPointer turns null at that moment, where
    // a plain pointer would dangle, and this is also how the deletion is noticed.
    QPointer<Contacts::IContact> lars = session->getContact();
    QVERIFY(lars && !lars->isAdHoc());
    session->startChat();
    Data::CommsSessionParticipant *participant
        = session->getParticipants()->findByJid(QStringLiteral("lars@test.example"));
    QVERIFY(participant);
    // Session and participant point to the same contact object, so both have to be moved to the
    // replacement before that object goes.
    QCOMPARE(participant->getContact(), lars.data());
    QSignalSpy participantChanged(participant, &Data::CommsSessionParticipant::contactChanged);
    QSignalSpy changed(session, &CommunicationSession::contactChanged);
    QSignalSpy removed(contacts, &Contacts::Contacts::contactRemoved);
    contacts->removeContact(lars);
    QVERIFY(removed.wait());
    // The request names the contact by its directory id, not by the address used for the chat.
    QCOMPARE(lastRequest(test.scenario, QStringLiteral("removeContact"))
                 .value(QStringLiteral("contact"))
                 .toString(),
             QStringLiteral("lars"));
    // Already switched when the removal is announced, and in one step: a detour over no contact at
    // all would have given a second signal.
    QCOMPARE(changed.size(), 1);
    Contacts::IContact *peer = session->getContact();
    QVERIFY(peer && peer != lars);
    QVERIFY(peer->isAdHoc());
    QCOMPARE(peer->getDisplayName(), QStringLiteral("Lars Berg"));
    QCOMPARE(peer->jid(), QStringLiteral("lars@test.example"));
    // The replacement belongs to the chat only; looking up the address among the contacts must
    // find nothing.
    QVERIFY(!contacts->findContactByAddress(QStringLiteral("lars@test.example")));
    // The removed contact goes; the session's peer stays with the session.
    QTRY_VERIFY(lars.isNull());
    QCOMPARE(session->getContact(), peer);
    // Being a child of the session, the replacement is deleted together with it under Qt's
    // ownership rules.
    QCOMPARE(peer->parent(), session);
    // The chat's participant goes by the same peer: named, never "Unknown".
    QCOMPARE(participantChanged.size(), 1);
    QCOMPARE(participant->getContact(), peer);
    // The argument is the name used for an attendee without a contact, so its absence from the
    // list shows that the participant still resolves to a named peer.
    QCOMPARE(session->getParticipants()->attendeeNames(QStringLiteral("Unknown")),
             QStringList{QStringLiteral("Lars Berg")});
}

void TestKelvoChat::chatOfTheUserHasThePeerAndNoReason()
{
    auto fixture = signedIn();
    QVERIFY(fixture);
    KelvoFixture &test = *fixture;
    CommunicationSession *session
        = test.sessions()->createChat(QStringLiteral("lars@test.example"));
    // The cast gives null if the session carries another kind of chat, hence the check before it
    // is used.
    auto *chat = qobject_cast<Controllers::XmppChat *>(session->getChatInterface());
    QVERIFY(chat);
    // Chat and session must share one model object; with two, messages and unread counts would
    // drift apart.
    QCOMPARE(chat->getChatModel(), session->getChatModel());
    QVERIFY(chat->reason().isEmpty());
    QVERIFY(!chat->isGroupChat());
    QStringList inChat;
    for (const Data::CommsSessionParticipant *participant :
         session->getParticipants()->participants()) {
        // Participants outside the chat or without a contact are skipped, since the name is read
        // through the contact.
        if (participant->inChat() && participant->getContact())
            inChat << participant->getContact()->getDisplayName();
    }
    // Compared as a whole list, so a second entry would fail the test just as a missing peer
    // would.
    QCOMPARE(inChat, QStringList{QStringLiteral("Lars Berg")});
    // A second "Chat" on the same peer gives the same session.
    QCOMPARE(test.sessions()->createChat(QStringLiteral("lars@test.example")), session);
}

void TestKelvoChat::incomingChatCarriesItsFirstTextAsReason()
{
    auto fixture = signedIn();
    QVERIFY(fixture);
    KelvoFixture &test = *fixture;
    test.scenario.chatMessage(QStringLiteral("ines"), QStringLiteral("<b>x</b> hello"));
    // The session is created when the message is delivered through the event loop, so the test
    // polls for it instead of expecting it at once.
    QTRY_VERIFY(!test.sessions()->sessions().isEmpty());
    CommunicationSession *session = test.sessions()->sessions().first();
    Controllers::ChatInterface *chat = session->getChatInterface();
    QVERIFY(chat);
    // The reason is the text as it was sent, markup included; it does not go through the escaping
    // that DisplayRole applies.
    QCOMPARE(chat->reason(), QStringLiteral("<b>x</b> hello"));
    ChatModel *model = session->getChatModel();
    // The message that opened the chat counts as unread too.
    QCOMPARE(model->getUnreadMessageCount(), 1);
    QSignalSpy added(model, &ChatModel::messageAdded);
    test.scenario.chatMessage(QStringLiteral("ines"), QStringLiteral("second"));
    QVERIFY(added.wait());
    // A later message raises the unread count from 1 to 2 but leaves the reason at the first text.
    QCOMPARE(chat->reason(), QStringLiteral("<b>x</b> hello"));
    QCOMPARE(model->getUnreadMessageCount(), 2);
    QVERIFY(model->getLastMessageReceived().isValid());
}

void TestKelvoChat::readMessagesAreDismissedOnTheServer()
{
    auto fixture = signedIn();
    QVERIFY(fixture);
    KelvoFixture &test = *fixture;
    test.scenario.chatMessage(QStringLiteral("ines"), QStringLiteral("one"));
    QTRY_VERIFY(!test.sessions()->sessions().isEmpty());
    ChatModel *model = test.sessions()->sessions().first()->getChatModel();
    QSignalSpy unread(model, &ChatModel::unreadMessageCountChanged);

    // Seen up to a time before the message: nothing is read.
    model->setMessagesRead(QDateTime::currentDateTime().addSecs(-600));
    QCOMPARE(model->getUnreadMessageCount(), 1);
    // An empty result from lastRequest() shows that no dismissal went out, as there was nothing to
    // dismiss.
    QVERIFY(lastRequest(test.scenario, QStringLiteral("dismissUnreadMessages")).isEmpty());

    // The limit lies one second ahead, so a message stamped just now falls before it.
    model->setMessagesRead(QDateTime::currentDateTime().addSecs(1));
    QCOMPARE(model->getUnreadMessageCount(), 0);
    // One signal over both calls: the first changed nothing and therefore announced nothing.
    QCOMPARE(unread.count(), 1);
    // Polled, because the server may journal the dismissal after setMessagesRead() has returned.
    QTRY_COMPARE(lastRequest(test.scenario, QStringLiteral("dismissUnreadMessages"))
                     .value(QStringLiteral("peer"))
                     .toString(),
                 QStringLiteral("ines@test.example"));
}

void TestKelvoChat::deletedHistoryIsGoneFromTheServer()
{
    auto fixture = signedIn();
    QVERIFY(fixture);
    KelvoFixture &test = *fixture;
    CommunicationSession *session
        = test.sessions()->createChat(QStringLiteral("lars@test.example"));
    ChatModel *chat = session->getChatModel();
    QSignalSpy fetched(chat, &ChatModel::historyFetched);
    chat->appendMessagesByAge(Controllers::HistoryLinkItems::HistoryAll);
    QVERIFY(fetched.wait());
    QCOMPARE(chat->rowCount(), 3);

    // A refusal keeps the rows.
    QSignalSpy failed(chat, &ChatModel::deleteHistoryFailed);
    // Refuses only the next deletion, so the second deleteHistory() below goes through without
    // anything being reset.
    test.scenario.failNext(QStringLiteral("deleteChatHistory"), 503, QStringLiteral("Down"));
    chat->deleteHistory();
    QVERIFY(failed.wait());
    QCOMPARE(chat->rowCount(), 3);

    // Created after the refused attempt, so it can only see the reset of the successful one.
    QSignalSpy reset(chat, &ChatModel::modelReset);
    chat->deleteHistory();
    QVERIFY(reset.wait());
    QCOMPARE(chat->rowCount(), 0);
    QCOMPARE(lastRequest(test.scenario, QStringLiteral("deleteChatHistory"))
                 .value(QStringLiteral("peer"))
                 .toString(),
             QStringLiteral("lars@test.example"));
    // Fetching again tells a deletion on the server from a mere clearing of the rows, after which
    // the three messages would return. The signal must come even when there is nothing to add.
    fetched.clear();
    chat->appendMessagesByAge(Controllers::HistoryLinkItems::HistoryAll);
    QVERIFY(fetched.wait());
    QCOMPARE(chat->rowCount(), 0);
}

void TestKelvoChat::peerTypesUntilItsReplyArrives()
{
    auto fixture = signedIn();
    QVERIFY(fixture);
    KelvoFixture &test = *fixture;
    CommunicationSession *session
        = test.sessions()->createChat(QStringLiteral("ines@test.example"));
    Controllers::ChatInterface *chat = session->getChatInterface();
    QSignalSpy typers(chat, &Controllers::ChatInterface::typersChanged);
    QVERIFY(chat->sendMessage(QStringLiteral("Hi")));
    // Polling has to catch the typing state within the 200 ms before the reply; a much shorter
    // delay in chatWorld() could slip between two polls.
    QTRY_COMPARE(chat->getTypers(), QStringList{QStringLiteral("ines@test.example")});
    QCOMPARE(session->getChatModel()->rowCount(), 1);
    QCOMPARE(lastRequest(test.scenario, QStringLiteral("sendMessage")).value("text").toString(),
             QStringLiteral("Hi"));
    QTRY_COMPARE(session->getChatModel()->rowCount(), 2);
    // Checked without waiting: once the reply is a row, its sender must no longer be listed as
    // typing.
    QVERIFY(chat->getTypers().isEmpty());
    // Exactly two changes, one when Ines starts to type and one when she stops.
    QCOMPARE(typers.count(), 2);
    QCOMPARE(texts(session->getChatModel()).last(), QStringLiteral("Got it"));
}

void TestKelvoChat::scenarioTypingReachesTheChat()
{
    auto fixture = signedIn();
    QVERIFY(fixture);
    KelvoFixture &test = *fixture;
    // Typing opens no chat.
    test.scenario.typing(QStringLiteral("lars"), true);
    // The event loop runs first; an empty session list straight after the call would prove
    // nothing.
    QVERIFY(settleEvents());
    QVERIFY(test.sessions()->sessions().isEmpty());
    CommunicationSession *session
        = test.sessions()->createChat(QStringLiteral("lars@test.example"));
    QSignalSpy typers(session->getChatInterface(), &Controllers::ChatInterface::typersChanged);
    test.scenario.typing(QStringLiteral("lars"), true);
    QVERIFY(typers.wait());
    // The signal carries the full list of those typing, so a stop arrives as an empty list rather
    // than as a name.
    QCOMPARE(typers.last().at(0).toStringList(), QStringList{QStringLiteral("lars@test.example")});
    test.scenario.typing(QStringLiteral("lars"), false);
    QVERIFY(typers.wait());
    QVERIFY(typers.last().at(0).toStringList().isEmpty());
    QVERIFY(
        journalNames(test.scenario, QStringLiteral("event")).contains(QStringLiteral("typing")));
}

void TestKelvoChat::refusedMessageIsReportedByTheChat()
{
    auto fixture = signedIn();
    QVERIFY(fixture);
    KelvoFixture &test = *fixture;
    CommunicationSession *session
        = test.sessions()->createChat(QStringLiteral("lars@test.example"));
    auto *chat = qobject_cast<Controllers::XmppChat *>(session->getChatInterface());
    QVERIFY(chat);
    QSignalSpy failed(chat, &Controllers::XmppChat::messageSendingFailed);
    test.scenario.failNext(QStringLiteral("sendMessage"), 503, QStringLiteral("Network"));
    // True means only that the message was taken for sending. The server's refusal follows later
    // through messageSendingFailed, with the code as its second argument.
    QVERIFY(chat->sendMessage(QStringLiteral("Hi")));
    QVERIFY(failed.wait());
    QCOMPARE(failed.first().at(1).toInt(), 503);
    // A refused message leaves no row behind.
    QCOMPARE(session->getChatModel()->rowCount(), 0);
    // Text made of blanks only is turned down by the return value, without a signal to wait for.
    QVERIFY(!chat->sendMessage(QStringLiteral("   ")));
}

// A password for a room the user is not joining goes nowhere, and never
// into the journal.
void TestKelvoChat::roomPasswordWithoutJoinIsDropped()
{
    auto fixture = signedIn();
    QVERIFY(fixture);
    KelvoFixture &test = *fixture;
    Controllers::XmppChatController *controller = test.session()->xmppChatController();
    QVERIFY(controller);
    // Signing in has already filled the journal, so the test compares sizes and does not expect it
    // to be empty.
    const int before = test.scenario.journal().size();
    controller->passwordEntered(QStringLiteral("room@muc.test.example"), QStringLiteral("secret"));
    QVERIFY(settleEvents());
    QCOMPARE(test.scenario.journal().size(), before);
    // Each entry is searched in its serialized form, which finds the password under whatever key
    // it might have been written.
    for (const QJsonObject &entry : test.scenario.journal())
        QVERIFY(!QJsonDocument(entry).toJson().contains("secret"));
}

// Defines main() for this test. The moc include after it is needed because the class with Q_OBJECT
// is defined in a source file and not in a header.
QTEST_MAIN(TestKelvoChat)
#include "tst_kelvo_chat.moc"
