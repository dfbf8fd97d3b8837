// The simulated server behind the core library: its world file, its request
// path, its events and peers, driven through the scenario interface and
// observed through the library's own classes, signals and journal.
#include "kelvo_fixture.h"

#include <kelvo/client.h>
#include <kelvo/configuration/config.h>
#include <kelvo/contacts/contacts.h>
#include <kelvo/contacts/i_contact.h>
#include <kelvo/contacts/i_group.h>
#include <kelvo/controllers/comms_session_controller.h>
#include <kelvo/controllers/communication_session.h>
#include <kelvo/controllers/search/search_controller.h>
#include <kelvo/controllers/search/signal_mediator.h>
#include <kelvo/jask/token_retriever.h>
#include <kelvo/login_handler.h>
#include <kelvo/media_engine/call_base_ptr.h>
#include <kelvo/media_engine/i_media_handler_audio.h>
#include <kelvo/media_engine/media_handler_base.h>
#include <kelvo/media_engine/sound_effect.h>
#include <kelvo/models/chat_model.h>
#include <kelvo/models/groups.h>
#include <kelvo/network_proxy/session_proxy_factory.h>
#include <kelvo/presence/presence_data.h>
#include <kelvo/presence/presence_state.h>
#include <kelvo/services/call_settings_handler.h>
#include <kelvo/services/call_settings_object.h>
#include <kelvo/services/shortcut_dial_controller.h>
#include <kelvo/sessions/live_meeting.h>
#include <kelvo/sessions/live_meeting_session.h>
#include <kelvo/sessions/session_manager_base.h>
#include <kelvo/sessions/session_model.h>
#include <kelvo/sessions/sub_session.h>
#include <kelvo/setting/settings.h>
#include <kelvo/sim/scenario.h>
#include <kelvo/utils/credentials/credentials_manager.h>
#include <kelvo/utils/google_analytics_helper.h>
#include <kelvo/utils/key_storage.h>
#include <kelvo/utils/path.h>
#include <kelvo/utils/proxy_initializer.h>
#include <kelvo/utils/settings_value_bool.h>
#include <kelvo/utils/voice_mail_number_helper.h>
#include <kelvo/version_update_control/version_update_handler.h>
#include <quor/log_capture.h>

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QTemporaryDir>
#include <QtNetwork/QAuthenticator>
#include <QtNetwork/QNetworkProxy>
#include <QtTest/QSignalSpy>
#include <QtTest/QTest>

#include <sys/stat.h>

#include <climits>
#include <memory>

using namespace Kelvo;
using Controllers::CommunicationSession;
using MediaEngine::CallBasePtr;
using Presence::PresenceState;
using Quor::Core::Logging::LogCapture;
using Sessions::SessionManagerBase;
using Setting::SettingKey;

namespace {

// A small company: Ann and Ben can sign in; Lars answers, Tomas declines,
// Ines replies to chats; four accounts cannot sign in with a password.
QJsonObject testWorld(const QJsonArray &events = QJsonArray())
{
    const QJsonObject noConfig;
    return {
        {QStringLiteral("name"), QStringLiteral("Test Company")},
        {QStringLiteral("configuration"), QJsonObject{{QStringLiteral("372"), true}}},
        {QStringLiteral("accounts"),
         QJsonArray{account(QStringLiteral("ann@test.example"), QStringLiteral("ann-pw"),
                            QStringLiteral("ann")),
                    account(QStringLiteral("ben@test.example"), QStringLiteral("ben-pw"),
                            QStringLiteral("ben")),
                    account(QStringLiteral("lena@test.example"), QStringLiteral("lena-pw"),
                            QStringLiteral("lena"), {{QStringLiteral("locked"), true}}),
                    account(QStringLiteral("olaf@test.example"), QStringLiteral("olaf-pw"),
                            QStringLiteral("olaf"), {{QStringLiteral("expired"), true}}),
                    account(QStringLiteral("pia@test.example"), QStringLiteral("pia-pw"),
                            QStringLiteral("pia"), {{QStringLiteral("passwordExpired"), true}}),
                    account(QStringLiteral("sam@test.example"), QStringLiteral("sam-pw"),
                            QStringLiteral("sam"),
                            {{QStringLiteral("signInMethods"),
                              QJsonArray{QStringLiteral("smartCard")}}})}},
        {QStringLiteral("directory"),
         QJsonArray{person(QStringLiteral("ann"), QStringLiteral("Ann"), QStringLiteral("Lind")),
                    person(QStringLiteral("ben"), QStringLiteral("Ben"), QStringLiteral("Holm")),
                    person(QStringLiteral("lars"), QStringLiteral("Lars"), QStringLiteral("Berg"),
                           {{QStringLiteral("answerAfterMs"), 10}}),
                    person(QStringLiteral("tomas"), QStringLiteral("Tomas"),
                           QStringLiteral("Nyberg"), {{QStringLiteral("declineAfterMs"), 10}}),
                    person(QStringLiteral("ines"), QStringLiteral("Ines"),
                           QStringLiteral("Kowalski"),
                           {{QStringLiteral("chatReply"), QStringLiteral("Got it")},
                            {QStringLiteral("replyAfterMs"), 10}})}},
        {QStringLiteral("contacts"),
         QJsonObject{
             {QStringLiteral("ann@test.example"),
              QJsonObject{{QStringLiteral("groups"),
                           QJsonArray{QJsonObject{
                               {QStringLiteral("name"), QStringLiteral("Team")},
                               {QStringLiteral("members"),
                                QJsonArray{QStringLiteral("lars"), QStringLiteral("ben")}}}}}}},
             {QStringLiteral("ben@test.example"),
              QJsonObject{{QStringLiteral("groups"),
                           QJsonArray{QJsonObject{{QStringLiteral("name"), QStringLiteral("Team")},
                                                  {QStringLiteral("members"),
                                                   QJsonArray{QStringLiteral("ann")}}}}}}}}},
        {QStringLiteral("history"),
         QJsonArray{QJsonObject{{QStringLiteral("id"), QStringLiteral("h1")},
                                {QStringLiteral("kind"), QStringLiteral("chat")},
                                {QStringLiteral("account"), QStringLiteral("ann@test.example")},
                                {QStringLiteral("peer"), QStringLiteral("lars")},
                                {QStringLiteral("time"), QStringLiteral("2026-01-01T10:00:00Z")},
                                {QStringLiteral("text"), QStringLiteral("Earlier message")}}}},
        {QStringLiteral("events"), events}};
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

bool logMentions(const LogCapture &capture, const QString &text)
{
    return capture.messages().join(QLatin1Char('\n')).contains(text);
}

// The server tests' fixture starts on their small company unless given a world.
class Fixture : public KelvoFixture
{
public:
    explicit Fixture(const QString &folder, const QJsonObject &world = testWorld())
        : KelvoFixture(folder, world)
    { }
};

// Keeps the login tokens it is given.
struct TokenCatcher : public QObject, public Jask::TokenObserver
{
    void loginTokenReceived(const QString &token, const QString &error) override
    {
        tokens.append(token);
        errors.append(error);
    }
    QStringList tokens;
    QStringList errors;
};

// Keeps the sessions a controller reports.
struct SessionCatcher
{
    explicit SessionCatcher(Controllers::CommsSessionController *controller)
    {
        QObject::connect(controller, &Controllers::CommsSessionController::sessionCreated,
                         [this](CommunicationSession *session) { sessions.append(session); });
    }
    QVector<QPointer<CommunicationSession>> sessions;
};

} // namespace

class TestKelvoServer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void malformedWorldIsRefusedNamingTheField_data();
    void malformedWorldIsRefusedNamingTheField();
    void rawNulInAWorldFileIsRefused();
    void onlyASmallRegularWorldFileIsRead_data();
    void onlyASmallRegularWorldFileIsRead();
    void builtInWorldLoads();

    void signInIsDecidedByTheServer_data();
    void signInIsDecidedByTheServer();
    void failNextFailsTheNextRequestOnly();
    void requestDelayHoldsTheAnswer();
    void unservedRequestFails();

    void incomingCallRingsAndThePeerEndsIt_data();
    void incomingCallRingsAndThePeerEndsIt();
    void userAnswersHoldsAndHangsUp();
    void outgoingCallFollowsThePeer_data();
    void outgoingCallFollowsThePeer();
    void chatFromAPeerOpensASession();
    void endedSessionTakesNoFurtherRequest_data();
    void endedSessionTakesNoFurtherRequest();
    void moderationOfAnotherRoomIsRefused();
    void pushedCallLeavesTheUser_data();
    void pushedCallLeavesTheUser();
    void executiveCallIsDivertedFromTheExecutive();
    void peerRepliesToAChat();
    void chatHistoryComesFromTheServer();
    void publishedPresenceIsSeenByAnotherAccount();
    void presenceChangeReachesContacts();
    void peerPresenceStepsEndWithTheirSession();
    void sessionErrorEndsTheSession();
    void sessionKeepsWhyTheServerEndedIt_data();
    void sessionKeepsWhyTheServerEndedIt();
    void xmppDisconnectsAndReconnects();
    void passwordExpiryIsReported();
    void newVersionIsReported();
    void triggeredUpdateNeverRunsAnything_data();
    void triggeredUpdateNeverRunsAnything();
    void updateReportsReachTheClient();
    void sessionChecksForTheOfferedVersionAgain();
    void configurationChangeAppliesAtNextSignIn();
    void unsupportedEventKindIsRefused();
    void scriptedSignInFailureReportsItsSessionError_data();
    void scriptedSignInFailureReportsItsSessionError();
    void signInThroughTheWindowInterfaceIsJournaledMasked();
    void proxyCredentialsAreHandedBackMasked_data();
    void proxyCredentialsAreHandedBackMasked();
    void closedLoginWindowQuitsOnlyWhileSignedOut_data();
    void closedLoginWindowQuitsOnlyWhileSignedOut();
    void discoveryEndsSignedOutOrReportsItsFailure_data();
    void discoveryEndsSignedOutOrReportsItsFailure();
    void eventsNameEveryEnumerator();
    void forcedLogoutEndsTheSession_data();
    void forcedLogoutEndsTheSession();
    void keyStorageErrorReachesTheSession_data();
    void keyStorageErrorReachesTheSession();
    void dialShortcutReachesTheControllers_data();
    void dialShortcutReachesTheControllers();
    void loginTokenComesFromTheServer();
    void subSessionsStopStartAndRestrictLookups();
    void searchErrorAndServiceEventsReachTheSession_data();
    void searchErrorAndServiceEventsReachTheSession();
    void addedGroupIsKeptByTheServer();
    void voiceMailNumberComesFromTheAccount();
    void callServicesComeFromTheAccountAndSwitch();
    void sessionKeepsItsCredentialsAndDataPath();

    void directorySearchAnswersFirstPageInOneTurn();
    void clientsDoNotShareWorldsOrJournals();
    void clientsDoNotShareEvents();
    void objectOfNoClientFailsBesideTheOnlyClient();
    void soundsReachTheNewestClientsServer();
    void journalFollowsTheFileItIsNamed();
    void journalIsHeldInMemoryOnlyForAScenario();

private:
    QString path(const QString &name) const { return m_Dir.filePath(name); }

    QTemporaryDir m_Dir;
};

void TestKelvoServer::initTestCase()
{
    Setting::Settings::setPath(SettingKey::ApplicationType, path(QStringLiteral("settings")));
    Setting::Settings::setPath(SettingKey::ProxyType, path(QStringLiteral("proxy")));
}

void TestKelvoServer::init()
{
    qunsetenv("KELVO_WORLD_FILE");
    qunsetenv("KELVO_JOURNAL_FILE");
    for (const QString &name :
         {QStringLiteral("credentials_encrypted.db"), QStringLiteral("credentials.dat"),
          QStringLiteral("credentials.key")})
        QFile::remove(path(name));
}

void TestKelvoServer::malformedWorldIsRefusedNamingTheField_data()
{
    QTest::addColumn<QByteArray>("change");
    QTest::addColumn<QString>("expected");
    QTest::newRow("delay as text")
        << QByteArray(R"({"events": [{"kind": "callEnded", "delayMs": "3000"}]})")
        << "events[0].delayMs: expected a number, found a string";
    QTest::newRow("delay out of range")
        << QByteArray(R"({"events": [{"kind": "callEnded", "delayMs": 9.9e307}]})")
        << "events[0].delayMs: 9.9e+307 is out of range";
    QTest::newRow("negative delay")
        << QByteArray(R"({"events": [{"kind": "callEnded", "delayMs": -5}]})")
        << "events[0].delayMs: -5 is out of range";
    QTest::newRow("fractional latency")
        << QByteArray(R"({"latencyMs": 1.5})") << "latencyMs: expected a whole number";
    QTest::newRow("unsupported event kind")
        << QByteArray(R"({"events": [{"kind": "fax"}]})")
        << "events[0].kind: event kind \"fax\" is not supported by this server";
    QTest::newRow("event without kind")
        << QByteArray(R"({"events": [{"delayMs": 5}]})") << "events[0].kind: missing";
    QTest::newRow("event field of another kind")
        << QByteArray(R"({"events": [{"kind": "callEnded", "alertInfo": "<dr3>"}]})")
        << "events[0].alertInfo: unknown field";
    QTest::newRow("server-side call with video") << QByteArray(
        R"({"events": [{"kind": "incomingCall", "from": "lars", "serverSide": true, "video": true}]})")
                                                 << "events[0].serverSide: a call through the "
                                                    "server's call control has no video";
    QTest::newRow("incoming call without caller")
        << QByteArray(R"({"events": [{"kind": "incomingCall"}]})") << "events[0].from: missing";
    QTest::newRow("dial shortcut without an address")
        << QByteArray(R"({"events": [{"kind": "callToAddress", "confirmationRequired": true}]})")
        << "events[0].address: missing";
    QTest::newRow("call in progress without a peer")
        << QByteArray(R"({"events": [{"kind": "activeCall", "meeting": true}]})")
        << "events[0].with: missing";
    QTest::newRow("recording state unknown")
        << QByteArray(R"({"events": [{"kind": "callRecording", "state": "rolling"}]})")
        << "events[0].state: unknown value \"rolling\"";
    QTest::newRow("negative auto-answer delay")
        << QByteArray(
               R"({"events": [{"kind": "incomingCall", "from": "x", "autoAnswerAfterMs": -7}]})")
        << "events[0].autoAnswerAfterMs: -7 is out of range";
    QTest::newRow("early media of no call named by field")
        << QByteArray(R"({"events": [{"kind": "earlyMedia", "secure": true}]})")
        << "events[0].secure: unknown field";
    QTest::newRow("contact list field unknown")
        << QByteArray(R"({"contacts": {"ann": {"favourites": []}}})")
        << "contacts.ann.favourites: unknown field";
    QTest::newRow("anchor on no event")
        << QByteArray(R"({"events": [{"kind": "callEnded", "after": "ring"}]})")
        << "events[0].after: no event has the id \"ring\"";
    QTest::newRow("unknown session error")
        << QByteArray(R"({"events": [{"kind": "sessionError", "error": "Oops"}]})")
        << "events[0].error: unknown value \"Oops\"";
    QTest::newRow("event not an object")
        << QByteArray(R"({"events": [7]})") << "events[0]: expected an object, found a number";
    QTest::newRow("unknown top-level field")
        << QByteArray(R"({"acounts": []})") << "acounts: unknown field";
    QTest::newRow("presence state unknown")
        << QByteArray(R"({"directory": [{"id": "x", "presence": "sleepy"}]})")
        << "directory[0].presence: unknown presence state \"sleepy\"";
    QTest::newRow("configuration item by name")
        << QByteArray(R"({"configuration": {"xmpp": true}})")
        << "configuration.xmpp: a configuration item is named by its number";
    QTest::newRow("NUL in a name")
        << QByteArray(R"({"directory": [{"id": "x", "firstName": "An\u0000na"}]})")
        << "directory[0].firstName: contains a NUL character";
    QTest::newRow("NUL in a list of names") << QByteArray(R"({"refuse": ["dial", "sign\u0000In"]})")
                                            << "refuse[1]: contains a NUL character";
    QTest::newRow("events anchored on each other")
        << QByteArray(R"({"events": [{"id": "a", "kind": "callEnded", "after": "b"},
                                     {"id": "b", "kind": "callEnded", "after": "a"}]})")
        << "events[0].after: the chain of \"after\" from \"b\" comes back to this event";
    QTest::newRow("event anchored on itself")
        << QByteArray(R"({"events": [{"id": "ring", "kind": "incomingCall", "from": "x"},
                                     {"id": "end", "kind": "callEnded", "after": "end"}]})")
        << "events[1].after: the chain of \"after\" from \"end\" comes back to this event";
    QTest::newRow("configuration item not in the table")
        << QByteArray(R"({"configuration": {"9999": true}})")
        << "configuration.9999: not a known configuration item";
    QTest::newRow("configuration flag as text")
        << QByteArray(R"({"configuration": {"372": "yes"}})")
        << "configuration.372: expected a flag, found a text";
    QTest::newRow("configuration number as a flag")
        << QByteArray(R"({"configuration": {"226": true}})")
        << "configuration.226: expected a number, found a flag";
    QTest::newRow("configuration text pairs as text")
        << QByteArray(R"({"configuration": {"100": "de=111"}})")
        << "configuration.100: expected a list of pairs of texts, found a text";
    QTest::newRow("renewed configuration item not in the table")
        << QByteArray(R"({"events": [{"kind": "configUpdated", "configuration": {"9999": 1}}]})")
        << "events[0].configuration.9999: not a known configuration item";
    QTest::newRow("request rule delay as text")
        << QByteArray(R"({"requests": {"signIn": {"delayMs": "1"}}})")
        << "requests.signIn.delayMs: expected a number, found a string";
}

void TestKelvoServer::malformedWorldIsRefusedNamingTheField()
{
    QFETCH(QByteArray, change);
    QFETCH(QString, expected);
    QJsonObject world = testWorld();
    const QJsonObject changes = QJsonDocument::fromJson(change).object();
    for (auto it = changes.begin(); it != changes.end(); ++it)
        world.insert(it.key(), it.value());

    const QString file = path(QStringLiteral("malformed.json"));
    writeFile(file, QJsonDocument(world).toJson());
    qputenv("KELVO_WORLD_FILE", QFile::encodeName(file));
    LogCapture capture;
    Client client(nullptr, nullptr);
    Sim::Scenario scenario(client);
    QCOMPARE(scenario.worldSource(), QStringLiteral(":/kelvo/world.json"));
    QVERIFY2(logMentions(capture, expected), qPrintable(capture.messages().join('\n')));
    QVERIFY(!scenario.loadWorld(world));
}

void TestKelvoServer::rawNulInAWorldFileIsRefused()
{
    QByteArray text = QJsonDocument(testWorld()).toJson();
    const int name = text.indexOf("ann@test.example");
    QVERIFY(name > 0);
    text[name + 3] = '\0';
    const QString file = path(QStringLiteral("nul.json"));
    writeFile(file, text);
    qputenv("KELVO_WORLD_FILE", QFile::encodeName(file));
    LogCapture capture;
    Client client(nullptr, nullptr);
    QCOMPARE(Sim::Scenario(client).worldSource(), QStringLiteral(":/kelvo/world.json"));
    QVERIFY2(logMentions(capture, QStringLiteral("contains a NUL character")),
             qPrintable(capture.messages().join('\n')));
}

void TestKelvoServer::onlyASmallRegularWorldFileIsRead_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("expected");
    QTest::newRow("named pipe") << "fifo"
                                << "not a regular file";
    QTest::newRow("device") << "device"
                            << "not a regular file";
    QTest::newRow("folder") << "folder"
                            << "not a regular file";
    QTest::newRow("too large") << "large"
                               << "larger than";
    QTest::newRow("missing") << "missing"
                             << "No such file";
}

void TestKelvoServer::onlyASmallRegularWorldFileIsRead()
{
    QFETCH(QString, kind);
    QFETCH(QString, expected);
    QString file = path(QStringLiteral("world-") + kind);
    if (kind == QLatin1String("fifo")) {
        QVERIFY(::mkfifo(QFile::encodeName(file).constData(), 0600) == 0);
    } else if (kind == QLatin1String("device")) {
        file = QStringLiteral("/dev/zero");
    } else if (kind == QLatin1String("folder")) {
        QVERIFY(QDir().mkpath(file));
    } else if (kind == QLatin1String("large")) {
        QFile large(file);
        QVERIFY(large.open(QIODevice::WriteOnly));
        QVERIFY(large.resize(64 * 1024 * 1024 + 1));
    }
    qputenv("KELVO_WORLD_FILE", QFile::encodeName(file));
    LogCapture capture;
    Client client(nullptr, nullptr);
    QCOMPARE(Sim::Scenario(client).worldName(), QStringLiteral("Orvik Logistics"));
    QVERIFY2(logMentions(capture, expected), qPrintable(capture.messages().join('\n')));
}

void TestKelvoServer::builtInWorldLoads()
{
    LogCapture capture;
    Client client(nullptr, nullptr);
    Sim::Scenario scenario(client);
    QCOMPARE(scenario.worldSource(), QStringLiteral(":/kelvo/world.json"));
    QVERIFY(!logMentions(capture, QStringLiteral("broken")));
}

void TestKelvoServer::signInIsDecidedByTheServer_data()
{
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("serverCode");
    QTest::addColumn<int>("loginError");
    QTest::addColumn<int>("sessionError");
    QTest::newRow("wrong password") << "ann@test.example"
                                    << "wrong" << 0 << int(LoginHandler::InvalidCredentials)
                                    << int(SessionManagerBase::AuthenticationFailed);
    QTest::newRow("unknown user") << "nobody@test.example"
                                  << "ann-pw" << 0 << int(LoginHandler::UnknownUser)
                                  << int(SessionManagerBase::AuthenticationFailed);
    QTest::newRow("locked account") << "lena@test.example"
                                    << "lena-pw" << 0 << int(LoginHandler::AccountLocked)
                                    << int(SessionManagerBase::AccountLocked);
    QTest::newRow("expired account") << "olaf@test.example"
                                     << "olaf-pw" << 0 << int(LoginHandler::AccountExpired)
                                     << int(SessionManagerBase::UserExpired);
    QTest::newRow("expired password")
        << "pia@test.example"
        << "pia-pw" << 0 << int(LoginHandler::PasswordExpired) << int(SessionManagerBase::NoError);
    QTest::newRow("smart-card account")
        << "sam@test.example"
        << "sam-pw" << 0 << int(LoginHandler::ServerError) << int(SessionManagerBase::ServerError);
    QTest::newRow("server error") << "ann@test.example"
                                  << "ann-pw" << 503 << int(LoginHandler::ServerError)
                                  << int(SessionManagerBase::ServerError);
}

void TestKelvoServer::signInIsDecidedByTheServer()
{
    QFETCH(QString, user);
    QFETCH(QString, password);
    QFETCH(int, serverCode);
    QFETCH(int, loginError);
    QFETCH(int, sessionError);
    Fixture test(m_Dir.path());
    QVERIFY(test.ready());
    if (serverCode)
        test.scenario.failNext(QStringLiteral("signIn"), serverCode, QStringLiteral("Maintenance"));
    LoginHandler *login = test.client.getLoginHandler();
    QSignalSpy failed(login, &LoginHandler::signInFailed);
    QSignalSpy errors(&test.client, &Client::sessionError);
    QSignalSpy expiry(&test.client, &Client::credentialsUpdateNeeded);
    QVERIFY(login->signIn(user, password));
    QVERIFY(failed.wait());
    QCOMPARE(failed.first().at(0).value<LoginHandler::LoginError>(),
             LoginHandler::LoginError(loginError));
    QCOMPARE(login->getLoginState(), LoginHandler::SignedOut);
    QVERIFY(!test.session());
    if (sessionError == SessionManagerBase::NoError) {
        QCOMPARE(errors.count(), 0);
        QCOMPARE(expiry.count(), 1);
        QCOMPARE(expiry.first().at(0).toInt(), INT_MIN);
    } else {
        QCOMPARE(errors.count(), 1);
        QCOMPARE(errors.first().at(2).value<SessionManagerBase::Error>(),
                 SessionManagerBase::Error(sessionError));
    }
    if (serverCode) {
        QCOMPARE(login->lastServerCode(), serverCode);
        QCOMPARE(login->lastServerText(), QStringLiteral("Maintenance"));
        QVERIFY(failed.first().at(1).toString().contains(QStringLiteral("Maintenance")));
        // Only the next sign-in failed.
        QVERIFY(test.signIn(user, password));
        QCOMPARE(login->lastServerCode(), 0);
    }
}

void TestKelvoServer::failNextFailsTheNextRequestOnly()
{
    Fixture test(m_Dir.path());
    QVERIFY(test.ready());
    QVERIFY(test.signIn(QStringLiteral("ann@test.example"), QStringLiteral("ann-pw")));
    Presence::PresenceData *own = test.session()->contactsManager()->ownContact()->getPresence();
    QSignalSpy failed(own, &Presence::PresenceData::publishFailed);
    QSignalSpy changed(own, &Presence::PresenceData::internalPresenceChanged);
    test.scenario.failNext(QStringLiteral("publishPresence"), 480, QStringLiteral("Not now"));
    QVERIFY(own->publishInternalPresence(PresenceState::Busy, true));
    QVERIFY(failed.wait());
    QCOMPARE(failed.first().at(1).toInt(), 480);
    QCOMPARE(failed.first().at(2).toString(), QStringLiteral("Not now"));
    QCOMPARE(changed.count(), 0);
    QVERIFY(own->publishInternalPresence(PresenceState::Busy, true));
    QVERIFY(changed.wait());
    QCOMPARE(own->internalPresence(), int(PresenceState::Busy));
    QCOMPARE(failed.count(), 1);
}

void TestKelvoServer::requestDelayHoldsTheAnswer()
{
    Fixture test(m_Dir.path());
    QVERIFY(test.ready());
    QVERIFY(test.signIn(QStringLiteral("ann@test.example"), QStringLiteral("ann-pw")));
    auto *search = test.session()->searchController();
    QSignalSpy finished(search, &Controllers::Search::SearchController::searchFinished);
    test.scenario.setRequestDelay(QStringLiteral("searchDirectory"), 100);
    search->startSearch({QStringLiteral("lars"), UINT_MAX, 0});
    QCoreApplication::processEvents();
    QCOMPARE(finished.count(), 0);
    QVERIFY(finished.wait());
    test.scenario.setRequestDelay(QStringLiteral("searchDirectory"), -1);
    search->startSearch({QStringLiteral("lars"), UINT_MAX, 0});
    QCoreApplication::processEvents();
    QCOMPARE(finished.count(), 2);
}

void TestKelvoServer::unservedRequestFails()
{
    Fixture test(m_Dir.path());
    QVERIFY(test.ready());
    Sessions::LiveMeetingSession meeting(nullptr, &test.client);
    QSignalSpy failed(&meeting, &Sessions::LiveMeetingSession::participantActionFailed);
    meeting.dismissParticipant(QStringLiteral("guest-1"));
    meeting.muteParticipant(QStringLiteral("guest-2"), true);
    QTRY_COMPARE(failed.count(), 2);
    QCOMPARE(failed.at(0).at(0).toString(), QStringLiteral("guest-1"));
    QCOMPARE(failed.at(0).at(1).toInt(), 501);
    QVERIFY(journalNames(test.scenario, QStringLiteral("request"))
                .contains(QStringLiteral("dismissMeetingParticipant")));
}

void TestKelvoServer::incomingCallRingsAndThePeerEndsIt_data()
{
    QTest::addColumn<bool>("fromWorld");
    QTest::newRow("world file") << true;
    QTest::newRow("scenario") << false;
}

void TestKelvoServer::incomingCallRingsAndThePeerEndsIt()
{
    QFETCH(bool, fromWorld);
    const QJsonArray events{QJsonObject{{QStringLiteral("id"), QStringLiteral("ring")},
                                        {QStringLiteral("kind"), QStringLiteral("incomingCall")},
                                        {QStringLiteral("from"), QStringLiteral("lars")},
                                        {QStringLiteral("alertInfo"), QStringLiteral("<dr3>")},
                                        {QStringLiteral("after"), QStringLiteral("signIn")},
                                        {QStringLiteral("delayMs"), 2000}},
                            QJsonObject{{QStringLiteral("kind"), QStringLiteral("callEnded")},
                                        {QStringLiteral("call"), QStringLiteral("ring")},
                                        {QStringLiteral("after"), QStringLiteral("ring")},
                                        {QStringLiteral("delayMs"), 300}}};
    Fixture test(m_Dir.path(), testWorld(fromWorld ? events : QJsonArray()));
    QVERIFY(test.ready());
    QVERIFY(test.signIn(QStringLiteral("ann@test.example"), QStringLiteral("ann-pw")));
    SessionCatcher catcher(test.sessions());
    QString callReference;
    if (!fromWorld)
        callReference = test.scenario.incomingCall(QStringLiteral("lars"), QStringLiteral("<dr3>"));

    QTRY_COMPARE_WITH_TIMEOUT(catcher.sessions.size(), 1, 5000);
    CommunicationSession *session = catcher.sessions.first();
    QVERIFY(session->isIncoming());
    CallBasePtr *call = session->getCall();
    QVERIFY(call);
    QCOMPARE(call->getCallState(), CallBasePtr::WaitingForUs);
    QCOMPARE(call->getCallerName(), QStringLiteral("Lars Berg"));
    QCOMPARE(call->getAlertInfo(), QStringLiteral("<dr3>"));
    QCOMPARE(session->getContact(),
             test.session()->contactsManager()->findContactByAddress(
                 QStringLiteral("lars@test.example")));

    QSignalSpy closed(session, &CommunicationSession::closed);
    if (!fromWorld)
        test.scenario.callEnded(callReference);
    QVERIFY(closed.wait());
    QTRY_VERIFY(catcher.sessions.first().isNull());
    QVERIFY(test.sessions()->sessions().isEmpty());
    const QStringList events_ = journalNames(test.scenario, QStringLiteral("event"));
    QCOMPARE(events_, (QStringList{QStringLiteral("incomingCall"), QStringLiteral("callEnded")}));
}

void TestKelvoServer::userAnswersHoldsAndHangsUp()
{
    Fixture test(m_Dir.path());
    QVERIFY(test.ready());
    QVERIFY(test.signIn(QStringLiteral("ann@test.example"), QStringLiteral("ann-pw")));
    SessionCatcher catcher(test.sessions());
    test.scenario.incomingCall(QStringLiteral("+47 99 99 99 99"), QString(), true,
                               QStringLiteral("Unknown caller"));
    QTRY_COMPARE(catcher.sessions.size(), 1);
    CallBasePtr *call = catcher.sessions.first()->getCall();
    QCOMPARE(call->getCallType(), CallBasePtr::Video);
    QVERIFY(!test.session()->contactsManager()->findContactByAddress(call->getPhoneNumber()));

    test.scenario.clearJournal();
    call->acceptAudioOnly();
    QCOMPARE(call->getCallState(), CallBasePtr::WaitingForUs);
    QTRY_COMPARE(call->getCallState(), CallBasePtr::InACall);
    QCOMPARE(call->getCallType(), CallBasePtr::Audio);
    call->toggleHold();
    QCOMPARE(call->getCallState(), CallBasePtr::PuttingOnHold);
    QTRY_COMPARE(call->getCallState(), CallBasePtr::OnHold);
    QSignalSpy closed(catcher.sessions.first(), &CommunicationSession::closed);
    call->close();
    QVERIFY(closed.wait());
    QCOMPARE(journalNames(test.scenario, QStringLiteral("request")),
             (QStringList{QStringLiteral("answerCall"), QStringLiteral("holdCall"),
                          QStringLiteral("hangUp")}));
}

void TestKelvoServer::outgoingCallFollowsThePeer_data()
{
    QTest::addColumn<QString>("peer");
    QTest::addColumn<QString>("verb");
    QTest::addColumn<bool>("answers");
    QTest::newRow("answering peer") << "lars@test.example" << QString() << true;
    QTest::newRow("declining peer") << "tomas" << QString() << false;
    // Stored as "+47 22 00 00 5": typed without blanks or with dashes it is the same colleague.
    QTest::newRow("declining peer's number, no blanks") << "+472200005" << QString() << false;
    QTest::newRow("declining peer's number, dashes") << "+47-22-00-00-5" << QString() << false;
    QTest::newRow("answered by scenario") << "ben"
                                          << "answer" << true;
    QTest::newRow("declined by scenario") << "+47 98 76 54 32"
                                          << "decline" << false;
}

void TestKelvoServer::outgoingCallFollowsThePeer()
{
    QFETCH(QString, peer);
    QFETCH(QString, verb);
    QFETCH(bool, answers);
    Fixture test(m_Dir.path());
    QVERIFY(test.ready());
    QVERIFY(test.signIn(QStringLiteral("ann@test.example"), QStringLiteral("ann-pw")));
    SessionCatcher catcher(test.sessions());
    QVERIFY(test.sessions()->createCall(peer, false));
    QCOMPARE(catcher.sessions.size(), 0);
    QTRY_COMPARE(catcher.sessions.size(), 1);
    QPointer<CallBasePtr> call = catcher.sessions.first()->getCall();
    QCOMPARE(call->getCallState(), CallBasePtr::Ringing);
    QVERIFY(!call->isIncoming());
    if (verb == QLatin1String("answer"))
        test.scenario.callAnswered();
    else if (verb == QLatin1String("decline"))
        test.scenario.callDeclined();
    if (answers) {
        QTRY_COMPARE(call->getCallState(), CallBasePtr::InACall);
        QVERIFY(!catcher.sessions.first().isNull());
    } else {
        QTRY_VERIFY(catcher.sessions.first().isNull());
    }
}

void TestKelvoServer::chatFromAPeerOpensASession()
{
    Fixture test(m_Dir.path());
    QVERIFY(test.ready());
    QVERIFY(test.signIn(QStringLiteral("ann@test.example"), QStringLiteral("ann-pw")));
    SessionCatcher catcher(test.sessions());
    test.scenario.chatMessage(QStringLiteral("lars"), QStringLiteral("Truck 14 is loaded"));
    QTRY_COMPARE(catcher.sessions.size(), 1);
    CommunicationSession *session = catcher.sessions.first();
    QVERIFY(session->chatActive());
    QVERIFY(!session->getCall());
    Models::ChatModel *chat = session->getChatModel();
    QCOMPARE(chat->rowCount(), 1);
    QCOMPARE(chat->index(0).data(Models::ChatModel::PlainTextRole).toString(),
             QStringLiteral("Truck 14 is loaded"));
    QCOMPARE(chat->index(0).data(Models::ChatModel::DirectionRole).toInt(), 1);

    // A second message joins the same conversation.
    test.scenario.chatMessage(QStringLiteral("lars"), QStringLiteral("Leaving now"));
    QTRY_COMPARE(chat->rowCount(), 2);
    QCOMPARE(catcher.sessions.size(), 1);
}

void TestKelvoServer::endedSessionTakesNoFurtherRequest_data()
{
    QTest::addColumn<bool>("conference");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("closed") << false << "The session is closed.";
    QTest::newRow("conference ended") << true << "The conference has ended.";
}

// The server keeps the session's state: a chat ignored and accepted again,
// then the session ended; a request the client makes afterwards is refused.
void TestKelvoServer::endedSessionTakesNoFurtherRequest()
{
    QFETCH(bool, conference);
    QFETCH(QString, refusal);
    Fixture test(m_Dir.path());
    QVERIFY(test.ready());
    QVERIFY(test.signIn(QStringLiteral("ann@test.example"), QStringLiteral("ann-pw")));
    SessionCatcher catcher(test.sessions());
    test.scenario.chatMessage(QStringLiteral("lars"), QStringLiteral("Truck 14 is loaded"));
    QTRY_COMPARE(catcher.sessions.size(), 1);
    QPointer<CommunicationSession> session = catcher.sessions.first();
    session->ignoreChat();
    QTRY_VERIFY(!session->chatActive());
    session->acceptChat();
    QTRY_VERIFY(session->chatActive());

    LogCapture capture;
    QSignalSpy closed(session.data(), &CommunicationSession::closed);
    if (conference)
        session->closeConference();
    else
        session->close();
    session->acceptChat();
    QTRY_COMPARE(closed.count(), 1);
    QTRY_VERIFY(logMentions(capture, QStringLiteral("Server refused acceptChat: 404 ") + refusal));
    QTRY_VERIFY(session.isNull());
    QVERIFY(test.sessions()->sessions().isEmpty());
    QVERIFY(!logMentions(capture, QStringLiteral("Server refused closeSession")));
}

// Only the owner moderates a room: a chat with a peer is no room of the user's.
void TestKelvoServer::moderationOfAnotherRoomIsRefused()
{
    Fixture test(m_Dir.path());
    QVERIFY(test.ready());
    QVERIFY(test.signIn(QStringLiteral("ann@test.example"), QStringLiteral("ann-pw")));
    CommunicationSession *session
        = test.sessions()->createChat(QStringLiteral("lars@test.example"));
    LogCapture capture;
    session->moderateParticipants(QStringLiteral("mute"), {QStringLiteral("ben")}, QString());
    QTRY_VERIFY(logMentions(capture, QStringLiteral("Server refused moderateParticipants: 403")));
}

void TestKelvoServer::pushedCallLeavesTheUser_data()
{
    QTest::addColumn<bool>("servesExecutive");
    QTest::newRow("assistant of an executive") << true;
    QTest::newRow("no executive") << false;
}

// A call pushed to the executive leaves the user's calls; a user who serves
// no executive keeps the call.
void TestKelvoServer::pushedCallLeavesTheUser()
{
    QFETCH(bool, servesExecutive);
    QJsonObject world = testWorld();
    if (servesExecutive) {
        QJsonObject contacts = world.value(QStringLiteral("contacts")).toObject();
        QJsonObject ann = contacts.value(QStringLiteral("ann@test.example")).toObject();
        ann.insert(QStringLiteral("executives"), QJsonArray{QStringLiteral("ben")});
        contacts.insert(QStringLiteral("ann@test.example"), ann);
        world.insert(QStringLiteral("contacts"), contacts);
    }
    Fixture test(m_Dir.path(), world);
    QVERIFY(test.ready());
    QVERIFY(test.signIn(QStringLiteral("ann@test.example"), QStringLiteral("ann-pw")));
    SessionCatcher catcher(test.sessions());
    test.scenario.incomingCall(QStringLiteral("lars"));
    QTRY_COMPARE(catcher.sessions.size(), 1);
    QPointer<CallBasePtr> call = catcher.sessions.first()->getCall();
    call->acceptAudioOnly();
    QTRY_COMPARE(call->getCallState(), CallBasePtr::InACall);
    QCOMPARE(test.sessions()->activeCallSession(), catcher.sessions.first().data());

    LogCapture capture;
    call->pushToExecutive();
    if (servesExecutive) {
        QTRY_VERIFY(catcher.sessions.first().isNull());
        QVERIFY(!test.sessions()->activeCallSession());
    } else {
        QTRY_VERIFY(
            logMentions(capture, QStringLiteral("Server refused pushCallToExecutive: 405")));
        QCOMPARE(call->getCallState(), CallBasePtr::InACall);
        QVERIFY(test.sessions()->activeCallSession());
    }
}

// A call that rings for an executive comes diverted from that executive,
// unless the world names another diversion.
void TestKelvoServer::executiveCallIsDivertedFromTheExecutive()
{
    const QJsonObject ring{{QStringLiteral("kind"), QStringLiteral("incomingCall")},
                           {QStringLiteral("from"), QStringLiteral("lars")},
                           {QStringLiteral("executive"), QStringLiteral("ben")},
                           {QStringLiteral("after"), QStringLiteral("signIn")},
                           {QStringLiteral("delayMs"), 200}};
    Fixture test(m_Dir.path(), testWorld({ring}));
    QVERIFY(test.ready());
    QVERIFY(test.signIn(QStringLiteral("ann@test.example"), QStringLiteral("ann-pw")));
    SessionCatcher catcher(test.sessions());
    QTRY_COMPARE(catcher.sessions.size(), 1);
    const CallBasePtr *call = catcher.sessions.first()->getCall();
    QVERIFY(call && call->isExecutiveCall());
    QCOMPARE(call->getDiversionUri(), QStringLiteral("ben@test.example"));
}

void TestKelvoServer::peerRepliesToAChat()
{
    Fixture test(m_Dir.path());
    QVERIFY(test.ready());
    QVERIFY(test.signIn(QStringLiteral("ann@test.example"), QStringLiteral("ann-pw")));
    CommunicationSession *session
        = test.sessions()->createChat(QStringLiteral("ines@test.example"));
    QVERIFY(session->sendChatMessage(QStringLiteral("Can you check order 7?")));
    QVERIFY(!session->getChatModel()->rowCount());
    QTRY_COMPARE(session->getChatModel()->rowCount(), 2);
    const Models::ChatModel *chat = session->getChatModel();
    QCOMPARE(chat->index(0).data(Models::ChatModel::DirectionRole).toInt(), 0);
    QCOMPARE(chat->index(1).data(Models::ChatModel::PlainTextRole).toString(),
             QStringLiteral("Got it"));

    QSignalSpy failed(session, &CommunicationSession::chatMessageFailed);
    test.scenario.failNext(QStringLiteral("sendMessage"), 413, QStringLiteral("Too long"));
    QVERIFY(session->sendChatMessage(QStringLiteral("A long message")));
    QVERIFY(failed.wait());
    QCOMPARE(failed.first().at(1).toInt(), 413);
    QCOMPARE(chat->rowCount(), 2);
}

void TestKelvoServer::chatHistoryComesFromTheServer()
{
    Fixture test(m_Dir.path());
    QVERIFY(test.ready());
    QVERIFY(test.signIn(QStringLiteral("ann@test.example"), QStringLiteral("ann-pw")));
    CommunicationSession *session
        = test.sessions()->createChat(QStringLiteral("lars@test.example"));
    QVERIFY(session->sendChatMessage(QStringLiteral("New message")));
    QTRY_COMPARE(session->getChatModel()->rowCount(), 1);
    Models::ChatModel *chat = session->getChatModel();
    QSignalSpy fetched(chat, &Models::ChatModel::historyFetched);
    chat->appendMessagesByAge(Controllers::HistoryLinkItems::HistoryAll);
    QVERIFY(fetched.wait());
    QCOMPARE(fetched.first().at(0).toInt(), 1);
    QCOMPARE(chat->rowCount(), 2);
    QCOMPARE(chat->index(0).data(Models::ChatModel::PlainTextRole).toString(),
             QStringLiteral("Earlier message"));
}

void TestKelvoServer::publishedPresenceIsSeenByAnotherAccount()
{
    Fixture test(m_Dir.path());
    QVERIFY(test.ready());
    QVERIFY(test.signIn(QStringLiteral("ann@test.example"), QStringLiteral("ann-pw")));
    Presence::PresenceData *own = test.session()->contactsManager()->ownContact()->getPresence();
    QSignalSpy changed(own, &Presence::PresenceData::internalPresenceChanged);
    QVERIFY(own->publishInternalPresence(PresenceState::InMeeting, true));
    QVERIFY(changed.wait());
    QVERIFY(test.signOut());

    QVERIFY(test.signIn(QStringLiteral("ben@test.example"), QStringLiteral("ben-pw")));
    Contacts::IContact *ann = test.session()->contactsManager()->findContactByAddress(
        QStringLiteral("ann@test.example"));
    QVERIFY(ann);
    QCOMPARE(ann->getPresence()->internalPresence(), int(PresenceState::InMeeting));
}

void TestKelvoServer::presenceChangeReachesContacts()
{
    Fixture test(m_Dir.path());
    QVERIFY(test.ready());
    QVERIFY(test.signIn(QStringLiteral("ann@test.example"), QStringLiteral("ann-pw")));
    Contacts::IContact *lars = test.session()->contactsManager()->findContactByAddress(
        QStringLiteral("lars@test.example"));
    // His number as people type it finds him too (stored as "+47 22 00 00 4").
    for (const QString &typed : {QStringLiteral("+472200004"), QStringLiteral("+47-22-00-00-4"),
                                 QStringLiteral(" +47 (22) 00.00.4 ")})
        QCOMPARE(test.session()->contactsManager()->findContactByAddress(typed), lars);
    // An empty address or extension names nobody.
    for (const QString &none : {QString(), QStringLiteral(" ")})
        QVERIFY(!test.session()->contactsManager()->getContactWithExtension(none, false, false));
    QCOMPARE(lars->getPresence()->internalPresence(), int(PresenceState::Available));
    test.scenario.presenceChange(QStringLiteral("lars"), PresenceState::Away,
                                 QStringLiteral("At the dock"));
    QTRY_COMPARE(lars->getPresence()->internalPresence(), int(PresenceState::Away));
    QCOMPARE(lars->getPresence()->statusText(), QStringLiteral("At the dock"));
}

// A peer's presence steps start at each sign-in; the steps of a session signed
// out early never come on top of the next session's.
void TestKelvoServer::peerPresenceStepsEndWithTheirSession()
{
    QJsonObject world = testWorld();
    QJsonArray directory = world.value(QStringLiteral("directory")).toArray();
    const QJsonObject step{{QStringLiteral("afterMs"), 300},
                           {QStringLiteral("presence"), QStringLiteral("Away")},
                           {QStringLiteral("text"), QStringLiteral("Out on the yard")}};
    directory.append(person(QStringLiteral("ida"), QStringLiteral("Ida"), QStringLiteral("Falk"),
                            {{QStringLiteral("presenceChanges"), QJsonArray{step}}}));
    world.insert(QStringLiteral("directory"), directory);
    Fixture test(m_Dir.path(), world);
    QVERIFY(test.ready());
    QVERIFY(test.signIn(QStringLiteral("ann@test.example"), QStringLiteral("ann-pw")));
    QVERIFY(test.signOut());
    QVERIFY(test.signIn(QStringLiteral("ann@test.example"), QStringLiteral("ann-pw")));
    auto steps = [&test] {
        return journalNames(test.scenario, QStringLiteral("event"))
            .count(QStringLiteral("presenceChange"));
    };
    QTRY_COMPARE(steps(), 1);
    // Long enough for a step of the first session, were it still pending.
    QTest::qWait(400);
    QCOMPARE(steps(), 1);
    QVERIFY(test.signOut());
    QTest::qWait(400);
    QCOMPARE(steps(), 1);
}

void TestKelvoServer::sessionErrorEndsTheSession()
{
    Fixture test(m_Dir.path());
    QVERIFY(test.ready());
    QVERIFY(test.signIn(QStringLiteral("ann@test.example"), QStringLiteral("ann-pw")));
    QSignalSpy errors(&test.client, &Client::sessionError);
    test.scenario.sessionError(SessionManagerBase::Disconnected, SessionManagerBase::ForcedLogout);
    QVERIFY(errors.wait());
    QCOMPARE(errors.count(), 1);
    QCOMPARE(errors.first().at(2).value<SessionManagerBase::Error>(),
             SessionManagerBase::ForcedLogout);
    QCOMPARE(test.client.getLoginHandler()->getLoginState(), LoginHandler::SignedOut);
    QVERIFY(!test.session());
}

void TestKelvoServer::xmppDisconnectsAndReconnects()
{
    Fixture test(m_Dir.path());
    QVERIFY(test.ready());
    QVERIFY(test.signIn(QStringLiteral("ann@test.example"), QStringLiteral("ann-pw")));
    Sessions::SubSession *xmpp = test.session()->getSubSession(Sessions::SubSession::XMPP);
    QTRY_COMPARE(xmpp->getState(), Sessions::SubSession::Connected);
    QSignalSpy reconnecting(test.session(), &SessionManagerBase::reconnectionStateChanged);
    test.scenario.xmppDisconnect();
    QVERIFY(reconnecting.wait());
    QCOMPARE(reconnecting.last().at(0).toBool(), true);
    QVERIFY(xmpp->reconnectionActive());
    QCOMPARE(test.session()->getState(), SessionManagerBase::Reconnecting);
    test.scenario.xmppReconnect();
    QVERIFY(reconnecting.wait());
    QCOMPARE(reconnecting.last().at(0).toBool(), false);
    QCOMPARE(xmpp->getState(), Sessions::SubSession::Connected);
    QCOMPARE(test.session()->getState(), SessionManagerBase::Connected);
}

void TestKelvoServer::passwordExpiryIsReported()
{
    Fixture test(m_Dir.path());
    QVERIFY(test.ready());
    QVERIFY(test.signIn(QStringLiteral("ann@test.example"), QStringLiteral("ann-pw")));
    QSignalSpy expiry(&test.client, &Client::credentialsUpdateNeeded);
    test.scenario.passwordExpired(3);
    QVERIFY(expiry.wait());
    QCOMPARE(expiry.first().at(0).toInt(), 3);
    QCOMPARE(expiry.first().at(1).toBool(), true);
}

void TestKelvoServer::newVersionIsReported()
{
    Fixture test(m_Dir.path());
    QVERIFY(test.ready());
    QSignalSpy found(&test.client, &Client::newVersionFound);
    test.scenario.newVersion(QStringLiteral("23.1"), true,
                             QStringLiteral("https://updates.test/23.1"));
    QVERIFY(found.wait());
    QCOMPARE(found.first().at(0).toBool(), false);
    QCOMPARE(found.first().at(1).toBool(), true);
    QCOMPARE(found.first().at(2).toBool(), true);
    QCOMPARE(found.first().at(4).toUrl(), QUrl(QStringLiteral("https://updates.test/23.1")));
}

// Nothing is downloaded or run: a package counted as downloaded fails to
// start the updater, one that is not waits for the world's download events.
void TestKelvoServer::triggeredUpdateNeverRunsAnything_data()
{
    QTest::addColumn<bool>("isAlreadyDownloaded");
    QTest::addColumn<int>("updaterErrors");
    QTest::addColumn<QString>("logged");
    QTest::newRow("downloaded") << true << 1 << "cannot be installed: there is no updater program";
    QTest::newRow("not downloaded") << false << 0 << "its download is left to the world's events";
}

void TestKelvoServer::triggeredUpdateNeverRunsAnything()
{
    QFETCH(bool, isAlreadyDownloaded);
    QFETCH(int, updaterErrors);
    QFETCH(QString, logged);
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
    QTRY_VERIFY(logMentions(capture, logged));
    const QStringList requests = journalNames(test.scenario, QStringLiteral("request"));
    QVERIFY(requests.contains(QStringLiteral("updateTriggered")));
    QVERIFY(requests.contains(QStringLiteral("updateRejected")));
    QCOMPARE(noUpdater.count(), updaterErrors);
}

// The download and updater reports of the world reach the client with their arguments.
void TestKelvoServer::updateReportsReachTheClient()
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
    QVERIFY(test.scenario.dispatch(
        {{QStringLiteral("kind"), QStringLiteral("errorInStartingUpdater")}}));
    QTRY_COMPARE(updater.count(), 1);
    QCOMPARE(none.count(), 1);
    QCOMPARE(progress.count(), 1);
    QCOMPARE(progress.first().at(0).toLongLong(), 50);
    QCOMPARE(progress.first().at(1).toLongLong(), 200);
    QCOMPARE(failed.count(), 1);
    QCOMPARE(failed.first().at(0).toBool(), true);
}

// The session knows whether a version is offered and reports it again on request.
void TestKelvoServer::sessionChecksForTheOfferedVersionAgain()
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
    handler->checkForUpdate(true, false, 1);
    QVERIFY(none.wait());

    QSignalSpy found(&test.client, &Client::newVersionFound);
    test.scenario.newVersionFound(QStringLiteral("23.3"), true, true, true, false,
                                  QStringLiteral("https://updates.test/23.3"));
    QVERIFY(found.wait());
    QVERIFY(handler->getUpdateAvailable());
    handler->checkForUpdate(true, false, 1);
    QVERIFY(found.wait());
    QCOMPARE(found.count(), 2);
    const QList<QVariant> again = found.last();
    QCOMPARE(again.at(0).toBool(), true);
    QCOMPARE(again.at(1).toBool(), true);
    QCOMPARE(again.at(3).toBool(), true);
    QVERIFY(journalNames(test.scenario, QStringLiteral("request"))
                .contains(QStringLiteral("checkForUpdate")));
    handler->setArgumentsForUpdater(QStringLiteral("--quiet"));
    QCOMPARE(handler->getArgumentsForUpdater(), QStringLiteral("--quiet"));
}

void TestKelvoServer::configurationChangeAppliesAtNextSignIn()
{
    Fixture test(m_Dir.path());
    QVERIFY(test.ready());
    QVERIFY(test.signIn(QStringLiteral("ann@test.example"), QStringLiteral("ann-pw")));
    QVERIFY(!test.client.getConfig()->value(146).isValid());
    QSignalSpy question(&test.client, &Client::showConfigureUpdateDialog);
    test.scenario.configurationChange({{146, true}});
    QVERIFY(question.wait());
    QVERIFY(!test.client.getConfig()->value(146).isValid());
    QVERIFY(test.signOut());
    QVERIFY(test.signIn(QStringLiteral("ann@test.example"), QStringLiteral("ann-pw")));
    QCOMPARE(test.client.getConfig()->value(146).toBool(), true);
}

void TestKelvoServer::unsupportedEventKindIsRefused()
{
    Fixture test(m_Dir.path());
    QVERIFY(test.ready());
    QString error;
    QVERIFY(
        !test.scenario.dispatch({{QStringLiteral("kind"), QStringLiteral("teleport")}}, &error));
    QCOMPARE(error,
             QStringLiteral("kind: event kind \"teleport\" is not supported by this server"));
    QVERIFY(test.scenario.dispatch({{QStringLiteral("kind"), QStringLiteral("closeApplication")}}));
    QSignalSpy close(&test.client, &Client::closeApplication);
    QVERIFY(close.wait());
}

// The world file names presence states and session states and errors as the
// library's enumerations call them, each with its value.
void TestKelvoServer::eventsNameEveryEnumerator()
{
    Fixture test(m_Dir.path());
    QVERIFY(test.ready());
    QVERIFY(test.signIn(QStringLiteral("ann@test.example"), QStringLiteral("ann-pw")));
    Presence::PresenceData *lars = test.session()
                                       ->contactsManager()
                                       ->findContactByAddress(QStringLiteral("lars@test.example"))
                                       ->getPresence();
    const QMetaEnum presence = QMetaEnum::fromType<PresenceState::IMPState>();
    for (int i = 0; i < presence.keyCount(); ++i) {
        QVERIFY(test.scenario.dispatch(
            {{QStringLiteral("kind"), QStringLiteral("presenceChange")},
             {QStringLiteral("from"), QStringLiteral("lars")},
             {QStringLiteral("presence"), QString::fromLatin1(presence.key(i))}}));
        QTRY_COMPARE(lars->internalPresence(), presence.value(i));
    }

    QSignalSpy errors(&test.client, &Client::sessionError);
    const QMetaEnum states = QMetaEnum::fromType<SessionManagerBase::State>();
    const QMetaEnum codes = QMetaEnum::fromType<SessionManagerBase::Error>();
    for (int i = 0; i < qMax(states.keyCount(), codes.keyCount()); ++i) {
        const int state
            = i < states.keyCount() && states.value(i) != SessionManagerBase::Disconnected ? i : 0;
        const int code = qMin(i, codes.keyCount() - 1);
        QVERIFY(test.scenario.dispatch(
            {{QStringLiteral("kind"), QStringLiteral("sessionError")},
             {QStringLiteral("state"), QString::fromLatin1(states.key(state))},
             {QStringLiteral("error"), QString::fromLatin1(codes.key(code))}}));
        QVERIFY(errors.wait());
        QCOMPARE(int(errors.last().at(1).value<SessionManagerBase::State>()), states.value(state));
        QCOMPARE(int(errors.last().at(2).value<SessionManagerBase::Error>()), codes.value(code));
    }
}

// Rows: the world file's scheduled event, or the scenario's verb.
void TestKelvoServer::forcedLogoutEndsTheSession_data()
{
    QTest::addColumn<bool>("fromWorld");
    QTest::addColumn<bool>("isFromQuillon");
    QTest::newRow("world, another client") << true << true;
    QTest::newRow("world, other reason") << true << false;
    QTest::newRow("scenario") << false << true;
}

void TestKelvoServer::forcedLogoutEndsTheSession()
{
    QFETCH(bool, fromWorld);
    QFETCH(bool, isFromQuillon);
    const QJsonArray events{QJsonObject{{QStringLiteral("kind"), QStringLiteral("forcedLogout")},
                                        {QStringLiteral("after"), QStringLiteral("signIn")},
                                        {QStringLiteral("isFromQuillon"), isFromQuillon}}};
    Fixture test(m_Dir.path(), testWorld(fromWorld ? events : QJsonArray()));
    QVERIFY(test.ready());
    // The world's event comes right after sign-in.
    QList<bool> forced;
    int stopping = 0;
    connect(&test.client, &Client::sessionOpened, this, [&](SessionManagerBase &session) {
        connect(&session, &SessionManagerBase::forceLogout,
                [&forced](bool fromQuillon) { forced.append(fromQuillon); });
        connect(&session, &SessionManagerBase::sessionStopping, [&stopping] { ++stopping; });
    });
    QVERIFY(test.client.getLoginHandler()->signIn(QStringLiteral("ann@test.example"),
                                                  QStringLiteral("ann-pw")));
    if (!fromWorld) {
        QTRY_VERIFY(test.session());
        test.scenario.forcedLogout(isFromQuillon);
    }
    QTRY_COMPARE(forced, QList<bool>{isFromQuillon});
    QTRY_VERIFY(!test.session());
    QCOMPARE(stopping, 1);
    QVERIFY(!test.session());
    QCOMPARE(test.client.getLoginHandler()->getLoginState(), LoginHandler::SignedOut);
    QVERIFY(journalNames(test.scenario, QStringLiteral("event")).contains("forcedLogout"));
}

void TestKelvoServer::keyStorageErrorReachesTheSession_data()
{
    QTest::addColumn<bool>("fromWorld");
    QTest::addColumn<int>("keyType");
    QTest::newRow("world") << true << 2;
    QTest::newRow("scenario") << false << 3;
}

void TestKelvoServer::keyStorageErrorReachesTheSession()
{
    QFETCH(bool, fromWorld);
    QFETCH(int, keyType);
    const QJsonArray events{QJsonObject{{QStringLiteral("kind"), QStringLiteral("keyStorageError")},
                                        {QStringLiteral("after"), QStringLiteral("signIn")},
                                        {QStringLiteral("keyType"), keyType}}};
    Fixture test(m_Dir.path(), testWorld(fromWorld ? events : QJsonArray()));
    QVERIFY(test.ready());
    // Before sign-in there is no session to tell.
    LogCapture capture;
    test.scenario.keyStorageError(keyType);
    QTRY_VERIFY(capture.contains(
        QStringLiteral("Server event keyStorageError dropped: nobody is signed in")));
    // The world's event comes right after sign-in.
    QList<int> lost;
    connect(&test.client, &Client::sessionOpened, this, [&lost](SessionManagerBase &session) {
        connect(&session, &SessionManagerBase::keyGenerationError,
                [&lost](Utils::KeyStorage::KeyType type) { lost.append(type); });
    });
    QVERIFY(test.signIn(QStringLiteral("ann@test.example"), QStringLiteral("ann-pw")));
    if (!fromWorld)
        test.scenario.keyStorageError(keyType);
    QTRY_COMPARE(lost, QList<int>{keyType});
    QVERIFY(test.session());
}

void TestKelvoServer::dialShortcutReachesTheControllers_data()
{
    QTest::addColumn<bool>("fromWorld");
    QTest::newRow("scheduled after sign-in") << true;
    QTest::newRow("scenario") << false;
}

// The desktop's dial shortcut is the signed-in user's: it waits for a session
// and reaches every controller of the user's client.
void TestKelvoServer::dialShortcutReachesTheControllers()
{
    QFETCH(bool, fromWorld);
    const QString address = QStringLiteral("+1 (555) 123-4567");
    const QJsonArray events{QJsonObject{{QStringLiteral("kind"), QStringLiteral("callToAddress")},
                                        {QStringLiteral("after"), QStringLiteral("signIn")},
                                        {QStringLiteral("address"), address},
                                        {QStringLiteral("confirmationRequired"), true}}};
    Fixture test(m_Dir.path(), testWorld(fromWorld ? events : QJsonArray()));
    QVERIFY(test.ready());
    Services::ShortcutDialController first(&test.client);
    Services::ShortcutDialController second(&test.client);
    QStringList calls;
    for (Services::ShortcutDialController *controller : {&first, &second})
        connect(controller, &Services::ShortcutDialController::callToAddress, this,
                [&calls](const QString &to, bool &accepted, bool confirmationRequired) {
                    calls << to + (confirmationRequired ? QStringLiteral(" ?") : QString());
                    accepted = true;
                });
    LogCapture capture;
    test.scenario.callToAddress(address, true);
    QTRY_VERIFY(capture.contains(
        QStringLiteral("Server event callToAddress dropped: nobody is signed in")));
    QVERIFY(test.signIn(QStringLiteral("ann@test.example"), QStringLiteral("ann-pw")));
    if (!fromWorld)
        test.scenario.callToAddress(address, true);
    const QString asked = address + QStringLiteral(" ?");
    QTRY_COMPARE(calls, (QStringList{asked, asked}));
}

void TestKelvoServer::loginTokenComesFromTheServer()
{
    Fixture test(m_Dir.path());
    QVERIFY(test.ready());
    QVERIFY(test.signIn(QStringLiteral("ann@test.example"), QStringLiteral("ann-pw")));
    Jask::TokenRetriever *retriever = test.session()->getTokenRetriever();
    QVERIFY(retriever);
    TokenCatcher catcher;
    retriever->requestLoginToken(&catcher, QStringLiteral("e911"), QStringLiteral("address"));
    QTRY_COMPARE(catcher.tokens.size(), 1);
    const QString token = catcher.tokens.first();
    QVERIFY(!token.isEmpty());
    const QJsonObject request = test.scenario.journal().last();
    QCOMPARE(request.value("request").toString(), QStringLiteral("requestLoginToken"));
    QCOMPARE(request.value("args").toObject().value("service").toString(), QStringLiteral("e911"));
    QCOMPARE(request.value("args").toObject().value("scope").toString(), QStringLiteral("address"));
    for (const QJsonObject &entry : test.scenario.journal())
        QVERIFY(!QJsonDocument(entry).toJson().contains(token.toUtf8()));

    // Each request gets a token of its own; a refusal gives none and says why.
    retriever->requestLoginToken(&catcher, QString(), QString());
    QTRY_COMPARE(catcher.tokens.size(), 2);
    QVERIFY(catcher.tokens.at(1) != token);
    test.scenario.failNext(QStringLiteral("requestLoginToken"), 503, QStringLiteral("Busy"));
    retriever->requestLoginToken(&catcher, QString(), QString());
    QTRY_COMPARE(catcher.tokens.size(), 3);
    QVERIFY(catcher.tokens.at(2).isEmpty());
    QCOMPARE(catcher.errors.at(2), QStringLiteral("Busy"));
}

// Each event of the world reaches the session's object that announces it.
void TestKelvoServer::searchErrorAndServiceEventsReachTheSession_data()
{
    QTest::addColumn<QJsonObject>("event");
    QTest::addColumn<QString>("arrived");

    const auto event = [](const char *kind, const QJsonObject &fields = {}) {
        QJsonObject result{{QStringLiteral("kind"), QLatin1String(kind)},
                           {QStringLiteral("after"), QStringLiteral("signIn")}};
        for (auto it = fields.begin(); it != fields.end(); ++it)
            result.insert(it.key(), it.value());
        return result;
    };
    QTest::newRow("directory credentials") << event("ldapQueryFailed") << "ldap failed, network 0";
    QTest::newRow("directory unreachable")
        << event("ldapQueryFailed", {{QStringLiteral("networkError"), true}})
        << "ldap failed, network 1";
    QTest::newRow("directory fixed") << event("ldapQueryFixed") << "ldap fixed";
    QTest::newRow("outlook gone") << event("outlookFeatureChange",
                                           {{QStringLiteral("available"), false}})
                                  << "outlook available 0";
    QTest::newRow("outlook back") << event("outlookFeatureChange") << "outlook available 1";
    QTest::newRow("presence on demand") << event("presenceOnDemandEnabled") << "presence on demand";
    QTest::newRow("room server") << event(
        "mucServerChange", {{QStringLiteral("host"), QStringLiteral("rooms.test.example")}})
                                 << "room server rooms.test.example";
}

void TestKelvoServer::searchErrorAndServiceEventsReachTheSession()
{
    QFETCH(QJsonObject, event);
    QFETCH(QString, arrived);
    Fixture test(m_Dir.path(), testWorld(QJsonArray{event}));
    QVERIFY(test.ready());
    QStringList heard;
    connect(&test.client, &Client::sessionOpened, this, [&heard](SessionManagerBase &session) {
        using Controllers::Search::SignalMediator;
        SignalMediator *errors = session.initSearchErrorSignals();
        QCOMPARE(session.initSearchErrorSignals(), errors);
        connect(errors, &SignalMediator::ldapQueryAuthenticationFailed, [&heard](bool network) {
            heard << QStringLiteral("ldap failed, network %1").arg(int(network));
        });
        connect(errors, &SignalMediator::ldapQueryAuthenticationFixed,
                [&heard] { heard << QStringLiteral("ldap fixed"); });
        connect(errors, &SignalMediator::outlookFeatureChanged, [&heard, &session] {
            heard << QStringLiteral("outlook available %1").arg(int(session.isOutlookAvailable()));
        });
        connect(&session, &SessionManagerBase::presenceOnDemandFeatureEnabled,
                [&heard] { heard << QStringLiteral("presence on demand"); });
        connect(session.getSubSession(Sessions::SubSession::XMPP),
                &Sessions::SubSession::mucServerChanged,
                [&heard](const QString &host) { heard << QStringLiteral("room server ") + host; });
    });
    QVERIFY(test.signIn(QStringLiteral("ann@test.example"), QStringLiteral("ann-pw")));
    QTRY_COMPARE(heard, QStringList{arrived});
}

// The new group shows at the end with its members and is the account's from
// then on; a name the account has already is refused.
void TestKelvoServer::addedGroupIsKeptByTheServer()
{
    Fixture test(m_Dir.path());
    QVERIFY(test.ready());
    QVERIFY(test.signIn(QStringLiteral("ann@test.example"), QStringLiteral("ann-pw")));
    Contacts::Contacts *contacts = test.session()->contactsManager();
    Contacts::IContact *lars = contacts->findContactByAddress(QStringLiteral("lars@test.example"));
    QVERIFY(lars);
    qRegisterMetaType<Contacts::IGroup *>();
    QSignalSpy added(contacts, &Contacts::Contacts::groupAdded);
    contacts->addGroup(QStringLiteral("Friends"), {lars->getId(), 999});
    QTRY_COMPARE(added.count(), 1);
    const auto *group = added.first().first().value<Contacts::IGroup *>();
    QVERIFY(group);
    QCOMPARE(group->getName(), QStringLiteral("Friends"));
    QCOMPARE(contacts->getGroup(group->getType()), group);
    QCOMPARE(contacts->groups()->rowCount(), 2);
    QCOMPARE(contacts->groups()->index(1, 0).data(Qt::DisplayRole).toString(),
             QStringLiteral("Friends"));
    QCOMPARE(contacts->groups()->rowCount(contacts->groups()->index(1, 0)), 1);

    LogCapture capture;
    contacts->addGroup(QStringLiteral("Team"), {});
    QTRY_VERIFY(logMentions(capture, QStringLiteral("Contacts not changed (addGroup): 400")));
    QCOMPARE(added.count(), 1);
    QCOMPARE(contacts->groups()->rowCount(), 2);

    // The next session lists the group.
    test.client.getLoginHandler()->signOut();
    QTRY_VERIFY(!test.session());
    QVERIFY(test.signIn(QStringLiteral("ann@test.example"), QStringLiteral("ann-pw")));
    QCOMPARE(test.session()->contactsManager()->groups()->rowCount(), 2);
}

void TestKelvoServer::voiceMailNumberComesFromTheAccount()
{
    QJsonObject world = testWorld();
    QJsonArray accounts = world.value(QStringLiteral("accounts")).toArray();
    QJsonObject ann = accounts.at(0).toObject();
    ann.insert(QStringLiteral("voiceMail"), QStringLiteral("+47 22 40 19 99"));
    accounts[0] = ann;
    world.insert(QStringLiteral("accounts"), accounts);
    QJsonObject configuration = world.value(QStringLiteral("configuration")).toObject();
    configuration.insert(QStringLiteral("142"), true);
    world.insert(QStringLiteral("configuration"), configuration);
    Fixture test(m_Dir.path(), world);
    QVERIFY(test.ready());
    QVERIFY(test.signIn(QStringLiteral("ann@test.example"), QStringLiteral("ann-pw")));
    Utils::VoiceMailNumberHelper *helper = test.session()->getVoiceMailNumberHelper();
    QVERIFY(helper->isVoiceMailEnabled());
    QSignalSpy changed(helper, &Utils::VoiceMailNumberHelper::voiceMailNumberChanged);
    QTRY_COMPARE(helper->getVoiceMailNumber(), QStringLiteral("+47 22 40 19 99"));
    QCOMPARE(changed.count(), 1);
}

void TestKelvoServer::callServicesComeFromTheAccountAndSwitch()
{
    QJsonObject world = testWorld();
    QJsonArray accounts = world.value(QStringLiteral("accounts")).toArray();
    QJsonObject ann = accounts.at(0).toObject();
    ann.insert(QStringLiteral("callServices"),
               QJsonObject{{QStringLiteral("1"), QJsonObject{{QStringLiteral("active"), true}}},
                           {QStringLiteral("6"),
                            QJsonObject{{QStringLiteral("active"), false},
                                        {QStringLiteral("number"), QStringLiteral("+47 1234")}}}});
    accounts[0] = ann;
    world.insert(QStringLiteral("accounts"), accounts);
    Fixture test(m_Dir.path(), world);
    QVERIFY(test.ready());
    QVERIFY(test.signIn(QStringLiteral("ann@test.example"), QStringLiteral("ann-pw")));
    Services::CallSettingsHandler *handler = test.session()->getCallSettingsHandler();
    QTRY_VERIFY(handler->isReady());
    QVERIFY(!handler->getCallSettingsObject(2));
    Services::CallSettingsObject *doNotDisturb = handler->getCallSettingsObject(1);
    QVERIFY(doNotDisturb && doNotDisturb->getActive());
    Services::CallSettingsObject *remoteOffice = handler->getCallSettingsObject(6);
    QVERIFY(remoteOffice && !remoteOffice->getActive());
    QCOMPARE(remoteOffice->getRemoteOfficeNumber(), QStringLiteral("+47 1234"));

    QSignalSpy active(doNotDisturb, &Services::CallSettingsObject::activeChanged);
    doNotDisturb->setActive(false);
    QVERIFY(!doNotDisturb->getDone());
    QTRY_COMPARE(active.count(), 1);
    QVERIFY(!doNotDisturb->getActive());
    QVERIFY(doNotDisturb->getDone());
    QVERIFY(journalNames(test.scenario, QStringLiteral("request"))
                .contains(QStringLiteral("setCallService")));
}

void TestKelvoServer::subSessionsStopStartAndRestrictLookups()
{
    Fixture test(m_Dir.path());
    QVERIFY(test.ready());
    QVERIFY(test.signIn(QStringLiteral("ann@test.example"), QStringLiteral("ann-pw")));
    Sessions::SessionModel *model = test.session()->getSessionModel();
    QCOMPARE(model->rowCount(), 3);
    const QHash<int, QByteArray> roles = model->roleNames();
    QCOMPARE(roles.value(Sessions::SessionModel::SubSessionRole), QByteArray("subSession"));
    QCOMPARE(roles.value(Sessions::SessionModel::ForceIPv4SettingRole),
             QByteArray("forceIPv4Setting"));
    const auto subSessionAt = [model](int row) {
        return qobject_cast<Sessions::SubSession *>(
            model->index(row).data(Sessions::SessionModel::SubSessionRole).value<QObject *>());
    };
    Sessions::SubSession *sip = subSessionAt(0);
    QCOMPARE(sip->getType(), Sessions::SubSession::SIP);
    QCOMPARE(subSessionAt(2)->getType(), Sessions::SubSession::JASK);
    QVERIFY(model->index(0).data(Sessions::SessionModel::ForceIPv6SettingRole).isValid());
    QVERIFY(!model->index(2).data(Sessions::SessionModel::ForceIPv4SettingRole).isValid());
    QTRY_COMPARE(sip->getState(), Sessions::SubSession::Connected);

    QSignalSpy states(sip, &Sessions::SubSession::stateChanged);
    sip->stop();
    QTRY_COMPARE(sip->getState(), Sessions::SubSession::Initialized);
    QCOMPARE(states.first().at(1).value<Sessions::SubSession::State>(),
             Sessions::SubSession::Disconnecting);
    sip->start();
    QTRY_COMPARE(sip->getState(), Sessions::SubSession::Connected);

    const auto recordTypes = [&test] {
        return test.scenario.journal().last().value("args").toObject().value("recordTypes");
    };
    sip->updateServiceDiscoveryRecordTypes();
    QCOMPARE(recordTypes(), QJsonValue(QJsonArray{QStringLiteral("A"), QStringLiteral("AAAA")}));
    sip->forceIPv6Setting()->setValue(true);
    sip->updateServiceDiscoveryRecordTypes();
    QCOMPARE(recordTypes(), QJsonValue(QJsonArray{QStringLiteral("AAAA")}));
    sip->forceIPv6Setting()->setValue(false);
}

void TestKelvoServer::sessionKeepsItsCredentialsAndDataPath()
{
    Fixture test(m_Dir.path());
    QVERIFY(test.ready());
    QVERIFY(test.signIn(QStringLiteral("ann@test.example"), QStringLiteral("ann-pw")));
    QPointer<SessionManagerBase> session = test.session();
    const Utils::Credentials::CredentialsData credentials
        = session->getCredentialsManager()->getCurrentCredentials(
            Utils::Credentials::CredentialsManager::SignInCredentials);
    QCOMPARE(credentials.getUsername(), QStringLiteral("ann@test.example"));
    QCOMPARE(credentials.getPassword(), QStringLiteral("ann-pw"));
    QCOMPARE(session->getDataPath(),
             QDir(Utils::Path::writableDataPath()).filePath(QStringLiteral("ann@test.example")));

    QSignalSpy reconnected(session.data(), &SessionManagerBase::reconnectingFinished);
    test.scenario.xmppDisconnect();
    test.scenario.xmppReconnect();
    QTRY_COMPARE(reconnected.count(), 1);

    QSignalSpy stopping(session.data(), &SessionManagerBase::sessionStopping);
    QVERIFY(test.signOut());
    QCOMPARE(stopping.count(), 1);
}

void TestKelvoServer::sessionKeepsWhyTheServerEndedIt_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("error");
    QTest::addColumn<bool>("forcedOrExpired");
    QTest::addColumn<int>("forceLogouts");
    QTest::addColumn<int>("authorizationFailures");
    QTest::newRow("forced log-out") << int(SessionManagerBase::Disconnected)
                                    << int(SessionManagerBase::ForcedLogout) << true << 1 << 0;
    QTest::newRow("expired") << int(SessionManagerBase::Disconnected)
                             << int(SessionManagerBase::SessionExpired) << true << 0 << 0;
    QTest::newRow("password no longer valid")
        << int(SessionManagerBase::Connected) << int(SessionManagerBase::AuthenticationFailed)
        << false << 0 << 1;
    QTest::newRow("network") << int(SessionManagerBase::Reconnecting)
                             << int(SessionManagerBase::NetworkError) << false << 0 << 0;
}

void TestKelvoServer::sessionKeepsWhyTheServerEndedIt()
{
    QFETCH(int, state);
    QFETCH(int, error);
    QFETCH(bool, forcedOrExpired);
    QFETCH(int, forceLogouts);
    QFETCH(int, authorizationFailures);
    Fixture test(m_Dir.path());
    QVERIFY(test.ready());
    QVERIFY(test.signIn(QStringLiteral("ann@test.example"), QStringLiteral("ann-pw")));
    QPointer<SessionManagerBase> session = test.session();
    QCOMPARE(session->getSessionKind(), 1);
    QVERIFY(!session->isForcedLogoutOrSessionExpired());
    QSignalSpy forced(session.data(), &SessionManagerBase::forceLogout);
    QSignalSpy authorization(session.data(), &SessionManagerBase::jaskAuthorizationFailed);
    QSignalSpy errors(&test.client, &Client::sessionError);
    bool seenForcedOrExpired = false;
    connect(&test.client, &Client::sessionError, this, [&](SessionManagerBase *failed) {
        seenForcedOrExpired = failed->isForcedLogoutOrSessionExpired();
    });
    test.scenario.sessionError(SessionManagerBase::State(state), SessionManagerBase::Error(error));
    QVERIFY(errors.wait());
    QCOMPARE(seenForcedOrExpired, forcedOrExpired);
    QCOMPARE(forced.count(), forceLogouts);
    QCOMPARE(authorization.count(), authorizationFailures);
}

void TestKelvoServer::scriptedSignInFailureReportsItsSessionError_data()
{
    QTest::addColumn<bool>("fromWorldFile");
    QTest::addColumn<QString>("error");
    QTest::addColumn<bool>("pivCard");
    QTest::addColumn<int>("loginError");
    QTest::newRow("network, verb")
        << false << "NetworkError" << false << int(LoginHandler::ServerError);
    QTest::newRow("wrong password, world file")
        << true << "AuthenticationFailed" << false << int(LoginHandler::InvalidCredentials);
    QTest::newRow("wrong card, verb")
        << false << "AuthenticationFailed" << true << int(LoginHandler::InvalidCredentials);
    QTest::newRow("expired user, world file")
        << true << "UserExpired" << false << int(LoginHandler::AccountExpired);
    QTest::newRow("device not registered, verb")
        << false << "DeviceNotRegistered" << false << int(LoginHandler::ServerError);
    QTest::newRow("locked, world file with card")
        << true << "AccountLocked" << true << int(LoginHandler::AccountLocked);
}

void TestKelvoServer::scriptedSignInFailureReportsItsSessionError()
{
    QFETCH(bool, fromWorldFile);
    QFETCH(QString, error);
    QFETCH(bool, pivCard);
    QFETCH(int, loginError);
    const QMetaEnum codes = QMetaEnum::fromType<SessionManagerBase::Error>();
    const auto code = SessionManagerBase::Error(codes.keyToValue(error.toLatin1().constData()));
    QJsonObject world = testWorld();
    if (fromWorldFile)
        world.insert(
            QStringLiteral("events"),
            QJsonArray{QJsonObject{{QStringLiteral("kind"), QStringLiteral("signInFailure")},
                                   {QStringLiteral("error"), error},
                                   {QStringLiteral("pivCard"), pivCard}}});
    Fixture test(m_Dir.path(), world);
    QVERIFY(test.ready());
    if (!fromWorldFile)
        test.scenario.signInFails(code, pivCard);
    LoginHandler *login = test.client.getLoginHandler();
    QSignalSpy failed(login, &LoginHandler::signInFailed);
    QSignalSpy errors(&test.client, &Client::sessionError);
    QTest::qWait(0);
    QVERIFY(login->signIn(QStringLiteral("ann@test.example"), QStringLiteral("ann-pw")));
    QVERIFY(errors.wait());
    QCOMPARE(errors.first().at(0).value<SessionManagerBase *>(), nullptr);
    QCOMPARE(errors.first().at(2).value<SessionManagerBase::Error>(), code);
    QCOMPARE(failed.first().at(0).value<LoginHandler::LoginError>(),
             LoginHandler::LoginError(loginError));
    QCOMPARE(login->isPivLogin(), pivCard);
    QCOMPARE(login->getLoginState(), LoginHandler::SignedOut);
    // Only the next sign-in was scripted to fail.
    QVERIFY(test.signIn(QStringLiteral("ann@test.example"), QStringLiteral("ann-pw")));
    QVERIFY(!login->isPivLogin());
}

void TestKelvoServer::signInThroughTheWindowInterfaceIsJournaledMasked()
{
    Fixture test(m_Dir.path());
    QVERIFY(test.ready());
    LoginHandler *login = test.client.getLoginHandler();
    QSignalSpy signin(login, &LoginHandler::signin);
    QSignalSpy opened(&test.client, &Client::sessionOpened);
    login->setProperty("username", QStringLiteral("ann@test.example"));
    login->setProperty("password", QStringLiteral("ann-pw"));
    QVERIFY(QMetaObject::invokeMethod(login, "beginSignin"));
    QCOMPARE(signin.count(), 1);
    QCOMPARE(login->getLoginState(), LoginHandler::SigningIn);
    QVERIFY(opened.wait());
    QJsonObject request;
    for (const QJsonObject &entry : test.scenario.journal()) {
        if (entry.value(QStringLiteral("request")) == QLatin1String("signIn"))
            request = entry.value(QStringLiteral("args")).toObject();
    }
    QCOMPARE(request.value(QStringLiteral("username")).toString(),
             QStringLiteral("ann@test.example"));
    QCOMPARE(request.value(QStringLiteral("password")).toString(), QStringLiteral("********"));
    QCOMPARE(login->property("usernames").toStringList(),
             QStringList{QStringLiteral("ann@test.example")});
}

void TestKelvoServer::proxyCredentialsAreHandedBackMasked_data()
{
    QTest::addColumn<bool>("fromWorldFile");
    QTest::addColumn<bool>("ownProxyServer");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("password");
    QTest::newRow("given, verb") << false << false << "proxy-user"
                                 << "proxy-pw";
    QTest::newRow("given, world file") << true << false << "proxy-user"
                                       << "proxy-pw";
    QTest::newRow("cancelled") << false << false << QString() << QString();
    QTest::newRow("own proxy server asks through the session's factory")
        << false << true << "proxy-user"
        << "proxy-pw";
}

void TestKelvoServer::proxyCredentialsAreHandedBackMasked()
{
    QFETCH(bool, fromWorldFile);
    QFETCH(bool, ownProxyServer);
    QFETCH(QString, user);
    QFETCH(QString, password);
    Setting::Settings proxySettings(SettingKey::ProxyType);
    proxySettings.setValue(SettingKey::ProxyMode, ownProxyServer ? 2 : 0);
    proxySettings.setValue(SettingKey::ProxyServer, QStringLiteral("proxy.test.example"));
    proxySettings.setValue(SettingKey::ProxyPort, 8080);
    QJsonObject world = testWorld();
    if (fromWorldFile)
        world.insert(QStringLiteral("events"),
                     QJsonArray{QJsonObject{
                         {QStringLiteral("kind"), QStringLiteral("proxyCredentialsRequest")},
                         {QStringLiteral("host"), QStringLiteral("proxy.test.example")},
                         {QStringLiteral("after"), QStringLiteral("signIn")}}});
    Fixture test(m_Dir.path(), world);
    QVERIFY(test.ready());
    QString host;
    int port = 0;
    const auto answer = [&](const QNetworkProxy &proxy, QAuthenticator *authenticator) {
        host = proxy.hostName();
        port = proxy.port();
        authenticator->setUser(user);
        authenticator->setPassword(password);
    };
    NetworkProxy::SessionProxyFactory *factory
        = test.client.getProxyInitializer()->getSessionProxyFactory();
    QCOMPARE(factory != nullptr, ownProxyServer);
    if (factory)
        connect(factory, &NetworkProxy::SessionProxyFactory::proxyAuthenticationRequired, this,
                answer);
    else
        connect(test.client.getLoginHandler(), &LoginHandler::requestProxyCredentials, this,
                answer);
    QVERIFY(test.signIn(QStringLiteral("ann@test.example"), QStringLiteral("ann-pw")));
    if (!fromWorldFile)
        test.scenario.proxyCredentialsRequest(QStringLiteral("proxy.test.example"));
    QTRY_COMPARE(journalNames(test.scenario, QStringLiteral("request"))
                     .count(QStringLiteral("proxyCredentials")),
                 1);
    QCOMPARE(host, QStringLiteral("proxy.test.example"));
    QCOMPARE(port, 8080);
    QJsonObject handedBack;
    for (const QJsonObject &entry : test.scenario.journal()) {
        if (entry.value(QStringLiteral("request")) == QLatin1String("proxyCredentials"))
            handedBack = entry.value(QStringLiteral("args")).toObject();
    }
    QCOMPARE(handedBack.value(QStringLiteral("username")).toString(), user);
    QCOMPARE(handedBack.value(QStringLiteral("password")).toString(), QStringLiteral("********"));
    QCOMPARE(handedBack.value(QStringLiteral("host")).toString(),
             QStringLiteral("proxy.test.example"));
    proxySettings.setValue(SettingKey::ProxyMode, 0);
}

void TestKelvoServer::closedLoginWindowQuitsOnlyWhileSignedOut_data()
{
    QTest::addColumn<bool>("signedIn");
    QTest::newRow("signed out") << false;
    QTest::newRow("signed in") << true;
}

void TestKelvoServer::closedLoginWindowQuitsOnlyWhileSignedOut()
{
    QFETCH(bool, signedIn);
    Fixture test(m_Dir.path());
    QVERIFY(test.ready());
    if (signedIn)
        QVERIFY(test.signIn(QStringLiteral("ann@test.example"), QStringLiteral("ann-pw")));
    QSignalSpy quit(&test.client, &Client::quit);
    test.client.maybeQuit();
    QTest::qWait(0);
    QCOMPARE(quit.count(), signedIn ? 0 : 1);
    QCOMPARE(test.session() != nullptr, signedIn);
}

void TestKelvoServer::discoveryEndsSignedOutOrReportsItsFailure_data()
{
    QTest::addColumn<int>("serverCode");
    QTest::addColumn<bool>("codeIncorrect");
    QTest::newRow("found") << 0 << false;
    QTest::newRow("unknown access code") << 404 << true;
    QTest::newRow("server unreachable") << 500 << false;
}

void TestKelvoServer::discoveryEndsSignedOutOrReportsItsFailure()
{
    QFETCH(int, serverCode);
    QFETCH(bool, codeIncorrect);
    Fixture test(m_Dir.path());
    QVERIFY(test.ready());
    LoginHandler *login = test.client.getLoginHandler();
    QVERIFY(login->canShowLoginWindow(true, false));
    login->setLoginState(LoginHandler::Initializing);
    if (serverCode)
        test.scenario.failNext(QStringLiteral("discover"), serverCode, QStringLiteral("No"));
    QSignalSpy failed(login, &LoginHandler::kiroDiscoverFailed);
    QSignalSpy states(login, &LoginHandler::loginStateChanged);
    login->setProperty("accessCode", QStringLiteral("ORVIK"));
    QVERIFY(QMetaObject::invokeMethod(login, "startKiroDiscovery"));
    QVERIFY(!login->canShowLoginWindow(true, false));
    QTRY_VERIFY(login->canShowLoginWindow(true, false));
    QCOMPARE(login->getLoginState(),
             serverCode ? LoginHandler::Initializing : LoginHandler::SignedOut);
    QCOMPARE(failed.count(), serverCode ? 1 : 0);
    if (serverCode)
        QCOMPARE(failed.first().first().toBool(), codeIncorrect);
}

void TestKelvoServer::directorySearchAnswersFirstPageInOneTurn()
{
    QJsonObject world = testWorld();
    QJsonArray directory = world.value(QStringLiteral("directory")).toArray();
    const QStringList first{QStringLiteral("Anna"), QStringLiteral("Bjorn"),
                            QStringLiteral("Clara"), QStringLiteral("David"),
                            QStringLiteral("Elin")};
    const QStringList last{QStringLiteral("Larsen"), QStringLiteral("Moe"),
                           QStringLiteral("Nilsen"), QStringLiteral("Olsen"),
                           QStringLiteral("Paulsen")};
    for (int i = 0; i < 50000; ++i)
        directory.append(person(QStringLiteral("user%1").arg(i), first.at(i % 5),
                                last.at((i / 5) % 5) + QString::number(i / 25)));
    directory.append(
        person(QStringLiteral("zoe"), QStringLiteral("Zoë"), QStringLiteral("Øvrebø")));
    world.insert(QStringLiteral("directory"), directory);
    Fixture test(m_Dir.path(), world);
    QVERIFY(test.ready());
    QVERIFY(test.signIn(QStringLiteral("ann@test.example"), QStringLiteral("ann-pw")));

    auto *search = test.session()->searchController();
    QSignalSpy finished(search, &Controllers::Search::SearchController::searchFinished);
    const int request = search->startSearch({QStringLiteral("clara nils"), UINT_MAX, 0});
    QCoreApplication::processEvents();
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.first().at(0).toInt(), request);
    const auto results = finished.first().at(1).value<QVector<Controllers::Search::SearchResult>>();
    QCOMPARE(results.size(), Controllers::Search::SearchController::pageSize);
    QCOMPARE(finished.first().at(2).toBool(), true);
    for (const Controllers::Search::SearchResult &result : results) {
        QCOMPARE(result.firstName, QStringLiteral("Clara"));
        QVERIFY(result.lastName.startsWith(QStringLiteral("Nilsen")));
    }
    search->startSearch({QStringLiteral("22 00"), 10, 0});
    QCoreApplication::processEvents();
    QCOMPARE(finished.count(), 2);
    QCOMPARE(finished.last().at(1).value<QVector<Controllers::Search::SearchResult>>().size(), 10);
    // Accents do not matter, letters of their own do.
    search->startSearch({QStringLiteral("zoe øvre"), UINT_MAX, 0});
    QCoreApplication::processEvents();
    const auto accented = finished.last().at(1).value<QVector<Controllers::Search::SearchResult>>();
    QCOMPARE(accented.size(), 1);
    QCOMPARE(accented.first().displayName, QStringLiteral("Zoë Øvrebø"));
    // The last page of "clara nils": 2,000 matches in pages of 50.
    search->startSearch({QStringLiteral("clara nils"), UINT_MAX, 1950});
    QCoreApplication::processEvents();
    QCOMPARE(finished.last().at(1).value<QVector<Controllers::Search::SearchResult>>().size(), 50);
    QCOMPARE(finished.last().at(2).toBool(), false);
}

void TestKelvoServer::clientsDoNotShareWorldsOrJournals()
{
    const QString journalA = path(QStringLiteral("a.jsonl"));
    const QString journalB = path(QStringLiteral("b.jsonl"));
    QJsonObject worldB = testWorld();
    worldB.insert(QStringLiteral("name"), QStringLiteral("Other Company"));
    Fixture a(m_Dir.path());
    a.scenario.setJournalFile(journalA);
    QTemporaryDir otherFolder;
    Fixture b(otherFolder.path(), worldB);
    b.scenario.setJournalFile(journalB);
    QVERIFY(a.ready() && b.ready());
    a.scenario.clearJournal();
    b.scenario.clearJournal();

    QVERIFY(a.signIn(QStringLiteral("ann@test.example"), QStringLiteral("ann-pw")));
    QCOMPARE(a.scenario.worldName(), QStringLiteral("Test Company"));
    QCOMPARE(b.scenario.worldName(), QStringLiteral("Other Company"));
    QVERIFY(journalNames(a.scenario, QStringLiteral("request")).contains(QStringLiteral("signIn")));
    QVERIFY(journalNames(b.scenario, QStringLiteral("request")).isEmpty());
    QVERIFY(!b.session());
    a.scenario.incomingCall(QStringLiteral("lars"));
    QTRY_COMPARE(a.sessions()->sessions().size(), 1);
    QFile fileB(journalB);
    QVERIFY(!fileB.exists()
            || (fileB.open(QIODevice::ReadOnly) && !fileB.readAll().contains("signIn")));
    QFile fileA(journalA);
    QVERIFY(fileA.open(QIODevice::ReadOnly));
    QVERIFY(fileA.readAll().contains("\"event\":\"incomingCall\""));
}

// Each client hears only its own server: the world's scheduled events and the
// scenario's verbs reach the objects of that client, the dial shortcut its own
// controller; an object of no client reaches neither server.
void TestKelvoServer::clientsDoNotShareEvents()
{
    const QJsonObject after{{QStringLiteral("after"), QStringLiteral("signIn")}};
    QJsonObject busy = after;
    busy.insert(QStringLiteral("kind"), QStringLiteral("presenceChange"));
    busy.insert(QStringLiteral("from"), QStringLiteral("lars"));
    busy.insert(QStringLiteral("presence"), QStringLiteral("Busy"));
    QJsonObject ring = after;
    ring.insert(QStringLiteral("kind"), QStringLiteral("incomingCall"));
    ring.insert(QStringLiteral("from"), QStringLiteral("ines"));
    Fixture a(m_Dir.path(), testWorld({busy, ring}));
    QTemporaryDir otherFolder;
    Fixture b(otherFolder.path());
    QVERIFY(a.ready() && b.ready());
    QVERIFY(b.signIn(QStringLiteral("ben@test.example"), QStringLiteral("ben-pw")));
    QVERIFY(a.signIn(QStringLiteral("ann@test.example"), QStringLiteral("ann-pw")));
    auto presenceOf = [](Fixture &test, const QString &address) {
        return test.session()
            ->contactsManager()
            ->findContactByAddress(address)
            ->getPresence()
            ->internalPresence();
    };
    const QString lars = QStringLiteral("lars@test.example");
    const QString ann = QStringLiteral("ann@test.example");

    // The scheduled events of a's world reach a only.
    QTRY_COMPARE(a.sessions()->sessions().size(), 1);
    QTRY_COMPARE(presenceOf(a, lars), int(PresenceState::Busy));
    QVERIFY(b.sessions()->sessions().isEmpty());
    QVERIFY(!journalNames(b.scenario, QStringLiteral("event")).contains("incomingCall"));

    // The verbs of b's scenario reach b only.
    b.scenario.presenceChange(QStringLiteral("ann"), PresenceState::Away);
    b.scenario.incomingCall(QStringLiteral("lars"));
    QTRY_COMPARE(b.sessions()->sessions().size(), 1);
    QTRY_COMPARE(presenceOf(b, ann), int(PresenceState::Away));
    QCOMPARE(a.sessions()->sessions().size(), 1);
    QCOMPARE(presenceOf(a, lars), int(PresenceState::Busy));

    // The dial shortcut reaches the controller of the client whose server delivers it.
    Services::ShortcutDialController ofA(&a.client);
    Services::ShortcutDialController ofB(&b.client);
    QStringList calls;
    for (Services::ShortcutDialController *controller : {&ofA, &ofB})
        connect(controller, &Services::ShortcutDialController::callToAddress, this,
                [&calls, controller, &ofA](const QString &to, bool &accepted, bool) {
                    calls << (controller == &ofA ? QStringLiteral("a ") : QStringLiteral("b "))
                            + to;
                    accepted = true;
                });
    b.scenario.callToAddress(QStringLiteral("5551234"), false);
    QTRY_COMPARE(calls, QStringList{QStringLiteral("b 5551234")});
    a.scenario.callToAddress(QStringLiteral("5559876"), false);
    QTRY_COMPARE(calls, (QStringList{QStringLiteral("b 5551234"), QStringLiteral("a 5559876")}));

    // An object of no client has no server to ask.
    LogCapture capture;
    Utils::GoogleAnalyticsHelper::getInstance()->screenviewHit(QStringLiteral("contacts"), nullptr);
    QVERIFY(capture.contains(QStringLiteral("An object belongs to no client: its requests fail")));
    QCoreApplication::processEvents();
    QVERIFY(!journalNames(a.scenario, QStringLiteral("request")).contains("screenView"));
    QVERIFY(!journalNames(b.scenario, QStringLiteral("request")).contains("screenView"));
}

// Even while a client is the only one of the process, an object of no client
// does not reach its server; an object of the client does.
void TestKelvoServer::objectOfNoClientFailsBesideTheOnlyClient()
{
    Fixture test(m_Dir.path());
    QVERIFY(test.ready());
    QVERIFY(test.signIn(QStringLiteral("ann@test.example"), QStringLiteral("ann-pw")));
    test.scenario.clearJournal();

    LogCapture capture;
    Utils::GoogleAnalyticsHelper::getInstance()->screenviewHit(QStringLiteral("contacts"), nullptr);
    QVERIFY(capture.contains(QStringLiteral("An object belongs to no client: its requests fail")));
    QCoreApplication::processEvents();
    QVERIFY(!journalNames(test.scenario, QStringLiteral("request")).contains("screenView"));

    Utils::GoogleAnalyticsHelper::getInstance()->screenviewHit(QStringLiteral("history"),
                                                               &test.client);
    QTRY_VERIFY(journalNames(test.scenario, QStringLiteral("request")).contains("screenView"));
}

// The media engine plays through the newest client; each client's sounds are
// journaled by that client's server only, and the engine goes with its client.
void TestKelvoServer::soundsReachTheNewestClientsServer()
{
    auto playOnce = [] {
        MediaEngine::MediaHandlerBase *engine = MediaEngine::MediaHandlerBase::This();
        QVERIFY(engine && engine->GetMediaHandlerAudio());
        std::unique_ptr<MediaEngine::SoundEffect> sound(
            engine->GetMediaHandlerAudio()->createSound(QStringLiteral(":/sounds/tune.wav")));
        sound->play(false);
    };
    Fixture a(m_Dir.path());
    QVERIFY(a.ready());
    a.scenario.clearJournal();
    playOnce();
    QVERIFY(journalNames(a.scenario, QStringLiteral("request")).contains("playSound"));
    {
        QTemporaryDir otherFolder;
        Fixture b(otherFolder.path());
        QVERIFY(b.ready());
        a.scenario.clearJournal();
        b.scenario.clearJournal();
        playOnce();
        QVERIFY(journalNames(b.scenario, QStringLiteral("request")).contains("playSound"));
        QVERIFY(!journalNames(a.scenario, QStringLiteral("request")).contains("playSound"));
    }
    a.scenario.clearJournal();
    playOnce();
    QVERIFY(journalNames(a.scenario, QStringLiteral("request")).contains("playSound"));
}

void TestKelvoServer::journalFollowsTheFileItIsNamed()
{
    const QString first = path(QStringLiteral("first.jsonl"));
    const QString second = path(QStringLiteral("second.jsonl"));
    auto lines = [](const QString &file) {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll().count('\n') : 0;
    };
    Client client(nullptr, nullptr);
    Sim::Scenario scenario(client);
    scenario.setLatency(0);
    qputenv("KELVO_JOURNAL_FILE", QFile::encodeName(first));
    client.updateRejected();
    qputenv("KELVO_JOURNAL_FILE", QFile::encodeName(second));
    client.updateRejected();
    QCOMPARE(lines(first), 1);
    QCOMPARE(lines(second), 1);
    // What the user did is readable by the user only.
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup
        | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::WriteOther
        | QFileDevice::ExeOther;
    for (const QString &file : {first, second}) {
        QVERIFY(QFileInfo(file).permissions().testFlag(QFileDevice::WriteOwner));
        QCOMPARE(int(QFileInfo(file).permissions() & others), 0);
    }
    QVERIFY(QFile::remove(second));
    client.updateVersionSkipped();
    QCOMPARE(lines(second), 1);
    qunsetenv("KELVO_JOURNAL_FILE");
    client.updateRejected();
    QCOMPARE(lines(first), 1);
    QCOMPARE(scenario.journal().size(), 4);
}

// The product makes no scenario: its journal goes to the file only, so a long
// run does not hold every request in memory; a scenario reads what came after it.
void TestKelvoServer::journalIsHeldInMemoryOnlyForAScenario()
{
    const QString file = path(QStringLiteral("memory.jsonl"));
    auto lines = [&file] {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll().count('\n') : 0;
    };
    qputenv("KELVO_JOURNAL_FILE", QFile::encodeName(file));
    Client client(nullptr, nullptr);
    client.updateRejected();
    client.updateVersionSkipped();
    QCOMPARE(lines(), 2);
    Sim::Scenario scenario(client);
    QVERIFY(scenario.journal().isEmpty());
    client.updateRejected();
    QCOMPARE(lines(), 3);
    QCOMPARE(scenario.journal().size(), 1);
    QCOMPARE(scenario.journal().first().value(QStringLiteral("request")).toString(),
             QStringLiteral("updateRejected"));
    qunsetenv("KELVO_JOURNAL_FILE");
}

QTEST_MAIN(TestKelvoServer)
#include "tst_kelvo_server.moc"
