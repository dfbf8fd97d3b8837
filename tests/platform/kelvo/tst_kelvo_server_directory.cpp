// The simulated server's directory domain: the contact list and its groups,
// directory searches and the outside directories' events.
#include "server_test_world.h"

// Builds a JSON world for each case, starts the client and the simulated server on it, signs in as
// ann and checks what the contact list, the search controller and the session then report. The
// world has to be complete before the fixture takes it, and handlers and spies have to be
// connected before the step whose signals they record. Answers come through the event loop, so
// most checks wait for a signal, a count or a log line first. The cases share just the test
// folder, whose settings are prepared once.
class TestKelvoServerDirectory : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { m_Dir.prepareSettings(); }
    // QtTest runs init() before each data row too, not just before each test function, so a row
    // starts from the cleared folder.
    void init() { m_Dir.clearForCase(); }

    void addedGroupIsKeptByTheServer();
    void searchErrorAndServiceEventsReachTheSession_data();
    void searchErrorAndServiceEventsReachTheSession();
    void directorySearchAnswersFirstPageInOneTurn();
    void nationalNumberIsReadInTheCompanysCountry_data();
    void nationalNumberIsReadInTheCompanysCountry();

private:
    QString path(const QString &name) const { return m_Dir.filePath(name); }

    ServerTestFolder m_Dir;
};

void TestKelvoServerDirectory::nationalNumberIsReadInTheCompanysCountry_data()
{
    QTest::addColumn<QString>("country");
    QTest::addColumn<bool>("named");
    // Read in Norway, 22 40 10 02 becomes +47 22 40 10 02, which is the entry's number. Read in
    // Sweden (+46) it is a different number, and with no country it can't be completed, so both
    // other rows expect no match.
    QTest::newRow("Norway") << "NO" << true;
    QTest::newRow("another country") << "SE" << false;
    QTest::newRow("no country") << "" << false;
}

// A caller's national number names the directory entry written in the
// international form when the company is in that number's country: the
// server names the call, the user's contact list finds the contact.
void TestKelvoServerDirectory::nationalNumberIsReadInTheCompanysCountry()
{
    QFETCH(QString, country);
    QFETCH(bool, named);
    QJsonObject world = testWorld();
    QJsonObject company{{QStringLiteral("name"), QStringLiteral("Test Company")}};
    // A blank country leaves the key out altogether, so the server sees a company without a
    // country rather than one with an empty code.
    if (!country.isEmpty())
        company.insert(QStringLiteral("country"), country);
    world.insert(QStringLiteral("company"), company);
    QJsonArray directory = world.value(QStringLiteral("directory")).toArray();
    for (int i = 0; i < directory.size(); ++i) {
        // toObject() gives a copy. The changed entry has to be written back to the array, and the
        // array back to the world, or the server would still get the old number.
        QJsonObject entry = directory.at(i).toObject();
        if (entry.value(QStringLiteral("id")) == QLatin1String("lars")) {
            entry.insert(QStringLiteral("phone"), QStringLiteral("+47 22 40 10 02"));
            directory[i] = entry;
        }
    }
    world.insert(QStringLiteral("directory"), directory);
    Fixture test(m_Dir.path(), world);
    QVERIFY(test.ready());
    QVERIFY(test.signIn(QStringLiteral("ann@test.example"), QStringLiteral("ann-pw")));
    Contacts::Contacts *contacts = test.session()->contactsManager();
    const Contacts::IContact *lars
        = contacts->findContactByAddress(QStringLiteral("lars@test.example"));
    QVERIFY(lars);
    // The comparison is with Lars himself, so a false row accepts no contact as well as another
    // one. The line below has the full number with other separators and must find him in each row,
    // whatever the country.
    QCOMPARE(contacts->findContactByAddress(QStringLiteral("22 40 10 02")) == lars, named);
    QCOMPARE(contacts->findContactByAddress(QStringLiteral("+47 22-40-10-02")), lars);

    // The catcher has to be in place before the call comes in, since it records the sessions as
    // they are announced.
    SessionCatcher catcher(test.sessions());
    test.scenario.incomingCall(QStringLiteral("22 40 10 02"));
    QTRY_COMPARE(catcher.sessions.size(), 1);
    const CallBasePtr *call = catcher.sessions.first()->getCall();
    QVERIFY(call);
    // A number that names nobody becomes the caller's name as it was dialled, spaces included.
    QCOMPARE(call->getCallerName(),
             named ? QStringLiteral("Lars Berg") : QStringLiteral("22 40 10 02"));
}

// The new group shows at the end with its members and is the account's from
// then on; a name the account has already is refused.
void TestKelvoServerDirectory::addedGroupIsKeptByTheServer()
{
    Fixture test(m_Dir.path());
    QVERIFY(test.ready());
    QVERIFY(test.signIn(QStringLiteral("ann@test.example"), QStringLiteral("ann-pw")));
    Contacts::Contacts *contacts = test.session()->contactsManager();
    Contacts::IContact *lars = contacts->findContactByAddress(QStringLiteral("lars@test.example"));
    QVERIFY(lars);
    // QSignalSpy can store a signal's argument only when its type is known to the meta-type
    // system, and the pointer is read back from the spy below.
    qRegisterMetaType<Contacts::IGroup *>();
    QSignalSpy added(contacts, &Contacts::Contacts::groupAdded);
    // Two ids go in, but the group ends with one member row: 999 is left out without the request
    // being refused.
    contacts->addGroup(QStringLiteral("Friends"), {lars->getId(), 999});
    QTRY_COMPARE(added.count(), 1);
    const auto *group = added.first().first().value<Contacts::IGroup *>();
    QVERIFY(group);
    QCOMPARE(group->getName(), QStringLiteral("Friends"));
    // A group's type doubles as its key: looking it up by that value has to give the very object
    // the signal carried.
    QCOMPARE(contacts->getGroup(group->getType()), group);
    // One group came with the world at row 0, so the new one at the end is row 1.
    QCOMPARE(contacts->groups()->rowCount(), 2);
    QCOMPARE(contacts->groups()->index(1, 0).data(Qt::DisplayRole).toString(),
             QStringLiteral("Friends"));
    // With a group's index as the parent, rowCount() counts its members instead of the groups.
    QCOMPARE(contacts->groups()->rowCount(contacts->groups()->index(1, 0)), 1);

    LogCapture capture;
    contacts->addGroup(QStringLiteral("Team"), {});
    // A refusal emits no groupAdded, so its log line is what can be waited for. Without this wait
    // the two counts below would pass before the server had answered at all.
    QTRY_VERIFY(logMentions(capture, QStringLiteral("Contacts not changed (addGroup): 400")));
    QCOMPARE(added.count(), 1);
    QCOMPARE(contacts->groups()->rowCount(), 2);

    // The next session lists the group.
    test.client.getLoginHandler()->signOut();
    // The contact manager, Lars and the group all came from the session that ends here. Nothing
    // below uses them; the new session is asked for its own manager.
    QTRY_VERIFY(!test.session());
    QVERIFY(test.signIn(QStringLiteral("ann@test.example"), QStringLiteral("ann-pw")));
    QCOMPARE(test.session()->contactsManager()->groups()->rowCount(), 2);
}

// Each event of the world reaches the session's object that announces it.
void TestKelvoServerDirectory::searchErrorAndServiceEventsReachTheSession_data()
{
    QTest::addColumn<QJsonObject>("event");
    QTest::addColumn<QString>("arrived");

    // Makes an event that comes due after sign-in and adds the row's own fields. A field named
    // like one of the two base keys would replace it, because insert() overwrites. Example:
    // ldapQueryFailed with networkError gives an object of three keys.
    const auto event = [](const char *kind, const QJsonObject &fields = {}) {
        QJsonObject result{{QStringLiteral("kind"), QLatin1String(kind)},
                           {QStringLiteral("after"), QStringLiteral("signIn")}};
        for (auto it = fields.begin(); it != fields.end(); ++it)
            result.insert(it.key(), it.value());
        return result;
    };
    // This event has no networkError field and is expected to arrive as 0, so a missing field
    // counts as false.
    QTest::newRow("directory credentials") << event("ldapQueryFailed") << "ldap failed, network 0";
    QTest::newRow("directory unreachable")
        << event("ldapQueryFailed", {{QStringLiteral("networkError"), true}})
        << "ldap failed, network 1";
    QTest::newRow("directory fixed") << event("ldapQueryFixed") << "ldap fixed";
    QTest::newRow("outlook gone") << event("outlookFeatureChange",
                                           {{QStringLiteral("available"), false}})
                                  << "outlook available 0";
    // Here a missing field counts as true: without "available" the feature is reported as there.
    QTest::newRow("outlook back") << event("outlookFeatureChange") << "outlook available 1";
    QTest::newRow("presence on demand") << event("presenceOnDemandEnabled") << "presence on demand";
    QTest::newRow("room server") << event(
        "mucServerChange", {{QStringLiteral("host"), QStringLiteral("rooms.test.example")}})
                                 << "room server rooms.test.example";
}

void TestKelvoServerDirectory::searchErrorAndServiceEventsReachTheSession()
{
    QFETCH(QJsonObject, event);
    QFETCH(QString, arrived);
    Fixture test(m_Dir.path(), testWorld(QJsonArray{event}));
    QVERIFY(test.ready());
    QStringList heard;
    // The event follows the sign-in directly, so the handlers are connected while the session is
    // being announced. Connecting after signIn() returned could be too late to hear it.
    connect(&test.client, &Client::sessionOpened, this, [&heard](SessionManagerBase &session) {
        using Controllers::Search::SignalMediator;
        SignalMediator *errors = session.initSearchErrorSignals();
        // A second call has to give the same mediator, or listeners that each asked for it would
        // sit on different objects. A failing QCOMPARE in here leaves just the lambda, though the
        // case still counts as failed.
        QCOMPARE(session.initSearchErrorSignals(), errors);
        connect(errors, &SignalMediator::ldapQueryAuthenticationFailed, [&heard](bool network) {
            heard << QStringLiteral("ldap failed, network %1").arg(int(network));
        });
        connect(errors, &SignalMediator::ldapQueryAuthenticationFixed,
                [&heard] { heard << QStringLiteral("ldap fixed"); });
        // The handler reads the value from the session and not from the signal, so the session
        // must have taken the new state before it emits.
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
    // The whole list is compared, so a row also fails when its event sets off another of the
    // signals first.
    QTRY_COMPARE(heard, QStringList{arrived});
}

void TestKelvoServerDirectory::directorySearchAnswersFirstPageInOneTurn()
{
    QJsonObject world = testWorld();
    QJsonArray directory = world.value(QStringLiteral("directory")).toArray();
    const QStringList first{QStringLiteral("Anna"), QStringLiteral("Bjorn"),
                            QStringLiteral("Clara"), QStringLiteral("David"),
                            QStringLiteral("Elin")};
    const QStringList last{QStringLiteral("Larsen"), QStringLiteral("Moe"),
                           QStringLiteral("Nilsen"), QStringLiteral("Olsen"),
                           QStringLiteral("Paulsen")};
    // Each run of 25 numbers holds every pair of the five first and five last names once, and i /
    // 25 tells the runs apart. Example: 12 gives Clara, (12 / 5) % 5 = 2 gives Nilsen and 12 / 25
    // = 0, so "Clara Nilsen0". The 50,000 people hold 50,000 / 25 = 2,000 Clara Nilsens.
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
    // The numbers are the most results wanted and the offset of the first one. UINT_MAX asks for
    // more than a page holds, so the page size becomes the limit.
    const int request = search->startSearch({QStringLiteral("clara nils"), UINT_MAX, 0});
    // A single turn of the event loop is the point of the case; a waiting QTRY_ check would also
    // accept a search that takes longer.
    QCoreApplication::processEvents();
    QCOMPARE(finished.count(), 1);
    QCOMPARE(finished.first().at(0).toInt(), request);
    const auto results = finished.first().at(1).value<QVector<Controllers::Search::SearchResult>>();
    QCOMPARE(results.size(), Controllers::Search::SearchController::pageSize);
    // The third argument tells whether more matches follow this page: true here, false at offset
    // 1950, where 1950 + 50 reaches the 2,000 matches.
    QCOMPARE(finished.first().at(2).toBool(), true);
    for (const Controllers::Search::SearchResult &result : results) {
        QCOMPARE(result.firstName, QStringLiteral("Clara"));
        QVERIFY(result.lastName.startsWith(QStringLiteral("Nilsen")));
    }
    // Digits are searched as well, and a limit below the page size is kept.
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

// The moc file is included below because the Q_OBJECT class is declared in this source file and
// not in a header.
QTEST_MAIN(TestKelvoServerDirectory)
#include "tst_kelvo_server_directory.moc"
