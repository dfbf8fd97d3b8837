// The simulated server's dispatcher: its world file, its request path and
// its event routing, each client with a server of its own, and the journal.
#include "server_test_world.h"

#include "sim/server.h"

namespace {

// Every request the library's clients name, as the journal, the world files
// and the tests know it.
const char *const s_ServedRequests[] = {"acceptChat",
                                        "acceptExternalShare",
                                        "addContact",
                                        "addGroup",
                                        "addParticipants",
                                        "addToConference",
                                        "addToGroup",
                                        "admitGuest",
                                        "answerCall",
                                        "answerGuestRequest",
                                        "callDebugInit",
                                        "callProtocolQueryResponse",
                                        "cancelSignIn",
                                        "changePassword",
                                        "changeRoomApprovalState",
                                        "changeVideo",
                                        "checkForUpdate",
                                        "clearMissed",
                                        "closeConference",
                                        "closeSession",
                                        "configureRoom",
                                        "createGroupChat",
                                        "createMyRoomSession",
                                        "createProxyInitializer",
                                        "createRoom",
                                        "declineCall",
                                        "deleteChatHistory",
                                        "deleteVoiceMail",
                                        "destroyRoom",
                                        "dial",
                                        "disclaimerAccepted",
                                        "disclaimerRejected",
                                        "discover",
                                        "dismissUnreadMessages",
                                        "downloadBrandingImages",
                                        "fetchCallCenterAgent",
                                        "fetchCallRecordingMode",
                                        "fetchCallServices",
                                        "fetchChatHistory",
                                        "fetchConfigTriggeredByMenu",
                                        "fetchContacts",
                                        "fetchFeatureCodes",
                                        "fetchGroupChats",
                                        "fetchGuestLink",
                                        "fetchIntegrations",
                                        "fetchMaxCommunications",
                                        "fetchMyRoom",
                                        "fetchPasswordExpiry",
                                        "fetchPersonalAssistantStatus",
                                        "fetchPresence",
                                        "fetchPresenceRules",
                                        "fetchRooms",
                                        "fetchSearchBackEnds",
                                        "fetchServerAddress",
                                        "fetchSuperPresence",
                                        "fetchTimeline",
                                        "fetchUpdateAvailable",
                                        "fetchUrlReloadPolicy",
                                        "fetchVoiceMailMedia",
                                        "fetchVoiceMailNumber",
                                        "hangUp",
                                        "holdCall",
                                        "ignoreChat",
                                        "imSync",
                                        "initialize",
                                        "inviteToMyRoom",
                                        "isKnownBridge",
                                        "joinRoom",
                                        "leaveRoom",
                                        "markVoiceMailRead",
                                        "markVoiceMailUnread",
                                        "moderateParticipants",
                                        "moveGroup",
                                        "outlookFirstRunAnswer",
                                        "parkCall",
                                        "playSound",
                                        "plexaLogin",
                                        "presenceRequest",
                                        "proxyCredentials",
                                        "publishPresence",
                                        "pullCall",
                                        "pushCallToExecutive",
                                        "pwdUpdateFailedOrCancelled",
                                        "pwdUpdateSuccessful",
                                        "quit",
                                        "recordCall",
                                        "removeContact",
                                        "removeFromGroup",
                                        "removeGroup",
                                        "removeRoomMembers",
                                        "renameGroup",
                                        "requestLoginToken",
                                        "requestPresenceRules",
                                        "requestRoomConfiguration",
                                        "requestRoomMembers",
                                        "requestVCard",
                                        "resetGuestLink",
                                        "resetMissedCalls",
                                        "resumeCall",
                                        "screenView",
                                        "searchDirectory",
                                        "sendDtmf",
                                        "sendMessage",
                                        "setAudioMode",
                                        "setAvatar",
                                        "setCallService",
                                        "setConnectorState",
                                        "setExecutiveCallContact",
                                        "setFavorite",
                                        "setLocation",
                                        "setMute",
                                        "setStatusText",
                                        "setUri",
                                        "share",
                                        "showContactCard",
                                        "shutdown",
                                        "signIn",
                                        "signOut",
                                        "startMyRoom",
                                        "startSubSession",
                                        "stopSound",
                                        "stopSubSession",
                                        "subscribe",
                                        "switchRendering",
                                        "syncContact",
                                        "transferCall",
                                        "transferFile",
                                        "updateContact",
                                        "updateRejected",
                                        "updateServiceDiscovery",
                                        "updateTriggered",
                                        "updateVersionSkipped",
                                        "watchPresence",
                                        "webTabOpened"};

} // namespace

// Each case starts one or two clients in this process, drives them through a `Sim::Scenario` or a
// `Fixture` that bundles client and scenario, and then reads the outcome from Qt signals, from the
// captured log or from the journal. Many effects arrive through the event loop, so the cases wait
// with `wait()` or `QTRY_` macros after triggering something. A check that nothing happened comes
// after the loop has run or after another effect has arrived, since it would otherwise pass too
// early.
class TestKelvoServer : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this once, before the first case.
    void initTestCase() { m_Dir.prepareSettings(); }
    // Qt Test calls this before each case and before each row of a data-driven case. The world
    // file cases leave `KELVO_WORLD_FILE` set when they return, while `builtInWorldLoads()` sets
    // nothing and expects the built-in world, so the cases depend on what is reset here.
    void init() { m_Dir.clearForCase(); }

    // Qt Test pairs a slot with its `_data` namesake by name alone: the table runs first, then the
    // slot once for each row. Renaming one of them without the other leaves the slot without its
    // rows.
    void malformedWorldIsRefusedNamingTheField_data();
    void malformedWorldIsRefusedNamingTheField();
    void rawNulInAWorldFileIsRefused();
    void onlyASmallRegularWorldFileIsRead_data();
    void onlyASmallRegularWorldFileIsRead();
    void builtInWorldLoads();
    void failNextFailsTheNextRequestOnly();
    void requestDelayHoldsTheAnswer();
    void unservedRequestFails();
    void everyRequestNameIsServed();
    void everyEventKindHasADomain();
    void unsupportedEventKindIsRefused();
    void eventsNameEveryEnumerator();
    void clientsDoNotShareWorldsOrJournals();
    void clientsDoNotShareEvents();
    void objectOfNoClientFailsBesideTheOnlyClient();
    void soundsReachTheNewestClientsServer();
    void journalFollowsTheFileItIsNamed();
    void journalIsHeldInMemoryOnlyForAScenario();

private:
    QString path(const QString &name) const { return m_Dir.filePath(name); }

    // One folder serves the whole run, so the cases give their files distinct names, and a second
    // client that runs beside the first gets a `QTemporaryDir` of its own.
    ServerTestFolder m_Dir;
};

// A row holds the top-level fields to lay over `testWorld()` and the complaint expected in the
// log. The complaint starts with the path of the offending field, written with list indexes and
// object keys, as in `events[0].delayMs`.
void TestKelvoServer::malformedWorldIsRefusedNamingTheField_data()
{
    QTest::addColumn<QByteArray>("change");
    QTest::addColumn<QString>("expected");
    QTest::newRow("delay as text")
        << QByteArray(R"({"events": [{"kind": "callEnded", "delayMs": "3000"}]})")
        << "events[0].delayMs: expected a number, found a string";
    // The value is a valid, finite double but far beyond what any integer type holds, so the range
    // has to be checked before the number is converted. The message prints it as 9.9e+307.
    QTest::newRow("delay out of range")
        << QByteArray(R"({"events": [{"kind": "callEnded", "delayMs": 9.9e307}]})")
        << "events[0].delayMs: 9.9e+307 is out of range";
    QTest::newRow("negative delay")
        << QByteArray(R"({"events": [{"kind": "callEnded", "delayMs": -5}]})")
        << "events[0].delayMs: -5 is out of range";
    // 1.5 passes as a JSON number, so it is refused with a message of its own instead of being
    // rounded to 1 or 2.
    QTest::newRow("fractional latency")
        << QByteArray(R"({"latencyMs": 1.5})") << "latencyMs: expected a whole number";
    QTest::newRow("unsupported event kind")
        << QByteArray(R"({"events": [{"kind": "fax"}]})")
        << "events[0].kind: event kind \"fax\" is not supported by this server";
    QTest::newRow("event without kind")
        << QByteArray(R"({"events": [{"delayMs": 5}]})") << "events[0].kind: missing";
    // The fields allowed in an event depend on its kind: `alertInfo` is reported as unknown
    // because the kind is `callEnded`.
    QTest::newRow("event field of another kind")
        << QByteArray(R"({"events": [{"kind": "callEnded", "alertInfo": "<dr3>"}]})")
        << "events[0].alertInfo: unknown field";
    // Both flags are well formed on their own; it is the combination that is refused, and the
    // complaint is placed at `serverSide`, not at `video`.
    QTest::newRow("server-side call with video") << QByteArray(
        R"({"events": [{"kind": "incomingCall", "from": "lars", "serverSide": true, "video": true}]})")
                                                 << "events[0].serverSide: a call through the "
                                                    "server's call control has no video";
    QTest::newRow("incoming call without caller")
        << QByteArray(R"({"events": [{"kind": "incomingCall"}]})") << "events[0].from: missing";
    // The optional flag does not stand in for the required field, so an event with only
    // `confirmationRequired` still lacks its address.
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
    // `contacts` is an object and not a list, so the path continues with the key `ann` where a
    // list would show an index.
    QTest::newRow("contact list field unknown")
        << QByteArray(R"({"contacts": {"ann": {"favourites": []}}})")
        << "contacts.ann.favourites: unknown field";
    // `after` has to lead somewhere, and here no event carries the id `ring`. In
    // `clientsDoNotShareEvents()` the value `signIn` is accepted although neither event passed
    // there has an id, so event ids are not the only anchors.
    QTest::newRow("anchor on no event")
        << QByteArray(R"({"events": [{"kind": "callEnded", "after": "ring"}]})")
        << "events[0].after: no event has the id \"ring\"";
    QTest::newRow("unknown session error")
        << QByteArray(R"({"events": [{"kind": "sessionError", "error": "Oops"}]})")
        << "events[0].error: unknown value \"Oops\"";
    QTest::newRow("event not an object")
        << QByteArray(R"({"events": [7]})") << "events[0]: expected an object, found a number";
    // A misspelt field is reported instead of being ignored, so a typing error in a world file
    // does not silently drop a whole section.
    QTest::newRow("unknown top-level field")
        << QByteArray(R"({"acounts": []})") << "acounts: unknown field";
    QTest::newRow("presence state unknown")
        << QByteArray(R"({"directory": [{"id": "x", "presence": "sleepy"}]})")
        << "directory[0].presence: unknown presence state \"sleepy\"";
    // Configuration items are keyed by number, and because JSON object keys are text the number
    // stands in quotes, as in the rows for 372, 226 and 100 below.
    QTest::newRow("configuration item by name")
        << QByteArray(R"({"configuration": {"xmpp": true}})")
        << "configuration.xmpp: a configuration item is named by its number";
    // In a raw string literal the escape stays six plain characters, and it is the JSON parser
    // that turns it into a NUL. `toJson()` escapes it again when the case writes the file, so this
    // row covers an escaped NUL and `rawNulInAWorldFileIsRefused()` the bare byte.
    QTest::newRow("NUL in a name")
        << QByteArray(R"({"directory": [{"id": "x", "firstName": "An\u0000na"}]})")
        << "directory[0].firstName: contains a NUL character";
    // The complaint names the second entry by its zero-based index, so `dial` at index 0 was
    // accepted.
    QTest::newRow("NUL in a list of names") << QByteArray(R"({"refuse": ["dial", "sign\u0000In"]})")
                                            << "refuse[1]: contains a NUL character";
    // Event 0 waits for `b`, and `b` waits for `a`, which is event 0 again, so neither could ever
    // fire. The loop is reported at the first event of the list, with the id its chain starts
    // from.
    QTest::newRow("events anchored on each other")
        << QByteArray(R"({"events": [{"id": "a", "kind": "callEnded", "after": "b"},
                                     {"id": "b", "kind": "callEnded", "after": "a"}]})")
        << "events[0].after: the chain of \"after\" from \"b\" comes back to this event";
    // The shortest loop: the event waits for itself. The valid event before it shows that the
    // index in the path belongs to the offending event, here 1, and not simply to the first one.
    QTest::newRow("event anchored on itself")
        << QByteArray(R"({"events": [{"id": "ring", "kind": "incomingCall", "from": "x"},
                                     {"id": "end", "kind": "callEnded", "after": "end"}]})")
        << "events[1].after: the chain of \"after\" from \"end\" comes back to this event";
    // A key that is a number is still looked up in the table of items, so this complaint differs
    // from that for a key that is no number.
    QTest::newRow("configuration item not in the table")
        << QByteArray(R"({"configuration": {"9999": true}})")
        << "configuration.9999: not a known configuration item";
    // From here on the item is known and its value has the wrong type. The complaints use the
    // configuration's own terms, flag and text, where other fields say string.
    QTest::newRow("configuration flag as text")
        << QByteArray(R"({"configuration": {"372": "yes"}})")
        << "configuration.372: expected a flag, found a text";
    QTest::newRow("configuration number as a flag")
        << QByteArray(R"({"configuration": {"226": true}})")
        << "configuration.226: expected a number, found a flag";
    QTest::newRow("configuration text pairs as text")
        << QByteArray(R"({"configuration": {"100": "de=111"}})")
        << "configuration.100: expected a list of pairs of texts, found a text";
    // An event that renews the configuration goes through the same check as the world's own
    // configuration, with the event's path put in front.
    QTest::newRow("renewed configuration item not in the table")
        << QByteArray(R"({"events": [{"kind": "configUpdated", "configuration": {"9999": 1}}]})")
        << "events[0].configuration.9999: not a known configuration item";
    QTest::newRow("unknown country")
        << QByteArray(R"({"company": {"name": "X", "country": "XX"}})")
        << "company.country: expected an ISO 3166 alpha-2 country code such as \"NO\", found "
           "\"XX\"";
    // Codes are compared as written: `no` is not folded to `NO`, although it names the same
    // country.
    QTest::newRow("country in lower case")
        << QByteArray(R"({"company": {"country": "no"}})")
        << "company.country: expected an ISO 3166 alpha-2 country code such as \"NO\", found "
           "\"no\"";
    // The type is checked before the code, so a number gets the plain type complaint and not the
    // one about ISO 3166.
    QTest::newRow("country as a number") << QByteArray(R"({"company": {"country": 47}})")
                                         << "company.country: expected a string, found a number";
    QTest::newRow("request rule delay as text")
        << QByteArray(R"({"requests": {"signIn": {"delayMs": "1"}}})")
        << "requests.signIn.delayMs: expected a number, found a string";
}

// The same faulty world is offered in two ways: as the file a starting client reads, and as an
// object handed to a running scenario. Both have to refuse it, and the client must still come up
// with the built-in world.
void TestKelvoServer::malformedWorldIsRefusedNamingTheField()
{
    QFETCH(QByteArray, change);
    QFETCH(QString, expected);
    // The valid test world is the base, so the change of the row is the one thing that can be
    // wrong with it.
    QJsonObject world = testWorld();
    const QJsonObject changes = QJsonDocument::fromJson(change).object();
    // `insert()` replaces a top-level value as a whole and does not merge into it. A row that
    // gives `events` therefore discards the test world's own list, which is why its event is found
    // at index 0.
    for (auto it = changes.begin(); it != changes.end(); ++it)
        world.insert(it.key(), it.value());

    const QString file = path(QStringLiteral("malformed.json"));
    writeFile(file, QJsonDocument(world).toJson());
    // The variable and the log capture are both in place before the client is built, so that
    // nothing it reads or logs while starting is missed.
    qputenv("KELVO_WORLD_FILE", QFile::encodeName(file));
    LogCapture capture;
    Client client(nullptr, nullptr);
    Sim::Scenario scenario(client);
    // This source is the built-in resource, which shows that the refused file was dropped entirely
    // and not used in part.
    QCOMPARE(scenario.worldSource(), QStringLiteral(":/kelvo/world.json"));
    QVERIFY2(logMentions(capture, expected), qPrintable(capture.messages().join('\n')));
    // Loading the object directly skips the file, so this shows that the fields are checked apart
    // from the reading of the file.
    QVERIFY(!scenario.loadWorld(world));
}

void TestKelvoServer::rawNulInAWorldFileIsRefused()
{
    QByteArray text = QJsonDocument(testWorld()).toJson();
    // `indexOf()` returns -1 when the address is absent; the check below then stops the case
    // before that value is used as an index.
    const int name = text.indexOf("ann@test.example");
    QVERIFY(name > 0);
    // Offset 3 is the `@` after `ann`, so the bytes become `ann`, NUL, `test.example`. One byte
    // replaces another, which keeps the length and leaves the JSON around it intact.
    text[name + 3] = '\0';
    const QString file = path(QStringLiteral("nul.json"));
    writeFile(file, text);
    qputenv("KELVO_WORLD_FILE", QFile::encodeName(file));
    LogCapture capture;
    Client client(nullptr, nullptr);
    // The scenario is a temporary that lives for this one statement; the client it looks into
    // stays until the end of the case.
    QCOMPARE(Sim::Scenario(client).worldSource(), QStringLiteral(":/kelvo/world.json"));
    // No field path is expected here, in contrast to the rows with an escaped NUL.
    QVERIFY2(logMentions(capture, QStringLiteral("contains a NUL character")),
             qPrintable(capture.messages().join('\n')));
}

// `kind` selects what the case puts at the path, and `expected` is a fragment of the log message.
// Three different kinds share one message, as none of them is a regular file.
void TestKelvoServer::onlyASmallRegularWorldFileIsRead_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("expected");
    // Opening a pipe for reading normally blocks until a writer appears, and none does here. A
    // client that opened the path without care would hang the test instead of failing it.
    QTest::newRow("named pipe") << "fifo"
                                << "not a regular file";
    // The device used for this row never reaches an end of file, so reading it whole would not
    // finish.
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
    // The row's kind is part of the name, which keeps the rows apart. `missing` has no branch
    // below: nothing is created, and the path stays without a file.
    QString file = path(QStringLiteral("world-") + kind);
    if (kind == QLatin1String("fifo")) {
        // `mkfifo()` returns 0 on success and fails when the name is already taken, so the folder
        // must not hold a pipe from an earlier row or run. Mode 0600 limits it to the user.
        QVERIFY(::mkfifo(QFile::encodeName(file).constData(), 0600) == 0);
    } else if (kind == QLatin1String("device")) {
        // Nothing is created for this row; the path is swapped for a device the system already
        // has.
        file = QStringLiteral("/dev/zero");
    } else if (kind == QLatin1String("folder")) {
        QVERIFY(QDir().mkpath(file));
    } else if (kind == QLatin1String("large")) {
        QFile large(file);
        QVERIFY(large.open(QIODevice::WriteOnly));
        // One byte more than 64 MiB, 67108865 bytes in all. `resize()` extends the file without
        // the test having to write the contents. The row shows that this size is refused, not that
        // exactly 64 MiB is accepted.
        QVERIFY(large.resize(64 * 1024 * 1024 + 1));
    }
    qputenv("KELVO_WORLD_FILE", QFile::encodeName(file));
    LogCapture capture;
    Client client(nullptr, nullptr);
    // This is the name of the built-in world, so the match shows that the client fell back to it
    // whatever the path led to.
    QCOMPARE(Sim::Scenario(client).worldName(), QStringLiteral("Orvik Logistics"));
    QVERIFY2(logMentions(capture, expected), qPrintable(capture.messages().join('\n')));
}

// This is the counterpart of the cases above: without a world file the built-in world is the
// chosen source, and loading it must not log that it is broken. Since those cases rely on it as
// their fallback, an error in it would disturb them too.
void TestKelvoServer::builtInWorldLoads()
{
    LogCapture capture;
    Client client(nullptr, nullptr);
    Sim::Scenario scenario(client);
    QCOMPARE(scenario.worldSource(), QStringLiteral(":/kelvo/world.json"));
    QVERIFY(!logMentions(capture, QStringLiteral("broken")));
}

// The same request is sent twice after a single `failNext()`: the first is refused with the given
// code and text, the second succeeds.
void TestKelvoServer::failNextFailsTheNextRequestOnly()
{
    Fixture test(m_Dir.path());
    QVERIFY(test.ready());
    QVERIFY(test.signIn(QStringLiteral("ann@test.example"), QStringLiteral("ann-pw")));
    // The session has to exist before its contacts can be reached, so this comes after the
    // sign-in.
    Presence::PresenceData *own = test.session()->contactsManager()->ownContact()->getPresence();
    QSignalSpy failed(own, &Presence::PresenceData::publishFailed);
    QSignalSpy changed(own, &Presence::PresenceData::internalPresenceChanged);
    // The failure is tied to a request name, so a different request sent in between would not be
    // the one this test refuses.
    test.scenario.failNext(QStringLiteral("publishPresence"), 480, QStringLiteral("Not now"));
    // The call returns true although the request is about to be refused: the return value does not
    // tell the outcome, which comes later through one of the two signals.
    QVERIFY(own->publishInternalPresence(PresenceState::Busy, true));
    QVERIFY(failed.wait());
    // Argument 1 of the signal carries the status code and argument 2 the text, both just as they
    // were given to `failNext()`.
    QCOMPARE(failed.first().at(1).toInt(), 480);
    QCOMPARE(failed.first().at(2).toString(), QStringLiteral("Not now"));
    // A refused publication must not show up as a changed presence.
    QCOMPARE(changed.count(), 0);
    // Repeating the identical call shows that the failure was used up by the first one and does
    // not stay in force.
    QVERIFY(own->publishInternalPresence(PresenceState::Busy, true));
    QVERIFY(changed.wait());
    QCOMPARE(own->internalPresence(), int(PresenceState::Busy));
    // The count is still 1, so the second request succeeded without another failure being reported
    // beside it.
    QCOMPARE(failed.count(), 1);
}

// The search runs once with a delay and once without, and what is compared is whether a single
// pass of the event loop is enough to bring the answer.
void TestKelvoServer::requestDelayHoldsTheAnswer()
{
    Fixture test(m_Dir.path());
    QVERIFY(test.ready());
    QVERIFY(test.signIn(QStringLiteral("ann@test.example"), QStringLiteral("ann-pw")));
    auto *search = test.session()->searchController();
    QSignalSpy finished(search, &Controllers::Search::SearchController::searchFinished);
    // The delay has to be set before the search starts, and it must be long enough for the pass
    // below to finish first: 100 ms against a single `processEvents()`.
    test.scenario.setRequestDelay(QStringLiteral("searchDirectory"), 100);
    search->startSearch({QStringLiteral("lars"), UINT_MAX, 0});
    // One pass delivers whatever is already due. The count staying at 0 shows that the answer is
    // being held back and not merely waiting in the queue.
    QCoreApplication::processEvents();
    QCOMPARE(finished.count(), 0);
    QVERIFY(finished.wait());
    // A negative value removes the delay again, so the next search is answered without being held.
    test.scenario.setRequestDelay(QStringLiteral("searchDirectory"), -1);
    search->startSearch({QStringLiteral("lars"), UINT_MAX, 0});
    QCoreApplication::processEvents();
    // One result from the delayed search and one from this one make 2. No waiting is used here on
    // purpose: a delay still in force would leave the count at 1.
    QCOMPARE(finished.count(), 2);
}

// A request without a handler still gets an answer, a failure with code 501, so the caller is told
// and does not wait forever. The names sent by these two actions have no place in
// `s_ServedRequests`.
void TestKelvoServer::unservedRequestFails()
{
    Fixture test(m_Dir.path());
    QVERIFY(test.ready());
    Sessions::LiveMeetingSession meeting(nullptr, test.client.link());
    QSignalSpy failed(&meeting, &Sessions::LiveMeetingSession::participantActionFailed);
    meeting.dismissParticipant(QStringLiteral("guest-1"));
    meeting.muteParticipant(QStringLiteral("guest-2"), true);
    // The answers arrive through the event loop, one for each action, and in the order the actions
    // were called, so index 0 below belongs to `guest-1`.
    QTRY_COMPARE(failed.count(), 2);
    QCOMPARE(failed.at(0).at(0).toString(), QStringLiteral("guest-1"));
    QCOMPARE(failed.at(0).at(1).toInt(), 501);
    // The journal records a request by name even when no domain serves it.
    QVERIFY(journalNames(test.scenario, QStringLiteral("request"))
                .contains(QStringLiteral("dismissMeetingParticipant")));
}

void TestKelvoServer::unsupportedEventKindIsRefused()
{
    Fixture test(m_Dir.path());
    QVERIFY(test.ready());
    QString error;
    // `dispatch()` reports an unusable event at once, through its result and the error text. The
    // path is just `kind`, without the `events[0]` a world file would give, because the event
    // stands alone.
    QVERIFY(
        !test.scenario.dispatch({{QStringLiteral("kind"), QStringLiteral("teleport")}}, &error));
    QCOMPARE(error,
             QStringLiteral("kind: event kind \"teleport\" is not supported by this server"));
    // The error argument is optional, and a supported kind with no other field is accepted.
    QVERIFY(test.scenario.dispatch({{QStringLiteral("kind"), QStringLiteral("closeApplication")}}));
    // The spy can be created after the dispatch because the event is delivered later by the event
    // loop. If it were emitted inside `dispatch()`, the spy would miss it and the wait would time
    // out.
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
    // The names come from the meta-object and not from a list in the test, so an enumerator added
    // to the library is covered without a change here.
    const QMetaEnum presence = QMetaEnum::fromType<PresenceState::IMPState>();
    for (int i = 0; i < presence.keyCount(); ++i) {
        // The sender is given by the short id `lars`, while the contact above was looked up by the
        // full address; both have to lead to the same contact.
        QVERIFY(test.scenario.dispatch(
            {{QStringLiteral("kind"), QStringLiteral("presenceChange")},
             {QStringLiteral("from"), QStringLiteral("lars")},
             {QStringLiteral("presence"), QString::fromLatin1(presence.key(i))}}));
        // Each state is awaited before the next is sent, since a later event could otherwise
        // overwrite it before it was seen. Values are compared, because the contact keeps the
        // number and not the name.
        QTRY_COMPARE(lars->internalPresence(), presence.value(i));
    }

    QSignalSpy errors(&test.client, &Client::sessionError);
    const QMetaEnum states = QMetaEnum::fromType<SessionManagerBase::State>();
    const QMetaEnum codes = QMetaEnum::fromType<SessionManagerBase::Error>();
    // Both enumerations are walked in one loop that runs as long as the longer of them, so each
    // key gets its turn without trying all the pairs.
    for (int i = 0; i < qMax(states.keyCount(), codes.keyCount()); ++i) {
        // Once the states run out, and in place of `Disconnected`, the state at index 0 is sent.
        // With 3 states and 5 errors, for example, step 4 would send state 0 with error 4.
        const int state
            = i < states.keyCount() && states.value(i) != SessionManagerBase::Disconnected ? i : 0;
        // When there are fewer errors than states, the last error is repeated for the remaining
        // steps.
        const int code = qMin(i, codes.keyCount() - 1);
        QVERIFY(test.scenario.dispatch(
            {{QStringLiteral("kind"), QStringLiteral("sessionError")},
             {QStringLiteral("state"), QString::fromLatin1(states.key(state))},
             {QStringLiteral("error"), QString::fromLatin1(codes.key(code))}}));
        QVERIFY(errors.wait());
        // `last()` is the signal just awaited, as one event is sent for each wait. Argument 1 is
        // the state and argument 2 the error.
        QCOMPARE(int(errors.last().at(1).value<SessionManagerBase::State>()), states.value(state));
        QCOMPARE(int(errors.last().at(2).value<SessionManagerBase::Error>()), codes.value(code));
    }
}

// Two clients run side by side, but only `a` signs in and gets a call. World name, session,
// journal in memory and journal file are then compared, so state kept for the whole process
// instead of per client would show.
void TestKelvoServer::clientsDoNotShareWorldsOrJournals()
{
    const QString journalA = path(QStringLiteral("a.jsonl"));
    const QString journalB = path(QStringLiteral("b.jsonl"));
    QJsonObject worldB = testWorld();
    // The two worlds differ in nothing but the name, which is enough to tell which one a client
    // has loaded.
    worldB.insert(QStringLiteral("name"), QStringLiteral("Other Company"));
    Fixture a(m_Dir.path());
    // The journal file is set on the scenario here. `KELVO_JOURNAL_FILE` would not do, as the
    // environment is common to both clients.
    a.scenario.setJournalFile(journalA);
    QTemporaryDir otherFolder;
    Fixture b(otherFolder.path(), worldB);
    b.scenario.setJournalFile(journalB);
    QVERIFY(a.ready() && b.ready());
    // Requests made while the clients were starting are dropped, so that the empty journal
    // expected of `b` below means that nothing reached it since.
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
    // Either outcome is right for `b`: no file at all, or a file that never mentions the sign-in.
    // The file is opened only if it exists, because `||` stops at the first true operand.
    QVERIFY(!fileB.exists()
            || (fileB.open(QIODevice::ReadOnly) && !fileB.readAll().contains("signIn")));
    QFile fileA(journalA);
    QVERIFY(fileA.open(QIODevice::ReadOnly));
    // The file is searched as raw text, so this also depends on the records being written as
    // compact JSON, without a space after the colon.
    QVERIFY(fileA.readAll().contains("\"event\":\"incomingCall\""));
}

// Each client hears only its own server: the world's scheduled events and the
// scenario's verbs reach the objects of that client, the dial shortcut its own
// controller; an object of no client reaches neither server.
void TestKelvoServer::clientsDoNotShareEvents()
{
    // Both events share this anchor and fire after the sign-in. `QJsonObject` copies are
    // independent once changed, so filling in `busy` leaves `after` as it is for `ring`.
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
    // `b` signs in first, so it already has a session and contacts that could react when the
    // sign-in of `a` sets off the scheduled events. In the reverse order they might fire before
    // `b` had anything to show.
    QVERIFY(b.signIn(QStringLiteral("ben@test.example"), QStringLiteral("ben-pw")));
    QVERIFY(a.signIn(QStringLiteral("ann@test.example"), QStringLiteral("ann-pw")));
    // The contact is looked up afresh on each call, which suits the repeated evaluation by
    // `QTRY_COMPARE`. The client must be signed in and know the address, because no pointer in the
    // chain is checked.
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
    // This is checked after both events have arrived at `a`, so a stray copy for `b` has had its
    // chance to appear.
    QVERIFY(b.sessions()->sessions().isEmpty());
    QVERIFY(!journalNames(b.scenario, QStringLiteral("event")).contains("incomingCall"));

    // The verbs of b's scenario reach b only.
    b.scenario.presenceChange(QStringLiteral("ann"), PresenceState::Away);
    // The same verb as in a world file's event, but called on the scenario: it takes effect
    // without any anchor.
    b.scenario.incomingCall(QStringLiteral("lars"));
    QTRY_COMPARE(b.sessions()->sessions().size(), 1);
    QTRY_COMPARE(presenceOf(b, ann), int(PresenceState::Away));
    // `a` still has its one call, and its contact keeps the presence from its own world, although
    // `b` has meanwhile received a call from `lars` as well.
    QCOMPARE(a.sessions()->sessions().size(), 1);
    QCOMPARE(presenceOf(a, lars), int(PresenceState::Busy));

    // The dial shortcut reaches the controller of the client whose server delivers it.
    Services::ShortcutDialController ofA(&a.client);
    Services::ShortcutDialController ofB(&b.client);
    QStringList calls;
    // One lambda serves both controllers: `controller` is captured by value for each connection,
    // and comparing it with `ofA` gives the prefix that tells who was reached.
    for (Services::ShortcutDialController *controller : {&ofA, &ofB})
        connect(controller, &Services::ShortcutDialController::callToAddress, this,
                [&calls, controller, &ofA](const QString &to, bool &accepted, bool) {
                    calls << (controller == &ofA ? QStringLiteral("a ") : QStringLiteral("b "))
                            + to;
                    // `accepted` is a reference through which the receiver answers the emitter,
                    // which works because the connection is direct within one thread.
                    accepted = true;
                });
    b.scenario.callToAddress(QStringLiteral("5551234"), false);
    QTRY_COMPARE(calls, QStringList{QStringLiteral("b 5551234")});
    a.scenario.callToAddress(QStringLiteral("5559876"), false);
    // The list keeps growing, so it must hold both calls, in order and without a duplicate from
    // the other controller. The extra parentheses keep the comma inside the braces from splitting
    // the macro's arguments.
    QTRY_COMPARE(calls, (QStringList{QStringLiteral("b 5551234"), QStringLiteral("a 5559876")}));

    // An object of no client has no server to ask.
    LogCapture capture;
    // The helper is a singleton shared by the process, so the client has to be passed in; a null
    // pointer makes this a request of no client.
    Utils::GoogleAnalyticsHelper::getInstance()->screenviewHit(QStringLiteral("contacts"), nullptr);
    QVERIFY(capture.contains(QStringLiteral("An object belongs to no client: its requests fail")));
    // A request wrongly passed on to one of the servers gets a pass of the event loop to arrive
    // before the journals are searched.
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
    // Without this, a screen view journaled during start or sign-in would be mistaken for the one
    // sent below.
    test.scenario.clearJournal();

    LogCapture capture;
    Utils::GoogleAnalyticsHelper::getInstance()->screenviewHit(QStringLiteral("contacts"), nullptr);
    QVERIFY(capture.contains(QStringLiteral("An object belongs to no client: its requests fail")));
    QCoreApplication::processEvents();
    QVERIFY(!journalNames(test.scenario, QStringLiteral("request")).contains("screenView"));

    // This is the positive control: the same call with a client is journaled as `screenView`, so
    // its absence above was due to the missing client and not to a wrong name.
    Utils::GoogleAnalyticsHelper::getInstance()->screenviewHit(QStringLiteral("history"),
                                                               &test.client);
    QTRY_VERIFY(journalNames(test.scenario, QStringLiteral("request")).contains("screenView"));
}

// The media engine plays through the newest client; each client's sounds are
// journaled by that client's server only, and the engine goes with its client.
void TestKelvoServer::soundsReachTheNewestClientsServer()
{
    // The engine is asked for on each call and not kept, because which one is current changes as
    // clients come and go. The sound belongs to the `unique_ptr` and is gone when the lambda
    // returns.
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
    // The journal is read straight after playing, with no event loop in between, so the request
    // has to be recorded within `play()` itself.
    QVERIFY(journalNames(a.scenario, QStringLiteral("request")).contains("playSound"));
    {
        // This block limits the life of the second client. At its end `b` is destroyed before
        // `otherFolder`, in reverse order of declaration, so its folder still exists while it
        // shuts down.
        QTemporaryDir otherFolder;
        Fixture b(otherFolder.path());
        QVERIFY(b.ready());
        a.scenario.clearJournal();
        b.scenario.clearJournal();
        playOnce();
        QVERIFY(journalNames(b.scenario, QStringLiteral("request")).contains("playSound"));
        QVERIFY(!journalNames(a.scenario, QStringLiteral("request")).contains("playSound"));
    }
    // The earlier `playSound` records are cleared, so the last check can be met only by the sound
    // played after `b` is gone, when `a` is the newest client again.
    a.scenario.clearJournal();
    playOnce();
    QVERIFY(journalNames(a.scenario, QStringLiteral("request")).contains("playSound"));
}

void TestKelvoServer::journalFollowsTheFileItIsNamed()
{
    const QString first = path(QStringLiteral("first.jsonl"));
    const QString second = path(QStringLiteral("second.jsonl"));
    // A record is one line, so counting line breaks counts records. A file that cannot be opened
    // counts as 0, which lets a missing journal fail a comparison instead of stopping the helper.
    auto lines = [](const QString &file) {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll().count('\n') : 0;
    };
    Client client(nullptr, nullptr);
    Sim::Scenario scenario(client);
    scenario.setLatency(0);
    // The variable is changed while the client is running, and each record goes to the file named
    // at that moment. A path read once at the start would put both records in the same place.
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
        // The mask covers the six bits for group and others, so the result is 0 only if all are
        // clear. A file made with the common mode 0644 would fail, as two read bits would remain.
        QCOMPARE(int(QFileInfo(file).permissions() & others), 0);
    }
    // The journal is removed while the client is still in use. The next record has to create it
    // again, with 1 line and not 2, instead of vanishing into a file that no longer has a name.
    QVERIFY(QFile::remove(second));
    client.updateVersionSkipped();
    QCOMPARE(lines(second), 1);
    // With the variable unset no file is written to, so `first` stays at its 1 line after another
    // request.
    qunsetenv("KELVO_JOURNAL_FILE");
    client.updateRejected();
    QCOMPARE(lines(first), 1);
    // The scenario was there before the first request, so it holds all 4: one for each file, one
    // after the removal and one while no file was named.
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
    // These two requests come before the scenario on purpose. The file holds just 2 lines
    // afterwards, so starting the client wrote none of its own.
    client.updateRejected();
    client.updateVersionSkipped();
    QCOMPARE(lines(), 2);
    Sim::Scenario scenario(client);
    // Creating a scenario does not read back what the file already holds.
    QVERIFY(scenario.journal().isEmpty());
    client.updateRejected();
    QCOMPARE(lines(), 3);
    // From this point a request is recorded twice over: the file grows to 3 lines while memory
    // holds just the 1 made since the scenario was created.
    QCOMPARE(scenario.journal().size(), 1);
    QCOMPARE(scenario.journal().first().value(QStringLiteral("request")).toString(),
             QStringLiteral("updateRejected"));
    qunsetenv("KELVO_JOURNAL_FILE");
}

// The dispatcher finds a domain's handler for every request name the library
// sends: none of them is answered as a request nobody serves.
void TestKelvoServer::everyRequestNameIsServed()
{
    // A bare server without a client is enough, since names are looked up by the dispatcher. All
    // the names go to this one instance, so later requests meet the state earlier ones have left,
    // including `shutdown` and `signOut`.
    Sim::Server server;
    server.setLatency(0);
    for (const char *name : s_ServedRequests) {
        const QString request = QLatin1String(name);
        // `sendNow()` hands back the reply directly, so no event loop is needed, and the request
        // carries nothing but its name.
        const Link::ServerLink::Reply reply = server.sendNow(request);
        // Only the text for an unknown name counts as a failure. A request may well be refused for
        // another reason, such as missing arguments or no signed-in user, because that answer
        // already comes from a handler. A name added to the library has to be added to
        // `s_ServedRequests` too, or it is not tried here.
        QVERIFY2(reply.text != QStringLiteral("The server does not serve \"%1\".").arg(request),
                 name);
    }
}

// Every kind of world event is routed to exactly one domain.
void TestKelvoServer::everyEventKindHasADomain()
{
    // The capture must be in place first: building the server is the whole action of this case,
    // and its routing complaints are logged while it is constructed.
    LogCapture capture;
    Sim::Server server;
    QVERIFY2(!logMentions(capture, QStringLiteral("No domain of the server carries out")),
             qPrintable(capture.messages().join(QLatin1Char('\n'))));
    // The first check finds a kind without a domain; these two find an event kind or a request
    // that more than one domain claims.
    QVERIFY(!logMentions(capture, QStringLiteral("routed twice")));
    QVERIFY(!logMentions(capture, QStringLiteral("served twice")));
}

// This supplies `main()` with an application object, which the event loop behind the waits needs.
// The `.moc` file has to be included after it because the `Q_OBJECT` class is declared in a source
// file and not in a header.
QTEST_MAIN(TestKelvoServer)
#include "tst_kelvo_server.moc"
