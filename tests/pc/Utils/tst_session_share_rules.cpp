// The session rules around sharing on a signed-in session of the simulated
// server: whether a call goes to one of the account's conference bridges,
// who is named when a participant shares (and the window alerted), and the
// invitation of a broadcast chat's participants to the user's My Room.
#include "../../platform/kelvo/kelvo_fixture.h"
#include "Utils/Communications/communication_session_ui_data.h"
#include "Utils/Communications/session_share_ui.h"
#include "event_settle.h"

#include <kelvo/configuration/config_item.h>
#include <kelvo/contacts/i_contact.h>
#include <kelvo/contacts/properties.h>
#include <kelvo/controllers/chat_interface.h>
#include <kelvo/controllers/communication_session.h>
#include <kelvo/data/comms_session_participant.h>
#include <kelvo/media_engine/call_base_ptr.h>
#include <kelvo/models/comms_session_participants.h>
#include <kelvo/webcollab/webcollab_new.h>
#include <quor/log_capture.h>

#include <QtCore/QTemporaryDir>

using Kelvo::Configuration::ConfigItem;
using Kelvo::Controllers::CommunicationSession;
using Kelvo::MediaEngine::CallBasePtr;
using Quor::Core::Logging::LogCapture;
using Utils::CommunicationSessionUiData;

namespace {

// Signs in and keys the contact list in world(); the two must match for Lars and Ola to be Ann's
// contacts.
const QString s_User = QStringLiteral("ann@test.example");

// The kind is plain text that the simulated server checks: one it does not know keeps the fixture
// from getting ready.
QJsonObject bridge(const QString &number, const QString &kind)
{
    return {{QStringLiteral("number"), number}, {QStringLiteral("kind"), kind}};
}

// Ann's contacts are Lars and Ola (both answer at once); the company has one
// bridge of each kind.
QJsonObject world()
{
    const QJsonObject answers{{QStringLiteral("answerAfterMs"), 0}};
    // Configuration entries are keyed by the item's number written as text, hence
    // QString::number() around the enum values.
    const QJsonObject configuration{{QString::number(ConfigItem::AudioCalls), true},
                                    {QString::number(ConfigItem::Chat), true},
                                    {QString::number(ConfigItem::XmppEnabled), true},
                                    {QString::number(ConfigItem::Jask), true}};
    return {
        {QStringLiteral("accounts"),
         QJsonArray{account(s_User, QStringLiteral("pw"), QStringLiteral("ann"),
                            {{QStringLiteral("configuration"), configuration}})}},
        {QStringLiteral("directory"),
         QJsonArray{person(QStringLiteral("ann"), QStringLiteral("Ann"), QStringLiteral("Lee")),
                    person(QStringLiteral("lars"), QStringLiteral("Lars"), QStringLiteral("Berg"),
                           answers),
                    person(QStringLiteral("ola"), QStringLiteral("Ola"), QStringLiteral("Nord"),
                           answers)}},
        {QStringLiteral("contacts"),
         QJsonObject{
             {s_User,
              QJsonObject{{QStringLiteral("groups"),
                           QJsonArray{QJsonObject{
                               {QStringLiteral("name"), QStringLiteral("Team")},
                               {QStringLiteral("members"),
                                QJsonArray{QStringLiteral("lars"), QStringLiteral("ola")}}}}}}}}},
        {QStringLiteral("bridges"),
         QJsonArray{bridge(QStringLiteral("+47 21 00 50 00"), QStringLiteral("directDial")),
                    bridge(QStringLiteral("+47 21 00 60 00"), QStringLiteral("ulvo"))}}};
}

// Gives the arguments of the requests with this name, oldest first as journalled. An empty list
// means that the server was never asked.
QList<QJsonObject> requests(const Kelvo::Sim::Scenario &scenario, const QString &name)
{
    QList<QJsonObject> found;
    for (const QJsonObject &entry : scenario.journal())
        if (entry.value(QStringLiteral("request")).toString() == name)
            found.append(entry.value(QStringLiteral("args")).toObject());
    return found;
}

} // namespace

// init() and cleanup() run around each data row as well, so every row gets its own server, sign-in
// and journal. That is why the tests can read the first journal entry of a kind as their own, and
// why changing a contact in one row does not reach the next.
class tst_SessionShareRules : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void bridgeSession_data();
    void bridgeSession();
    void bridgesOfAnUnknownKindAreRefused();
    void participantsShareNamesTheSharerAndAlerts();
    void sharerNames_data();
    void sharerNames();
    void externalShareIsJoinedWhenShown_data();
    void externalShareIsJoinedWhenShown();
    void broadcastParticipantsAreInvitedToMyRoom_data();
    void broadcastParticipantsAreInvitedToMyRoom();

private:
    // Gives null when the call could not be made, no session was announced or the call object did
    // not come in time.
    CommunicationSession *call(const QString &address);
    CommunicationSessionUiData *uiData(CommunicationSession *session);

    // The members are declared in the order they depend on each other: the fixture works in the
    // directory, and the objects under m_Parent use the fixture's session.
    std::unique_ptr<QTemporaryDir> m_Dir;
    std::unique_ptr<KelvoFixture> m_Fixture;
    std::unique_ptr<QObject> m_Parent;
};

// When a check in here fails, Qt Test skips the test function, so the tests may take the sign-in
// as given.
void tst_SessionShareRules::init()
{
    m_Dir = std::make_unique<QTemporaryDir>();
    m_Fixture = std::make_unique<KelvoFixture>(m_Dir->path(), world());
    QVERIFY(m_Fixture->ready());
    QVERIFY(m_Fixture->signIn(s_User, QStringLiteral("pw")));
    m_Parent = std::make_unique<QObject>();
}

// Goes against the order of init(): the UI data and the sessions made by hand are deleted while
// the fixture's session still exists, and the directory goes last.
void tst_SessionShareRules::cleanup()
{
    m_Parent.reset();
    m_Fixture.reset();
    m_Dir.reset();
}

CommunicationSession *tst_SessionShareRules::call(const QString &address)
{
    // The spy is set up before the call is made, but wait() counts just what arrives while it
    // waits. This relies on sessionCreated coming after createCall() has returned.
    QSignalSpy created(m_Fixture->sessions(),
                       &Kelvo::Controllers::CommsSessionController::sessionCreated);
    if (!m_Fixture->sessions()->createCall(address, false) || !created.wait())
        return nullptr;
    auto *session = created.first().first().value<CommunicationSession *>();
    // The session is announced before its call has to exist, so this waits for the call too.
    // Callers that got a session can use getCall() without a null check of their own.
    return QTest::qWaitFor([session] { return session->getCall() != nullptr; }) ? session : nullptr;
}

// Makes a new object each time, even for the same session, and m_Parent deletes it in cleanup().
// Keep the pointer when a spy and a later call must concern the same object.
CommunicationSessionUiData *tst_SessionShareRules::uiData(CommunicationSession *session)
{
    return new CommunicationSessionUiData(session, nullptr, m_Fixture->session(), nullptr,
                                          m_Parent.get());
}

void tst_SessionShareRules::bridgeSession_data()
{
    QTest::addColumn<QString>("dialled");
    QTest::addColumn<bool>("bridge");

    QTest::newRow("bridge dialled directly") << QStringLiteral("+47 21 00 50 00") << true;
    // The bridge is listed as "+47 21 00 60 00", so the match must not depend on spaces.
    QTest::newRow("Ulvo bridge, other formatting") << QStringLiteral("+4721006000") << true;
    QTest::newRow("a colleague") << QStringLiteral("lars@test.example") << false;
    QTest::newRow("another number") << QStringLiteral("+47 21 00 70 00") << false;
}

void tst_SessionShareRules::bridgeSession()
{
    QFETCH(QString, dialled);
    QFETCH(bool, bridge);
    CommunicationSession *session = call(dialled);
    QVERIFY(session);
    // Starts before the UI data is made in the next line, so it takes in the lines logged while
    // the question is answered.
    LogCapture log;
    QCOMPARE(uiData(session)->isBridgeSession(), bridge);
    // The log and the request are compared with the number the call itself holds, which need not
    // be written as it was dialled. It must not be empty, or the search for "Check: " would match
    // whatever number was logged.
    const QString number = session->getCall()->getPhoneNumber();
    QVERIFY(!number.isEmpty());
    QVERIFY(log.contains(QStringLiteral("Check: ") + number));
    QVERIFY(log.contains(QStringLiteral("Session is with bridge: ")
                         + (bridge ? QStringLiteral("true") : QStringLiteral("false"))));
    const QList<QJsonObject> asked = requests(m_Fixture->scenario, QStringLiteral("isKnownBridge"));
    QVERIFY(!asked.isEmpty());
    QCOMPARE(asked.first().value(QStringLiteral("number")).toString(), number);
    // Direct-dial bridges are asked about first in every row, even for the Ulvo bridge. Further
    // requests are left open here.
    QCOMPARE(asked.first().value(QStringLiteral("kind")).toString(), QStringLiteral("directDial"));
}

void tst_SessionShareRules::bridgesOfAnUnknownKindAreRefused()
{
    QJsonObject odd = world();
    // insert() replaces the list under an existing key, so the odd bridge is the only one in this
    // world.
    odd.insert(QStringLiteral("bridges"),
               QJsonArray{bridge(QStringLiteral("+47 21 00 50 00"), QStringLiteral("satellite"))});
    QTemporaryDir dir;
    // A second fixture beside the one from init(), in a directory of its own. The directory is
    // declared first and so is removed after the fixture is gone.
    KelvoFixture fixture(dir.path(), odd);
    QVERIFY(!fixture.ready());
}

void tst_SessionShareRules::participantsShareNamesTheSharerAndAlerts()
{
    CommunicationSession *session = call(QStringLiteral("lars@test.example"));
    QVERIFY(session);
    // Lars can share once the call is up; having a call object, which call() waits for, is not
    // enough.
    QTRY_COMPARE(session->getCall()->getCallState(), CallBasePtr::InACall);
    CommunicationSessionUiData *data = uiData(session);
    data->setUiShowMode(Utils::CommsUIDefs::ShownInTab);
    // Both spies start after the show mode is set, so whatever setting it may emit is not counted.
    QSignalSpy sharer(data, &CommunicationSessionUiData::currentSharerChanged);
    QSignalSpy alerts(data, &CommunicationSessionUiData::alertWindow);
    m_Fixture->scenario.peerShare(QStringLiteral("lars"), true);
    // There is no share object until the peer's share arrives. The -1 stands for that time, so the
    // polling goes on without touching a null pointer.
    QTRY_COMPARE(session->getWebCollab() ? session->getWebCollab()->getState() : -1,
                 int(Kelvo::Webcollab::WebcollabNew::ViewingShare));
    QTRY_COMPARE(sharer.count(), 1);
    QCOMPARE(sharer.first().first().toString(), QStringLiteral("Lars Berg"));
    QTRY_VERIFY(!alerts.isEmpty());
    // The alert may come more than once; the first one is looked at and must carry 0.
    QCOMPARE(alerts.first().first().toInt(), 0);
}

// The rows come in pairs: in a plain session the sharer is looked up by chat address, in a live
// meeting by alternative key. In both, a sharer who is not found is named by the text that came
// in, so the view has something to show.
void tst_SessionShareRules::sharerNames_data()
{
    QTest::addColumn<bool>("liveMeeting");
    QTest::addColumn<QString>("sharer");
    QTest::addColumn<QString>("named");

    QTest::newRow("by chat address")
        << false << QStringLiteral("lars@test.example") << QStringLiteral("Lars Berg");
    QTest::newRow("unknown: the address itself")
        << false << QStringLiteral("nobody@test.example") << QStringLiteral("nobody@test.example");
    QTest::newRow("live meeting: by alternative key")
        << true << QStringLiteral("uid-lars") << QStringLiteral("Lars Berg");
    QTest::newRow("live meeting: a chat address is no key")
        << true << QStringLiteral("lars@test.example") << QStringLiteral("lars@test.example");
}

// Lars's alternative key (contact property 31) is "uid-lars".
void tst_SessionShareRules::sharerNames()
{
    QFETCH(bool, liveMeeting);
    QFETCH(QString, sharer);
    QFETCH(QString, named);
    Kelvo::Contacts::IContact *lars = m_Fixture->session()->contactsManager()->findContactByAddress(
        QStringLiteral("lars@test.example"));
    QVERIFY(lars);
    // The key is written to the contact at run time, before the session asks for it. It lasts for
    // this row, as cleanup() drops the whole fixture.
    lars->setPropertyValue(Kelvo::Contacts::Properties::AlternativeKey, QStringLiteral("uid-lars"));
    CommunicationSession::Info info;
    info.sessionId = QStringLiteral("shared-1");
    info.liveMeeting = liveMeeting;
    // Made by hand without a call, since the naming depends on the session's meeting fact and the
    // contacts alone. m_Parent owns it.
    auto *session = new CommunicationSession(info, nullptr, m_Parent.get());
    CommunicationSessionUiData *data = uiData(session);
    QSignalSpy names(data, &CommunicationSessionUiData::currentSharerChanged);
    // The arguments are the old sharer and the new one. The first call starts a share and must
    // name the sharer; the second ends it and must stay silent, which the count of 1 checks.
    data->getShareUi()->onCurrentSharerChanged(QString(), sharer);
    data->getShareUi()->onCurrentSharerChanged(sharer, QString());
    QCOMPARE(names.count(), 1);
    QCOMPARE(names.first().first().toString(), named);
}

// Asking the server and joining are two steps. The hidden row stops before the first; the row with
// the file address gets past it, but must not end in a join.
void tst_SessionShareRules::externalShareIsJoinedWhenShown_data()
{
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("joined");

    const QString meeting = QStringLiteral("https://meet.elsewhere.example/j/42");
    QTest::newRow("shown: joined") << true << meeting << true;
    QTest::newRow("hidden: left alone") << false << meeting << false;
    QTest::newRow("shown, not a share address")
        << true << QStringLiteral("file:///etc/passwd") << false;
}

void tst_SessionShareRules::externalShareIsJoinedWhenShown()
{
    QFETCH(bool, shown);
    QFETCH(QString, url);
    QFETCH(bool, joined);
    CommunicationSession *session = call(QStringLiteral("lars@test.example"));
    QVERIFY(session);
    CommunicationSessionUiData *data = uiData(session);
    // Set before the share arrives, because the decision to accept it is made when it comes in.
    data->setUiVisible(shown);
    // Heard from the moment the share object is made.
    std::unique_ptr<QSignalSpy> joinsSpy;
    // The share object does not exist before the peer shares, so a spy cannot be put on it in
    // advance. Making the spy inside the signal's handler leaves no gap in which a join could be
    // missed.
    connect(session, &CommunicationSession::externalWebcollabChanged, this, [&] {
        joinsSpy = std::make_unique<QSignalSpy>(session->getExternalWebCollab(),
                                                SIGNAL(joined(QString, QString)));
    });
    m_Fixture->scenario.externalShare(QStringLiteral("lars"), url);
    QTRY_VERIFY(joinsSpy);
    QSignalSpy &joins = *joinsSpy;
    // Reads the journal afresh at each call, so it can be polled as well as asked once.
    const auto acceptAsked = [this] {
        return !requests(m_Fixture->scenario, QStringLiteral("acceptExternalShare")).isEmpty();
    };
    // Hidden, nothing is asked once everything the event led to has run.
    if (!shown)
        QVERIFY(settleEvents());
    // A request that should come is waited for. One that should not come cannot be, so the hidden
    // row looks once, after the events have settled.
    const bool asked = shown ? QTest::qWaitFor(acceptAsked) : acceptAsked();
    // Compared with shown and not with joined: the file address is asked about too, and is turned
    // down after that.
    QCOMPARE(asked, shown);
    if (asked)
        QCOMPARE(requests(m_Fixture->scenario, QStringLiteral("acceptExternalShare"))
                     .first()
                     .value(QStringLiteral("url"))
                     .toString(),
                 url);
    if (!joined) {
        // A join that came late would slip past a count taken at once, so the events run out
        // first.
        QVERIFY(settleEvents());
        QCOMPARE(joins.count(), 0);
        return;
    }
    QTRY_COMPARE(joins.count(), 1);
    // The signal carries the chat address of the one who shares, then the address of the meeting.
    QCOMPARE(joins.first(), (QList<QVariant>{QStringLiteral("lars@test.example"), url}));
}

// The ids column holds directory ids as placeholders, since contact ids are known just at run
// time. An empty text means that no invitation may be sent at all.
void tst_SessionShareRules::broadcastParticipantsAreInvitedToMyRoom_data()
{
    QTest::addColumn<QStringList>("members");
    QTest::addColumn<QString>("ids");

    // Ola comes first here although Lars is first in the contact list, so an invitation in contact
    // order would fail.
    QTest::newRow("chat's order") << QStringList{QStringLiteral("ola"), QStringLiteral("lars")}
                                  << QStringLiteral("ola,lars");
    QTest::newRow("unknown people skipped")
        << QStringList{QStringLiteral("stranger"), QStringLiteral("lars")}
        << QStringLiteral("lars");
    QTest::newRow("nobody known") << QStringList{QStringLiteral("stranger")} << QString();
}

// ids: the members' directory ids; the expected text holds their contact ids.
void tst_SessionShareRules::broadcastParticipantsAreInvitedToMyRoom()
{
    QFETCH(QStringList, members);
    QFETCH(QString, ids);
    Kelvo::Contacts::Contacts *contacts = m_Fixture->session()->contactsManager();
    CommunicationSession::Info info;
    info.sessionId = QStringLiteral("broadcast-1");
    auto *session = new CommunicationSession(info, nullptr, m_Parent.get());
    Kelvo::Controllers::ChatInterface::Info chatInfo;
    chatInfo.chatId = QStringLiteral("broadcast@test.example");
    // The chat is marked as both a group chat and a broadcast; the session itself has no call.
    chatInfo.groupChat = true;
    chatInfo.broadcast = true;
    session->setChat(new Kelvo::Controllers::ChatInterface(chatInfo));
    Kelvo::Models::CommsSessionParticipants *participants = session->getParticipants();
    // A contact made outside the user's list, with an address the directory does not have. The
    // scoped pointer keeps it alive until the invitation has been checked.
    QScopedPointer<Kelvo::Contacts::IContact> stranger(contacts->createContact(-1));
    stranger->setJid(QStringLiteral("stranger@elsewhere.example"));
    for (const QString &member : members) {
        Kelvo::Contacts::IContact *contact = member == QLatin1String("stranger")
            ? stranger.data()
            : contacts->findContactByAddress(member + QStringLiteral("@test.example"));
        QVERIFY(contact);
        auto *participant
            = new Kelvo::Data::CommsSessionParticipant(participants->nextId(), contact, false);
        // The state is set before the participant is added, so the list gets it as someone who is
        // in the chat.
        participant->setState(Kelvo::Data::CommsSessionParticipant::Chat);
        participants->addParticipant(participant);
    }
    // Turns the placeholders into contact ids: with Ola as 12 and Lars as 7, "ola,lars" becomes
    // "12,7". The ids put in are digits, so the second replacement cannot hit the result of the
    // first.
    QString expected = ids;
    for (const QString &member : {QStringLiteral("lars"), QStringLiteral("ola")})
        expected.replace(
            member,
            QString::number(
                contacts->findContactByAddress(member + QStringLiteral("@test.example"))->getId()));
    CommunicationSessionUiData *data = uiData(session);
    QSignalSpy invited(data, &CommunicationSessionUiData::startAndInviteToMyRoom);
    data->inviteParticipantsToMyRoom();
    // Counted without waiting, so the signal has to be emitted within the call. With nobody known
    // there must be none, rather than one with an empty list.
    QCOMPARE(invited.count(), ids.isEmpty() ? 0 : 1);
    if (!ids.isEmpty())
        QCOMPARE(invited.first().first().toString(), expected);
}

QTEST_MAIN(tst_SessionShareRules)
#include "tst_session_share_rules.moc"
